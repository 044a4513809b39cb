// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibleinterfaces.h"

#include "accessibleplace.h"
#include "accessibletile.h"
#include "announcer.h"
#include "clickablelabel.h"
#include "noticelabel.h"
#include "pushbutton.h"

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

// A window: a frame, named by its title, that finds its controls by their places.
class AccessibleWindow : public QAccessibleWidget
{
public:
    explicit AccessibleWindow(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    QRect rect() const override { return placeOnScreen(widget()); }

    // The control drawn at the place: later children lie above earlier ones.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint place = pointAmongPlaces(widget(), QPoint(x, y));
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface *control = child(i);
            if (control && control->rect().contains(place))
                return control;
        }
        return nullptr;
    }
};

// A push button, as Qt's own interface says it, but placed in the screen's pixels.
class AccessibleButton : public QAccessibleWidget
{
public:
    explicit AccessibleButton(PushButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QRect rect() const override { return placeOnScreen(widget()); }

    QString text(QAccessible::Text kind) const override
    {
        // A button given a name to be said by is said by it; otherwise by its caption.
        if (kind == QAccessible::Name)
            return button()->accessibleName().isEmpty() ? button()->text()
                                                        : button()->accessibleName();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList {pressAction()} + QAccessibleWidget::actionNames();
    }

    // As Qt's buttons do, the button is seen to go down, and clicks when it comes up.
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && button()->isVisible())
            button()->animateClick();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    PushButton *button() const { return static_cast<PushButton *>(widget()); }
};

// A label that says its caption, or the name it is said by: an instruction, or the result
// panel, which announces itself when it appears.
class AccessibleText : public QAccessibleWidget
{
public:
    AccessibleText(QLabel *label, QAccessible::Role role)
        : QAccessibleWidget(label, role)
    {
    }

    QRect rect() const override { return placeOnScreen(widget()); }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return widget()->accessibleName().isEmpty()
                ? static_cast<const QLabel *>(widget())->text()
                : widget()->accessibleName();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
};

// The announcer: a notification that says its text each time it shows, and stands at no
// place, so that no look at a place on the screen finds it.
class AccessibleAnnouncer : public QAccessibleWidget
{
public:
    explicit AccessibleAnnouncer(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QRect rect() const override { return {}; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const Announcer *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

// Qt asks this factory, installed after its own, first, for every class of an object from
// the most derived one up: the object's own type decides at the first question.
QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    if (object == QCoreApplication::instance())
        return new AccessibleProgram;
    if (auto *tile = qobject_cast<ClickableLabel *>(object))
        return new AccessibleTile(tile);
    if (auto *notice = qobject_cast<NoticeLabel *>(object))
        return new AccessibleText(notice, QAccessible::Notification);
    if (auto *announcer = qobject_cast<Announcer *>(object))
        return new AccessibleAnnouncer(announcer);
    if (auto *button = qobject_cast<PushButton *>(object))
        return new AccessibleButton(button);
    if (auto *label = qobject_cast<QLabel *>(object))
        return new AccessibleText(label, QAccessible::StaticText);
    // Qt gives a plain widget the role of a client area, also where it is a window.
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->isWindow() && widget->windowType() == Qt::Window)
        return new AccessibleWindow(widget);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(interfaceFor);
}
