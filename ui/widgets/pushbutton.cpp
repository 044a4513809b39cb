// SPDX-License-Identifier: GPL-3.0-or-later
#include "pushbutton.h"

#include "outline.h"

#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <map>

namespace {

// The ink of a sample drawn in the font, black on white, at the resolution of the screen
// that the button is on: an image's own, 72 dpi, would need the font in another size. One
// letter of upright strokes, which a font engine's emboldening thickens by a third or more,
// is sample enough; each further letter cost as much again before the menu's first frame.
// The image, twice as wide as the font is high, takes any letter whole without asking the
// font for the letter's width, which would load the letter once more.
qint64 inkOf(const QFont &font, const QWidget *button)
{
    const QString sample = QStringLiteral("Ж");
    const QFontMetrics metrics(font, button);
    QImage image(2 * metrics.height(), metrics.height(), QImage::Format_Grayscale8);
    constexpr qreal metresPerInch = 0.0254;
    image.setDotsPerMeterX(qRound(button->logicalDpiX() / metresPerInch));
    image.setDotsPerMeterY(qRound(button->logicalDpiY() / metresPerInch));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(2, metrics.ascent(), sample);
    painter.end();
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - line[x];
    }
    return ink;
}

// Whether text in this bold font comes out bold: from a bold face of its own, or emboldened
// by the font engine, as FreeType's does with a face that has no bold. A face found for the
// font that is named bold is; for any other the ink tells, since neither the font nor the
// engine says whether it emboldens. Worked out once for each font: an exercise window has
// fifteen buttons in one.
bool drawnBoldByTheFontEngine(const QFont &bold, const QWidget *button)
{
    static std::map<QString, bool> known;
    auto found = known.find(bold.key());
    if (found == known.end()) {
        bool drawnBold = QFontInfo(bold).styleName().contains(QLatin1String("Bold"));
        if (!drawnBold) {
            QFont regular = bold;
            regular.setBold(false);
            drawnBold = inkOf(bold, button) * 20 > inkOf(regular, button) * 21;
        }
        found = known.emplace(bold.key(), drawnBold).first;
    }
    return found->second;
}

} // namespace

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
        painter.drawControl(QStyle::CE_PushButtonLabel, option);
    }
    if (needsOwnBold()) {
        // The classic synthetic bold: the caption once more, one pixel to the right.
        option.rect.translate(1, 0);
        painter.drawControl(QStyle::CE_PushButtonLabel, option);
    }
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

bool PushButton::needsOwnBold()
{
    if (!m_needsOwnBold)
        m_needsOwnBold = font().bold() && !drawnBoldByTheFontEngine(font(), this);
    return *m_needsOwnBold;
}
