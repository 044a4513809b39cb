// SPDX-License-Identifier: GPL-3.0-or-later
#include "syntheticbold.h"

#include "afterframe.h"
#include "resolutionimage.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QPointer>
#include <QRawFont>
#include <QWidget>

#include <map>

namespace {

// The ink of a sample drawn in the font, black on white, at the resolution of the screen
// that the widget is on. One letter of upright strokes, which a font engine's emboldening
// thickens by a third or more, is sample enough. The image, twice as wide as the font is high,
// takes any letter whole without asking the font for the letter's width, which would load the
// letter once more.
qint64 inkOf(const QFont &font, const QWidget *widget)
{
    const QString sample = QStringLiteral("Ж");
    const QFontMetrics metrics(font, widget);
    QImage image = whiteImageAtTheResolutionOf(
        *widget, QSize(2 * metrics.height(), metrics.height()), QImage::Format_Grayscale8);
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

// A face found for the font that is named bold is bold; for any other the ink tells, since
// neither the font nor the engine says whether it emboldens.
bool drawnBoldByInk(const QFont &bold, const QWidget *widget)
{
    if (QFontInfo(bold).styleName().contains(QLatin1String("Bold")))
        return true;
    QFont regular = bold;
    regular.setBold(false);
    return inkOf(bold, widget) * 20 > inkOf(regular, widget) * 21;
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
// The first frame is drawn by the rule; the ink, which opens the regular weight and draws
// both, is read once that frame is on the screen. Once for each font: an exercise window
// has fifteen buttons in one.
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

void checkBoldByInk(const QFont &bold, const QPointer<QWidget> &widget)
{
    if (!widget)
        return;
    BoldVerdict &verdict = boldVerdicts()[bold.key()];
    if (verdict.byInk)
        return;
    verdict.byInk = true;
    const bool drawnBold = drawnBoldByInk(bold, widget);
    if (drawnBold == verdict.drawnBold)
        return;
    verdict.drawnBold = drawnBold;
    QEvent foundOtherwise(boldnessFoundOtherwise());
    for (QWidget *other : QApplication::allWidgets()) {
        if (other->font().key() == bold.key())
            QApplication::sendEvent(other, &foundOtherwise);
    }
}

} // namespace

bool comesOutBold(const QFont &bold, QWidget *widget)
{
    auto found = boldVerdicts().find(bold.key());
    if (found == boldVerdicts().end()) {
        found = boldVerdicts()
                    .emplace(bold.key(), BoldVerdict {drawnBoldByTheEngineRule(bold), false})
                    .first;
        afterTheFrameIsShown(
            widget, [bold, widget = QPointer<QWidget>(widget)] { checkBoldByInk(bold, widget); });
    }
    return found->second.drawnBold;
}

QEvent::Type boldnessFoundOtherwise()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}
