// SPDX-License-Identifier: GPL-3.0-or-later
#include "pushbutton.h"

#include "afterframe.h"
#include "outline.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QRawFont>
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
// engine says whether it emboldens.
bool drawnBoldByInk(const QFont &bold, const QWidget *button)
{
    if (QFontInfo(bold).styleName().contains(QLatin1String("Bold")))
        return true;
    QFont regular = bold;
    regular.setBold(false);
    return inkOf(bold, button) * 20 > inkOf(regular, button) * 21;
}

// What Qt's FreeType engine does with a bold font whose face has no bold: it emboldens a
// TrueType or OpenType face that is neither bold nor of fixed pitch, whose OS/2 table gives a
// weight under 700, at fewer than 64 pixels, unless told not to. A Type 1 face has no such
// table. Read without drawing, and without opening the regular weight as the ink does.
bool drawnBoldByTheEngineRule(const QFont &bold)
{
    const QFontInfo info(bold);
    if (info.styleName().contains(QLatin1String("Bold")))
        return true;
    if (qEnvironmentVariableIsSet("QT_NO_SYNTHESIZED_BOLD") || info.fixedPitch()
        || info.pixelSize() >= 64)
        return false;
    const QByteArray os2 = QRawFont::fromFont(bold).fontTable("OS/2");
    if (os2.size() < 64)
        return false;
    const auto word = [&os2](int at) { return (uchar(os2[at]) << 8) | uchar(os2[at + 1]); };
    constexpr int weightClass = 4, selection = 62, boldSelected = 0x20;
    return word(weightClass) < 700 && !(word(selection) & boldSelected);
}

// Whether each font's bold comes out bold, by the rule at first and by the ink once known.
// The first frame is drawn by the rule; the ink, which costs as much as opening a font, is
// read once that frame is on the screen (afterTheFrameIsShown), and the buttons in a font
// that the rule misjudged are drawn again. Once for each font: an exercise window has
// fifteen buttons in one.
struct BoldVerdict
{
    bool drawnBold;
    bool byInk;
};

std::map<QString, BoldVerdict> &boldVerdicts()
{
    static std::map<QString, BoldVerdict> verdicts;
    return verdicts;
}

void checkBoldByInk(const QFont &bold, const QPointer<QWidget> &button)
{
    if (!button)
        return;
    BoldVerdict &verdict = boldVerdicts()[bold.key()];
    if (verdict.byInk)
        return;
    verdict.byInk = true;
    const bool drawnBold = drawnBoldByInk(bold, button);
    if (drawnBold == verdict.drawnBold)
        return;
    verdict.drawnBold = drawnBold;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *other = qobject_cast<PushButton *>(widget);
            other && other->font().key() == bold.key())
            other->fontBoldnessChanged();
    }
}

const BoldVerdict &boldVerdict(const QFont &bold, QWidget *button)
{
    auto found = boldVerdicts().find(bold.key());
    if (found == boldVerdicts().end()) {
        found = boldVerdicts()
                    .emplace(bold.key(), BoldVerdict {drawnBoldByTheEngineRule(bold), false})
                    .first;
        afterTheFrameIsShown(
            button, [bold, button = QPointer<QWidget>(button)] { checkBoldByInk(bold, button); });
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

bool PushButton::needsOwnBold()
{
    if (!m_needsOwnBold)
        m_needsOwnBold = font().bold() && !boldVerdict(font(), this).drawnBold;
    return *m_needsOwnBold;
}

void PushButton::fontBoldnessChanged()
{
    m_needsOwnBold.reset();
    update();
}
