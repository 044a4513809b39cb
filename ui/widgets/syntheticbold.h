// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>

class QFont;
class QWidget;

// Whether text in a bold font comes out bold where `widget` draws it: from a bold face of the
// font's own, or emboldened by the font engine, as FreeType's emboldens a face that has no
// bold. The first answer for a font is the engine's rule, read from the font without drawing; once
// `widget`'s frame is on the screen, the ink of a sample tells. Where the ink tells otherwise,
// every widget in that font is sent a boldnessFoundOtherwise() event.
bool comesOutBold(const QFont &bold, QWidget *widget);

// The type of the event sent to the widgets in a font whose bold the ink found to come out
// otherwise than the rule said.
QEvent::Type boldnessFoundOtherwise();
