// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "laidoutcaption.h"

#include <QLabel>

// A label with an opaque background and a fixed single border in the text colour, one pixel
// wide. QFrame's own box strokes its border with a pen, which costs more than painting the
// rest of the label; this one fills it. A caption of one line is laid out once, not at
// every paint.
class BoxLabel : public QLabel
{
    Q_OBJECT

public:
    explicit BoxLabel(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void indentAsInAFrame();
    bool drawnAsAnItem() const;
    void drawCaption(QPainter &painter);

    LaidOutCaption m_caption;
};
