// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts the windows name, or their look-alikes where they are not installed, at their
// designed sizes and looks: on a screen as large as the windows are designed.
#include "pupil.h"

#include <QFontInfo>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Pupil;

TEST(Captions, designedFontsResolveToFamiliesThatHaveThem)
{
    Trainer trainer;
    QWidget *form1 = trainer.toolkit.obtainWindow("Form1");
    const auto family = [](QWidget *w) { return QFontInfo(w->font()).family(); };
    for (const char *serif : {"Label3", "Command1", "Label18"}) {
        const QString found = family(control(form1, serif));
        EXPECT_TRUE(found.startsWith("Times New Roman") || found.startsWith("Liberation Serif"))
            << serif << ": " << found.toStdString();
    }
    const QString chancery = family(control(trainer.menu(), "Command1"));
    EXPECT_TRUE(chancery.startsWith("Monotype Corsiva") || chancery.startsWith("Z003"))
        << chancery.toStdString();

    const QFont tile = control(form1, "Label3")->font();
    const QFont translation = control(form1, "Command1")->font();
    const QFont panel = control(form1, "Label18")->font();
    EXPECT_EQ(tile.pointSizeF(), 14.25);
    EXPECT_FALSE(tile.bold() || tile.italic());
    EXPECT_EQ(translation.pointSizeF(), 12);
    EXPECT_TRUE(translation.bold() && !translation.italic());
    EXPECT_EQ(panel.pointSizeF(), 20.25);
    EXPECT_TRUE(panel.bold() && panel.italic());
}
