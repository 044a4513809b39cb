// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

#include <optional>

// A push button that a pupil can press with Enter as well as with Space, which Qt's button
// does only in dialogs; it never becomes a default button. It can also be drawn with a flat
// face in a colour of its own, as the design's graphical-style buttons are: the widget
// style would paint a gradient. Where a bold caption's font has no bold face of its own, as
// the chancery that stands in for Monotype Corsiva has not, such a button draws the caption
// bold itself, as Windows would.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(const QString &caption, QWidget *parent = nullptr);

    void setFaceColour(const QColor &colour);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool needsOwnBold();

    std::optional<QColor> m_faceColour;
    std::optional<bool> m_needsOwnBold; // worked out at the first paint with the current font
};
