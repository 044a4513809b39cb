// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class ClickableLabel;

// What a screen reader finds of a word tile: a check box named by its word, checked while its
// word is picked, with a press action that clicks the tile as the mouse does. Like the mouse,
// the action reaches only a tile that is shown, and leaves the focus where it is.
class AccessibleTile : public QAccessibleWidget
{
public:
    explicit AccessibleTile(ClickableLabel *tile);

    QRect rect() const override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    ClickableLabel *tile() const;
};
