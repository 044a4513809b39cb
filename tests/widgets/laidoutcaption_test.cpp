// SPDX-License-Identifier: GPL-3.0-or-later
#include "laidoutcaption.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

QImage drawn(QSize size, qreal pixelRatio, int dpi, const QFont &font,
             const std::function<void(QPainter &)> &draw)
{
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    // As a painter on a control of this program is: left to right.
    QPainter painter(&image);
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setPen(Qt::black);
    painter.setFont(font);
    draw(painter);
    return image;
}

QFont fontOf(const char *family, qreal points, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

struct Caption
{
    QFont font;
    int flags;
    const char *text;
    QSize place;
};

// Where a caption's ink lies in an image of black on white: its rows and columns, and the
// middle of its darkness across.
struct Ink
{
    QRect box;
    double middle = 0;
};

Ink inkOf(const QImage &image)
{
    Ink ink;
    double darkness = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int dark = 255 - qGray(image.pixel(x, y));
            if (dark == 0)
                continue;
            ink.box |= QRect(x, y, 1, 1);
            darkness += dark;
            ink.middle += dark * (x + 0.5);
        }
    }
    ink.middle /= darkness;
    return ink;
}

// Whether the caption, drawn from its layout, stands where drawText draws the same text: on
// the same rows, and across at most the pixel that a letter moves left to a whole pixel.
// What is handed to drawText comes out as drawText draws it, to the pixel.
void expectPlacedAsDrawText(LaidOutCaption &laidOut, const Caption &caption, qreal pixelRatio,
                            int dpi = 96)
{
    const QRect place(QPoint(3, 2), caption.place);
    const QSize size = caption.place + QSize(6, 4);
    const QString text = QString::fromUtf8(caption.text);
    const QImage expected = drawn(size, pixelRatio, dpi, caption.font,
                                  [&](QPainter &p) { p.drawText(place, caption.flags, text); });
    const QImage actual = drawn(size, pixelRatio, dpi, caption.font,
                                [&](QPainter &p) { laidOut.draw(p, place, caption.flags, text); });
    const std::string where = std::string(caption.text) + " at " + std::to_string(pixelRatio)
        + " and " + std::to_string(dpi);
    if (text.contains(u'&') || caption.flags & Qt::TextWordWrap) {
        EXPECT_TRUE(actual == expected) << where;
        return;
    }
    const Ink drawnText = inkOf(expected);
    const Ink drawnLayout = inkOf(actual);
    EXPECT_EQ(drawnLayout.box.top(), drawnText.box.top()) << where;
    EXPECT_EQ(drawnLayout.box.bottom(), drawnText.box.bottom()) << where;
    const auto within = [](double shift) { return shift >= -1 && shift <= 0.25; };
    EXPECT_PRED1(within, drawnLayout.box.left() - drawnText.box.left()) << where;
    EXPECT_PRED1(within, drawnLayout.box.right() - drawnText.box.right()) << where;
    EXPECT_PRED1(within, drawnLayout.middle - drawnText.middle) << where;
}

// Whether the six letters of "о о о о о о", drawn from a place between two pixels, come out
// the same, pixel for pixel.
void expectLettersAtWholePixels(LaidOutCaption &laidOut, const QFont &font, qreal pixelRatio)
{
    const std::string where = font.family().toStdString() + " at " + std::to_string(pixelRatio);
    const QImage image = drawn(QSize(300, 40), pixelRatio, 96, font, [&](QPainter &p) {
        laidOut.draw(p, QRectF(3.3, 2, 290, 36), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("о о о о о о"));
    });
    // The letters one by one, as the columns of ink between blank ones.
    std::vector<QImage> letters;
    int from = -1;
    for (int x = 0; x <= image.width(); ++x) {
        bool ink = false;
        for (int y = 0; x < image.width() && y < image.height() && !ink; ++y)
            ink = image.pixel(x, y) != qRgb(255, 255, 255);
        if (ink && from < 0)
            from = x;
        if (!ink && from >= 0) {
            letters.push_back(image.copy(from, 0, x - from, image.height()));
            from = -1;
        }
    }
    ASSERT_EQ(letters.size(), 6u) << where;
    for (const QImage &letter : letters)
        EXPECT_TRUE(letter == letters.front()) << where;
}

} // namespace

