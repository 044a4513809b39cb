// SPDX-License-Identifier: GPL-3.0-or-later
#include "arrowgrid.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

int middle(const QWidget *control)
{
    return control->geometry().center().y();
}

// The shown controls of a column, from the top of the window down.
std::vector<QWidget *> shownFromTheTop(const std::vector<QWidget *> &column)
{
    std::vector<QWidget *> shown;
    std::copy_if(column.begin(), column.end(), std::back_inserter(shown),
                 [](const QWidget *control) { return control->isVisible(); });
    std::stable_sort(shown.begin(), shown.end(), [](const QWidget *a, const QWidget *b) {
        return a->geometry().top() < b->geometry().top();
    });
    return shown;
}

bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

} // namespace

ArrowGrid::ArrowGrid(std::vector<QWidget *> left, std::vector<QWidget *> right, QObject *parent)
    : QObject(parent)
    , m_columns {std::move(left), std::move(right)}
{
    for (const auto &column : m_columns) {
        for (QWidget *control : column)
            control->installEventFilter(this);
    }
}

QWidget *ArrowGrid::target(QWidget *from, int key) const
{
    const auto inColumn = [from](const std::vector<QWidget *> &column) {
        return std::find(column.begin(), column.end(), from) != column.end();
    };
    const int own = inColumn(m_columns[0]) ? 0 : 1;
    if (!inColumn(m_columns[own]))
        return from;

    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const std::vector<QWidget *> shown = shownFromTheTop(m_columns[own]);
        const auto here = std::find(shown.begin(), shown.end(), from);
        if (here == shown.end())
            return from;
        if (key == Qt::Key_Up)
            return here == shown.begin() ? from : *std::prev(here);
        return std::next(here) == shown.end() ? from : *std::next(here);
    }

    const int other = key == Qt::Key_Left ? 0 : 1;
    if (other == own)
        return from;
    // From the top down, so that of two as near the upper one wins.
    QWidget *nearest = from;
    int distance = 0;
    for (QWidget *control : shownFromTheTop(m_columns[other])) {
        const int d = std::abs(middle(control) - middle(from));
        if (nearest == from || d < distance) {
            nearest = control;
            distance = d;
        }
    }
    return nearest;
}

bool ArrowGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The arrows of the keypad, with Num Lock off, come with the keypad modifier.
    if (!isArrow(key->key()) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *from = static_cast<QWidget *>(watched);
    QWidget *to = target(from, key->key());
    if (to != from)
        to->setFocus(Qt::OtherFocusReason);
    return true;
}
