// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <vector>

class QWidget;

// The arrow keys over two columns of controls, as over a grid of what shows: Up and Down
// move the focus to the shown control above or below in the same column, Left and Right to
// the shown control nearest in height in the column that way, the upper of two as near. At
// the end of a column, and where no column lies that way, the focus stays. A word tile is
// reached this way only: it takes no focus from Tab or from a click, and a button would
// otherwise take Left and Right as Tab and Shift+Tab.
class ArrowGrid : public QObject
{
    Q_OBJECT

public:
    // Watches the arrow keys on every control of both columns.
    ArrowGrid(std::vector<QWidget *> left, std::vector<QWidget *> right, QObject *parent);

    // Where `key` moves the focus from `from`, a control of the grid: `from` itself where
    // nothing shown lies that way.
    QWidget *target(QWidget *from, int key) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<QWidget *> m_columns[2];
};
