// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "boxlabel.h"

// A word tile: a boxed label that reports a click of the left mouse button, pressed and
// released over it. A screen reader clicks it through click(), the same way, and hears
// whether its word is picked, as the window tells the tile. Given the focus, which it never
// takes by itself, it shows a button's dotted focus mark, and Space or Enter clicks it once
// however long the key is held.
class ClickableLabel : public BoxLabel
{
    Q_OBJECT

public:
    using BoxLabel::BoxLabel;

    void click() { emit clicked(); }

    bool isPicked() const { return m_picked; }
    void setPicked(bool picked);

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
    bool m_picked = false;
};
