// SPDX-License-Identifier: GPL-3.0-or-later
#include "pushbutton.h"

#include "clickkeys.h"
#include "outline.h"
#include "syntheticbold.h"

#include <QStyleOptionButton>
#include <QStylePainter>

PushButton::PushButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

void PushButton::setFaceColour(const QColor &colour)
{
    m_faceColour = colour;
    update();
}

// Space is the button's own: down at the press, a click at the release.
void PushButton::keyPressEvent(QKeyEvent *event)
{
    if (!clickedByKey(event, ClickKeys::Enter, [this] { click(); }))
        QPushButton::keyPressEvent(event);
}

void PushButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The focus mark is ours on every button: Fusion would draw its own, and only once a key
    // has been pressed in the window.
    option.state &= ~QStyle::State_HasFocus;

    if (!m_faceColour) {
        painter.drawControl(QStyle::CE_PushButton, option);
        option.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        drawFocusMark(painter);
    } else {
        painter.fillRect(rect(), *m_faceColour);
        const QColor line = palette().color(QPalette::Window).darker(160);
        drawOutline(painter, rect(), line);
        if (isDown()) {
            // Pressed: a second line inside the first, and the caption one pixel down and
            // right.
            drawOutline(painter, rect().adjusted(1, 1, -1, -1), line);
            option.rect.translate(1, 1);
        }
        drawFocusMark(painter);
        drawCaption(painter, option);
    }
    if (needsOwnBold()) {
        // The classic synthetic bold: the caption once more, one pixel to the right.
        option.rect.translate(1, 0);
        drawCaption(painter, option);
    }
}

// As the widget style draws a button's caption where there is neither icon nor menu: centred,
// in the button's text colour, a mnemonic shown as the style shows them; but laid out only
// once for a flat face, which is ours to draw.
void PushButton::drawCaption(QStylePainter &painter, const QStyleOptionButton &option)
{
    if (!m_faceColour) {
        painter.drawControl(QStyle::CE_PushButtonLabel, option);
        return;
    }
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    const QPen pen = painter.pen();
    painter.setPen(QPen(option.palette.brush(QPalette::ButtonText), pen.widthF()));
    m_caption.draw(painter, option.rect, flags, option.text);
    painter.setPen(pen);
}

// A dotted line inside the face, as on classic Windows buttons, from the moment the button
// has the focus.
void PushButton::drawFocusMark(QPainter &painter) const
{
    if (hasFocus())
        ::drawFocusMark(painter, rect(), palette().color(QPalette::ButtonText));
}

void PushButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_needsOwnBold.reset();
    QPushButton::changeEvent(event);
}

// Told that its font's bold comes out otherwise than first judged, it draws its caption again.
bool PushButton::event(QEvent *event)
{
    if (event->type() != boldnessFoundOtherwise())
        return QPushButton::event(event);
    m_needsOwnBold.reset();
    update();
    return true;
}

bool PushButton::needsOwnBold()
{
    if (!m_needsOwnBold)
        m_needsOwnBold = font().bold() && !comesOutBold(font(), this);
    return *m_needsOwnBold;
}
