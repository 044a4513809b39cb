// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibletile.h"

#include "accessibleplace.h"
#include "clickablelabel.h"

AccessibleTile::AccessibleTile(ClickableLabel *tile)
    : QAccessibleWidget(tile, QAccessible::CheckBox)
{
}

ClickableLabel *AccessibleTile::tile() const
{
    return static_cast<ClickableLabel *>(widget());
}

QRect AccessibleTile::rect() const
{
    return placeOnScreen(tile());
}

QString AccessibleTile::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name)
        return tile()->text();
    return QAccessibleWidget::text(kind);
}

QAccessible::State AccessibleTile::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = tile()->isPicked();
    return state;
}

QStringList AccessibleTile::actionNames() const
{
    return {pressAction()};
}

void AccessibleTile::doAction(const QString &actionName)
{
    if (actionName == pressAction() && tile()->isVisible())
        tile()->click();
}

QStringList AccessibleTile::keyBindingsForAction(const QString &) const
{
    return {};
}
