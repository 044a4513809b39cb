// SPDX-License-Identifier: GPL-3.0-or-later
// Places and sizes designed in twips become device-independent pixels, which Qt draws at the
// screen's scale.
#include "pupil.h"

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
