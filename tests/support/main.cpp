// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests run on real widgets, on Qt's offscreen platform unless another one is
// asked for (QT_QPA_PLATFORM=xcb under an X server). Its screen is a desktop's of 1280 x 1024
// pixels, on which every window shows as designed; its own default, 800 x 600, is one on
// which the exercise windows have to be drawn smaller.
#include "applicationsetup.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

QtMessageHandler qtMessageHandler = nullptr;

// The offscreen platform cannot raise a window and says so at every switch; nothing else
// of what Qt says is kept back.
void dropRaiseWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message != QLatin1String("This plugin does not support raise()"))
        qtMessageHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TEST_SCREENS "/1280x1024.json");
    qtMessageHandler = qInstallMessageHandler(dropRaiseWarnings);
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    setUpApplication();
    return RUN_ALL_TESTS();
}
