// SPDX-License-Identifier: GPL-3.0-or-later
// The sets' letters rasterised while the menu shows, as the rasteriser itself tells: Qt's font
// engine has FreeType rasterise each letter, at each place within a pixel it is drawn at,
// once, and keeps the image. This program exports the FT_Render_Glyph below, so that Qt's
// calls of FreeType's come to it; it notes the letter and passes the call on. The program
// holds this test alone: letters that another test had drawn would be kept by Qt already.
#include "knownfaults.h"
#include "pupil.h"
#include "wordsets.h"

#include <QWidget>

#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// A letter as FreeType rasterises it: a glyph of a face, named, at a size. Its place within
// a pixel is not told apart: where a set's first frame draws a letter at a place that the
// letters ahead did not, Qt rasterises it once more, which is slower by a letter, not a set.
using Letter = std::tuple<std::string, FT_UShort, FT_UInt>;

std::set<Letter> rasterised;

std::string nameOf(FT_Face face)
{
    return std::string(face->family_name ? face->family_name : "")
        + (face->style_name ? std::string(" ") + face->style_name : std::string());
}

} // namespace

extern "C" FT_Error FT_Render_Glyph(FT_GlyphSlot slot, FT_Render_Mode renderMode)
{
    using Render = FT_Error (*)(FT_GlyphSlot, FT_Render_Mode);
    static const auto freetype = reinterpret_cast<Render>(dlsym(RTLD_NEXT, "FT_Render_Glyph"));
    rasterised.insert({nameOf(slot->face), slot->face->size->metrics.y_ppem, slot->glyph_index});
    return freetype(slot, renderMode);
}

// Each set has letters of its own, in its words and translations: a set whose letters are
// not rasterised ahead rasterises those in its first frame.
TEST(LettersAhead, everySetsFirstFrameRasterisesOnlyLettersRasterisedWhileTheMenuShowed)
{
    if (const std::string fault = KnownFaults::reshownWindowNeverBecomesActive(); !fault.empty())
        GTEST_SKIP() << fault;
    Trainer trainer;
    QWidget *menu = trainer.menu();
    Pupil::rasteriseTheLettersAhead(menu);
    ASSERT_FALSE(rasterised.empty()) << "Qt's letters do not come through FT_Render_Glyph here";
    const std::set<Letter> ahead = rasterised;

    for (int set = 1; set <= SetCount; ++set) {
        rasterised.clear();
        QWidget *exercise = trainer.openSet(set);
        exercise->repaint();
        std::ostringstream late;
        for (const auto &[face, size, glyph] : rasterised) {
            if (!ahead.contains({face, size, glyph}))
                late << " " << face << " " << size << " px, glyph " << glyph << ";";
        }
        EXPECT_EQ(late.str(), "") << "rasterised first by set " << set;
        trainer.returnToMenu(exercise);
    }
}
