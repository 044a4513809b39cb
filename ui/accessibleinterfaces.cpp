// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibleinterfaces.h"

#include "accessibletile.h"
#include "clickablelabel.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QLabel>

namespace {

// The program, named by its Russian title rather than by its file name.
class AccessibleProgram : public QAccessibleApplication
{
public:
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return QGuiApplication::applicationDisplayName();
        return QAccessibleApplication::text(kind);
    }
};

// The result panel: its caption is the whole of what it says.
class AccessibleResultPanel : public QAccessibleWidget
{
public:
    explicit AccessibleResultPanel(QLabel *panel)
        : QAccessibleWidget(panel, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

// Qt asks for every class of an object from the most derived one up, and asks this factory,
// installed after its own, first.
QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    if (object == QCoreApplication::instance())
        return new AccessibleProgram;
    if (!object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("ClickableLabel"))
        return new AccessibleTile(static_cast<ClickableLabel *>(widget));
    if (className == QLatin1String("BoxLabel") && widget->objectName() == QLatin1String("Label18"))
        return new AccessibleResultPanel(static_cast<QLabel *>(widget));
    // Qt gives a plain widget the role of a client area, also where it is a window.
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(interfaceFor);
}
