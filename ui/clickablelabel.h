// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "boxlabel.h"

// A word tile: a boxed label that reports a click of the left mouse button, pressed and
// released over it. A screen reader clicks it through click(), the same way.
class ClickableLabel : public BoxLabel
{
    Q_OBJECT

public:
    using BoxLabel::BoxLabel;

    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool m_pressed = false;
    bool m_highlighted = false; // as last told to assistive technologies
};
