// SPDX-License-Identifier: GPL-3.0-or-later
#include "design.h"
#include "pupil.h"
#include "pushbutton.h"
#include "spokenforms.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

using namespace Pupil;

namespace {

const char *const allWindows[] = {"Form1", "Form2", "Form3", "Form4", "Form5"};

// The longest texts the result panel can show: praise, and the attempts message with a
// five-digit number.
const QString longestResult = attemptsMessage(32768);

void expectAllGlyphs(const QFont &font, const QString &text, const QString &where)
{
    const QFontMetrics metrics(font);
    for (char32_t c : text.toUcs4())
        EXPECT_TRUE(metrics.inFontUcs4(c))
            << where.toStdString() << ": no glyph for U+" << std::hex << unsigned(c) << " in "
            << QFontInfo(font).family().toStdString();
}

void expectFits(QLabel *label, const QString &text, const QString &where)
{
    const QRect room = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = QFontMetrics(label->font()).boundingRect(room, flags, text);
    EXPECT_TRUE(room.contains(needed))
        << where.toStdString() << ": needs " << needed.width() << "x" << needed.height() << " in "
        << room.width() << "x" << room.height();
    expectAllGlyphs(label->font(), text, where);
}

void expectFits(QPushButton *button, const QString &where)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics(button->font());
    EXPECT_LE(metrics.horizontalAdvance(button->text()), room.width()) << where.toStdString();
    EXPECT_LE(metrics.height(), room.height()) << where.toStdString();
    expectAllGlyphs(button->font(), button->text(), where);
}

int inkOf(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    return dark;
}

// The sum of how far each pixel is from white: ink, anti-aliased edges counted in part.
double darknessOf(const QImage &image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += 255 - qGray(image.pixel(x, y));
    }
    return sum / 255;
}

// Text drawn by the toolkit once or, as a second pass would, once more a pixel to the right,
// centred in an area of the size and resolution of `like`.
double darknessOfText(const QString &text, const QFont &font, const QImage &like, int passes)
{
    QImage image(like.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(like.devicePixelRatio());
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRect area(QPoint(0, 0), image.deviceIndependentSize().toSize());
    for (int pass = 0; pass < passes; ++pass)
        painter.drawText(area.translated(pass, 0), Qt::AlignCenter, text);
    painter.end();
    return darknessOf(image);
}

} // namespace

TEST(Captions, everyCaptionHasAllItsGlyphsAndFitsItsControl)
{
    Trainer trainer;
    for (const char *name : allWindows) {
        QWidget *window = trainer.window(name);
        for (QLabel *label : window->findChildren<QLabel *>()) {
            const QString where = QString::fromLatin1(name) + "." + label->objectName();
            if (label->objectName() == "Label18") {
                expectFits(label, praise(), where);
                expectFits(label, longestResult, where);
            } else {
                expectFits(label, label->text(), where);
            }
        }
        for (QPushButton *button : window->findChildren<QPushButton *>())
            expectFits(button, QString::fromLatin1(name) + "." + button->objectName());
    }
}

TEST(Captions, boldCaptionsAreDrawnVisiblyBold)
{
    Trainer trainer;
    for (QWidget *bold :
         {control(trainer.menu(), "Command1"), control(trainer.window("Form1"), "Command2")}) {
        // The same caption on the same white face, once as designed and once in the regular
        // weight of the same font: bold has to put clearly more ink on the screen.
        QFont font = bold->font();
        PushButton designed(qobject_cast<PushButton *>(bold)->text());
        PushButton regular(designed.text());
        designed.setFont(font);
        font.setBold(false);
        regular.setFont(font);
        for (PushButton *twin : {&designed, &regular}) {
            twin->setFaceColour(Qt::white);
            twin->resize(bold->size());
        }
        EXPECT_GT(inkOf(&designed), inkOf(&regular) * 6 / 5) << designed.text().toStdString();
    }
}

// A bold caption in a font without a bold face is emboldened by the font engine where it does
// that, and by a second pass of the button only where it does not: never by both.
TEST(Captions, boldCaptionsAreEmboldenedOnce)
{
    Trainer trainer;
    for (QWidget *bold :
         {control(trainer.menu(), "Command1"), control(trainer.window("Form1"), "Command2")}) {
        const QString text = qobject_cast<PushButton *>(bold)->text();
        PushButton designed(text);
        PushButton blank(QString {});
        for (PushButton *twin : {&designed, &blank}) {
            twin->setFont(bold->font());
            twin->setFaceColour(Qt::white);
            twin->resize(bold->size());
        }
        const QImage shot = designed.grab().toImage();
        const double caption = darknessOf(shot) - darknessOf(blank.grab().toImage());

        QFont regular = bold->font();
        regular.setBold(false);
        const double engineBold = darknessOfText(text, bold->font(), shot, 1);
        const double plain = darknessOfText(text, regular, shot, 1);
        const bool engineEmboldens = engineBold > plain * 1.05;
        const double once = engineEmboldens ? engineBold : darknessOfText(text, regular, shot, 2);
        const double twice = engineEmboldens ? darknessOfText(text, bold->font(), shot, 2)
                                             : darknessOfText(text, regular, shot, 3);
        EXPECT_LT(std::abs(caption - once), (twice - once) / 3) << text.toStdString();
    }
}

// A translation is said in its spoken form, as a teacher reads it; what shows stays as designed.
TEST(Captions, screenReadersReadEveryTileAndButtonByItsCaptionOrItsSpokenForm)
{
    Trainer trainer;
    for (const char *name : allWindows) {
        QWidget *window = trainer.window(name);
        for (QWidget *control : window->findChildren<QWidget *>()) {
            const auto *label = qobject_cast<QLabel *>(control);
            const auto *button = qobject_cast<QPushButton *>(control);
            const QString caption = label ? label->text() : button ? button->text() : QString();
            if (caption.isEmpty())
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(accessible, nullptr);
            const QString said =
                button ? QString::fromStdString(spokenForm(caption.toStdString())) : caption;
            EXPECT_EQ(accessible->text(QAccessible::Name), said)
                << name << "." << control->objectName().toStdString();
        }
    }
}

TEST(Captions, boxedCaptionsStandOffTheirTopBorderAsInAFramedLabel)
{
    Trainer trainer;
    QWidget *form1 = trainer.openSet(2);
    QWidget *tile = control(form1, "Label9"); // "they", whose "t" and "h" rise highest
    const QImage image = tile->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    int firstInk = -1;
    for (int y = int(2 * scale); y < image.height() - 2 * scale && firstInk < 0; ++y) {
        for (int x = int(2 * scale); x < image.width() - 2 * scale; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                firstInk = int(y / scale);
                break;
            }
        }
    }
    // Half an "x" of the tile's font below the border, as a framed label indents it.
    EXPECT_GE(firstInk, 1 + QFontMetrics(tile->font()).horizontalAdvance(QLatin1Char('x')) / 2);
}