// The designed fonts and alignments of the menu's set buttons, the tiles and the translations,
// at the scales a pupil's desktop has; a caption too wide for its place; and what is handed
// to drawText as it is: a mnemonic, a caption to be wrapped.
TEST(LaidOutCaption, drawsACaptionWhereDrawTextDrawsIt)
{
    const int button = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextHideMnemonic;
    const int tile = Qt::AlignHCenter | Qt::AlignTop | Qt::TextForceLeftToRight;
    const Caption captions[] = {
        {fontOf("Z003", 20, true), button, "Твои первые 15 слов", {417, 57}},
        {fontOf("Liberation Serif", 14.25), tile, "grandmother", {255, 25}},
        {fontOf("Liberation Serif", 12, true), button, "бабушка", {313, 33}},
        {fontOf("Liberation Serif", 12),
         Qt::AlignLeft | Qt::AlignVCenter,
         "wider than its place",
         {60, 20}},
        {fontOf("Liberation Sans", 10), Qt::AlignBottom | Qt::AlignLeft, "внизу", {100, 40}},
        {fontOf("Liberation Sans", 10), button, "&Закончить", {150, 40}},
        {fontOf("Liberation Sans", 10), Qt::AlignCenter | Qt::TextWordWrap, "два слова", {40, 60}},
    };
    for (const qreal pixelRatio : {1.0, 1.25, 2.0}) {
        for (const Caption &caption : captions) {
            // Twice, as at two paints of the control: the second from the layout kept.
            LaidOutCaption laidOut;
            expectPlacedAsDrawText(laidOut, caption, pixelRatio);
            expectPlacedAsDrawText(laidOut, caption, pixelRatio);
        }
    }
}

// Each letter stands at a whole pixel of the screen, so that it is rasterised once for all
// its places: the same letter comes out the same, pixel for pixel, wherever it stands in a
// caption, at any scale and from a place between two pixels.
TEST(LaidOutCaption, drawsEachLetterAtAWholePixel)
{
    for (const qreal pixelRatio : {1.0, 1.1, 1.25, 1.5, 1.75, 2.0}) {
        for (const QFont &font : {fontOf("Z003", 20, true), fontOf("Liberation Serif", 14.25),
                                  fontOf("Liberation Serif", 12, true)}) {
            LaidOutCaption laidOut;
            expectLettersAtWholePixels(laidOut, font, pixelRatio);
        }
    }
}

// A control whose caption, font, place or screen changes: on a screen of another scale the
// same layout holds, and its letters are placed again at the new scale's whole pixels; on
// one of another logical resolution the font has another size in pixels.
TEST(LaidOutCaption, laysTheCaptionOutAgainWhenItsTextFontOrResolutionChanges)
{
    const int flags = Qt::AlignCenter;
    const QFont serif = fontOf("Liberation Serif", 12);
    const QFont bold = fontOf("Liberation Serif", 12, true);
    LaidOutCaption laidOut;
    expectPlacedAsDrawText(laidOut, {serif, flags, "кот", {200, 30}}, 1);
    expectPlacedAsDrawText(laidOut, {serif, flags, "собака", {200, 30}}, 1);
    expectPlacedAsDrawText(laidOut, {bold, flags, "собака", {200, 30}}, 1);
    expectPlacedAsDrawText(laidOut, {bold, flags, "собака", {200, 30}}, 2);
    expectPlacedAsDrawText(laidOut, {bold, flags, "собака", {200, 30}}, 1, 144);
    expectPlacedAsDrawText(laidOut, {bold, flags, "собака", {300, 30}}, 1, 144);
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    expectPlacedAsDrawText(laidOut, {bold, left, "собака", {300, 30}}, 1);
    expectPlacedAsDrawText(laidOut, {bold, left, "собачка", {300, 30}}, 1);

    LaidOutCaption scaled;
    for (const qreal pixelRatio : {1.0, 2.0, 1.25})
        expectLettersAtWholePixels(scaled, fontOf("Z003", 20, true), pixelRatio);
}
