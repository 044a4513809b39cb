// SPDX-License-Identifier: GPL-3.0-or-later
#include "laidoutcaption.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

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

// Whether the caption, drawn from its layout, comes out as drawText draws the same text.
void expectAsDrawText(LaidOutCaption &laidOut, const Caption &caption, qreal pixelRatio,
                      int dpi = 96)
{
    const QRect place(QPoint(3, 2), caption.place);
    const QSize size = caption.place + QSize(6, 4);
    const QString text = QString::fromUtf8(caption.text);
    const QImage expected = drawn(size, pixelRatio, dpi, caption.font,
                                  [&](QPainter &p) { p.drawText(place, caption.flags, text); });
    const QImage actual = drawn(size, pixelRatio, dpi, caption.font,
                                [&](QPainter &p) { laidOut.draw(p, place, caption.flags, text); });
    EXPECT_TRUE(actual == expected) << caption.text << " at " << pixelRatio << " and " << dpi;
}

} // namespace

// The designed fonts and alignments of the menu's set buttons, the tiles and the translations,
// at the scales a pupil's desktop has; a caption too wide for its place; and what is handed
// to drawText as it is: a mnemonic, a caption to be wrapped.
TEST(LaidOutCaption, drawsACaptionWhereDrawTextDrawsItToThePixel)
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
            expectAsDrawText(laidOut, caption, pixelRatio);
            expectAsDrawText(laidOut, caption, pixelRatio);
        }
    }
}

// A control whose caption, font or screen changes: on a screen of another scale the same
// layout holds; on one of another logical resolution the font has another size in pixels.
TEST(LaidOutCaption, laysTheCaptionOutAgainWhenItsTextFontOrResolutionChanges)
{
    const int flags = Qt::AlignCenter;
    const QFont serif = fontOf("Liberation Serif", 12);
    const QFont bold = fontOf("Liberation Serif", 12, true);
    LaidOutCaption laidOut;
    expectAsDrawText(laidOut, {serif, flags, "кот", {200, 30}}, 1);
    expectAsDrawText(laidOut, {serif, flags, "собака", {200, 30}}, 1);
    expectAsDrawText(laidOut, {bold, flags, "собака", {200, 30}}, 1);
    expectAsDrawText(laidOut, {bold, flags, "собака", {200, 30}}, 2);
    expectAsDrawText(laidOut, {bold, flags, "собака", {200, 30}}, 1, 144);
}
