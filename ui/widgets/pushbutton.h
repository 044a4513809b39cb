// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "laidoutcaption.h"

#include <QPushButton>

#include <optional>

class QPainter;
class QStyleOptionButton;
class QStylePainter;

// A push button that a pupil can press with Enter as well as with Space, which Qt's button
// does only in dialogs; it never becomes a default button. It can also be drawn with a flat
// face in a colour of its own, as the design's graphical-style buttons are: the widget
// style would paint a gradient. Flat or not, it shows one dotted focus mark whenever it has
// the focus. A bold caption comes out bold once: where the font engine does not embolden a
// font that lacks a bold face, the button draws the caption a second time, as Windows would.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(const QString &caption, QWidget *parent = nullptr);

    void setFaceColour(const QColor &colour);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *event) override;

private:
    void drawCaption(QStylePainter &painter, const QStyleOptionButton &option);
    void drawFocusMark(QPainter &painter) const;
    bool needsOwnBold();

    std::optional<QColor> m_faceColour;
    LaidOutCaption m_caption;
    std::optional<bool> m_needsOwnBold; // worked out at the first paint with the current font
};
