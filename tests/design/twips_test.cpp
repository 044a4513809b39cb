// SPDX-License-Identifier: GPL-3.0-or-later
// Places and sizes designed in twips become device-independent pixels, which Qt draws at the
// screen's scale.
#include "pupil.h"
#include "twips.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace Pupil;

TEST(Scaling, controlsKeepTheirPlacesInDeviceIndependentPixelsAndDrawAtTheScreensScale)
{
    Trainer trainer;
    const qreal factor = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
        ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
        : 1.0;
    QWidget *form2 = trainer.openSet(3);
    EXPECT_EQ(form2->devicePixelRatioF(), factor);
    EXPECT_EQ(form2->size(), QSize(10350 / 15, 10515 / 15));
    EXPECT_EQ(control(form2, "Label3")->geometry(),
              QRect(360 / 15, 4440 / 15, 3855 / 15, 495 / 15));
    const QPixmap shot = form2->grab();
    EXPECT_EQ(shot.size(), form2->size() * factor);
    EXPECT_EQ(colourAt(control(form2, "Command1")), QColor(Qt::white));
}

// At 96 dots per inch a pixel is 15 twips; a window drawn smaller to fit its screen scales
// them further, and what falls between two pixels goes to the nearer.
TEST(Scaling, twipsBecomeTheNearestPixelAtAnyScale)
{
    struct Case
    {
        const char *name;
        int twips;
        qreal scale;
        int pixels;
    };
    static constexpr Case cases[] = {
        {"a whole pixel", 360, 1, 24},
        {"two thirds of a pixel over", 100, 1, 7},
        {"a third of a pixel over", 20, 1, 1},
        {"half a pixel over, at half the size", 3855, 0.5, 129},
        {"three quarters over, at three quarters of the size", 1115, 0.75, 56},
        {"a tenth of the size", 10350, 0.1, 69},
    };
    for (const Case &c : cases)
        EXPECT_EQ(twipsToPixels(c.twips, c.scale), c.pixels) << c.name;
    // Edges, not sizes: a control that ends where the next begins touches it at any scale.
    EXPECT_EQ(twipsRect(100, 0, 100, 10, 0.9).right() + 1, twipsRect(200, 0, 100, 10, 0.9).left());
}
