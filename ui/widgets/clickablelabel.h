// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "boxlabel.h"

// A word tile: a boxed label that reports a click of the left mouse button, pressed and
// released over it. A screen reader clicks it through click(), the same way, and hears
// whether its word is picked, as the window tells the tile.
class ClickableLabel : public BoxLabel
{
    Q_OBJECT

public:
    using BoxLabel::BoxLabel;

    void click() { emit clicked(); }

    bool picked() const { return m_picked; }
    void setPicked(bool picked);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
    bool m_picked = false;
};
