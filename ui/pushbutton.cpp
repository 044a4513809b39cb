// SPDX-License-Identifier: GPL-3.0-or-later
#include "pushbutton.h"

#include "outline.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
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

void PushButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!enter || !plain) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Like Space, Enter held down clicks once, not at the keyboard's repeat rate.
    if (!event->isAutoRepeat())
        click();
    event->accept();
}

void PushButton::paintEvent(QPaintEvent *event)
{
    if (!m_faceColour) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    painter.fillRect(rect(), *m_faceColour);
    const QColor line = palette().color(QPalette::Window).darker(160);
    drawOutline(painter, rect(), line);
    if (isDown()) {
        // Pressed: a second line inside the first, and the caption one pixel down and right.
        drawOutline(painter, rect().adjusted(1, 1, -1, -1), line);
        option.rect.translate(1, 1);
    }
    if (hasFocus()) {
        // A dotted mark inside the face, as on classic Windows buttons.
        drawOutline(painter, rect().adjusted(3, 3, -3, -3),
                    QBrush(palette().color(QPalette::ButtonText), Qt::Dense4Pattern));
    }
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
    if (needsOwnBold()) {
        // The classic synthetic bold: the caption once more, one pixel to the right.
        option.rect.translate(1, 0);
        painter.drawControl(QStyle::CE_PushButtonLabel, option);
    }
}

void PushButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_needsOwnBold.reset();
    QPushButton::changeEvent(event);
}

bool PushButton::needsOwnBold()
{
    if (!m_needsOwnBold) {
        const QFontInfo found(font());
        m_needsOwnBold = font().bold() && !QFontDatabase::bold(found.family(), found.styleName());
    }
    return *m_needsOwnBold;
}
