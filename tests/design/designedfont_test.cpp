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
    QWidget *form1 = trainer.window("Form1");
    const auto family = [](QWidget *w) { return QFontInfo(w->font()).family(); };
    for (const char *serif : {"Label3", "Command1", "Label18"}) {
        const QString found = family(control(form1, serif));
        EXPECT_TRUE(found.startsWith("Times New Roman") || found.startsWith("Liberation Serif"))
            << serif << ": " << found.toStdString();
    }
    const QString chancery = family(control(trainer.menu(), "Command1"));
    EXPECT_TRUE(chancery.startsWith("Monotype Corsiva") || chancery.startsWith("Z003"))
        << chancery.toStdString();

    // Bold is the font's bold weight, 700, not a semibold that bold() also takes for bold.
    struct Designed
    {
        QWidget *window;
        const char *control;
        qreal points;
        int weight;
        bool italic;
    };
    for (const Designed &d : {Designed {form1, "Label3", 14.25, QFont::Normal, false},
                              Designed {form1, "Command1", 12, QFont::Bold, false},
                              Designed {form1, "Label18", 20.25, QFont::Bold, true},
                              Designed {trainer.menu(), "Command1", 15.75, QFont::Bold, true}}) {
        const QFont font = control(d.window, d.control)->font();
        SCOPED_TRACE(d.window->objectName().toStdString() + "." + d.control);
        EXPECT_EQ(font.pointSizeF(), d.points);
        EXPECT_EQ(font.weight(), d.weight);
        EXPECT_EQ(font.italic(), d.italic);
    }
}
