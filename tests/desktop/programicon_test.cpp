// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// A window's icon, which it gets a moment after its first frame is on screen.
QIcon iconOnceShown(QWidget *window)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->windowIcon().isNull(); }));
    return window->windowIcon();
}

} // namespace

// The program's icon holds three images: 32 x 32 in 2 colours, 32 x 32 in 16 colours and
// 16 x 16 in 16 colours, and every window shows it, its 16-colour images at those sizes.
TEST(Icon, holdsItsThreeImagesAndIsTheWindowsIcon)
{
    QFile file(QStringLiteral(":/learn-english.ico"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 6 + 3 * 16);
    const auto word = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    EXPECT_EQ(word(2), 1) << "an icon, not a cursor";
    ASSERT_EQ(word(4), 3);
    std::vector<std::tuple<int, int, int, int>> images; // width, height, colours, bits
    for (qsizetype i = 0; i < 3; ++i) {
        const char *entry = bytes.constData() + 6 + 16 * i;
        images.emplace_back(quint8(entry[0]), quint8(entry[1]), quint8(entry[2]),
                            qFromLittleEndian<quint16>(entry + 6));
    }
    const std::vector<std::tuple<int, int, int, int>> designed = {
        {32, 32, 2, 1}, {32, 32, 16, 4}, {16, 16, 16, 4}};
    EXPECT_EQ(images, designed);

    QImageReader reader(QStringLiteral(":/learn-english.ico"));
    const auto image = [&](int number) {
        reader.jumpToImage(number);
        return reader.read().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage sixteenColours32 = image(1), sixteenColours16 = image(2);
    ASSERT_EQ(sixteenColours32.size(), QSize(32, 32));
    ASSERT_EQ(sixteenColours16.size(), QSize(16, 16));

    Trainer trainer;
    for (QWidget *window : {trainer.menu(), trainer.openSet(1)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        const QIcon icon = iconOnceShown(window);
        const auto shown = [&](int size) {
            return icon.pixmap(QSize(size, size), 1)
                .toImage()
                .convertToFormat(QImage::Format_ARGB32);
        };
        EXPECT_EQ(shown(16), sixteenColours16);
        EXPECT_EQ(shown(32), sixteenColours32);
    }
}

// A large task bar or window switcher, even at twice the scale, gets an image of its size,
// not a small one enlarged: the windows' icon holds the desktop theme's renditions up to 128
// pixels, pixel for pixel. The theme's 256 pixels are the launchers'.
TEST(Icon, holdsTheThemesImageOfEverySizeFrom16To128Pixels)
{
    Trainer trainer;
    const QIcon icon = iconOnceShown(trainer.menu());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_EQ(sizes.size(), 5);
    for (int size : {16, 32, 48, 64, 128}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(sizes.contains(QSize(size, size)));
        const QImage theme(QStringLiteral(THEME_ICONS "/learn-english-%1.png").arg(size));
        ASSERT_EQ(theme.size(), QSize(size, size));
        EXPECT_EQ(
            icon.pixmap(QSize(size, size), 1).toImage().convertToFormat(QImage::Format_ARGB32),
            theme.convertToFormat(QImage::Format_ARGB32));
    }
}
