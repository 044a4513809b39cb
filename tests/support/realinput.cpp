// SPDX-License-Identifier: GPL-3.0-or-later
#include "realinput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace RealInput {

namespace {

// A connection of its own, as another program's input would come: the program's own
// connection carries what the server then sends it.
Display *server()
{
    static Display *display = [] {
        Display *opened = XOpenDisplay(nullptr);
        int event, error, major, minor;
        if (opened && !XTestQueryExtension(opened, &event, &error, &major, &minor)) {
            XCloseDisplay(opened);
            opened = nullptr;
        }
        return opened;
    }();
    return display;
}

void send()
{
    XFlush(server());
}

// A window of our own, never shown, to hear of its properties.
Window asker()
{
    static const Window window = [] {
        Display *display = server();
        const Window created =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display, created, PropertyChangeMask);
        return created;
    }();
    return window;
}

// Waits until a property of our window changes.
void waitForChangeOf(Atom property)
{
    Display *display = server();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2000) {
        XEvent answer;
        while (XCheckTypedWindowEvent(display, asker(), PropertyNotify, &answer)) {
            if (answer.xproperty.atom == property)
                return;
        }
        QThread::msleep(1);
    }
    qWarning("the window manager did not answer");
}

// The window manager takes some input first: a press on a window that it may want to
// activate waits until it lets the press go on. Asked for something on a window of our
// own, it answers once it has dealt with everything that came before.
void waitForTheWindowManager()
{
    Display *display = server();
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent message {};
    message.xclient.type = ClientMessage;
    message.xclient.window = asker();
    message.xclient.message_type = request;
    message.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(display);
    waitForChangeOf(extents);
}

KeySym keySymbol(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Tab:
        return XK_Tab;
    case Qt::Key_Space:
        return XK_space;
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Enter:
        return XK_KP_Enter;
    case Qt::Key_Escape:
        return XK_Escape;
    default:
        return XK_a + (qtKey - Qt::Key_A);
    }
}

} // namespace

bool available()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && server();
}

void moveTo(QPoint place)
{
    XTestFakeMotionEvent(server(), -1, place.x(), place.y(), CurrentTime);
    send();
}

void press()
{
    XTestFakeButtonEvent(server(), 1, True, CurrentTime);
    send();
}

void release()
{
    XTestFakeButtonEvent(server(), 1, False, CurrentTime);
    send();
}

void click()
{
    press();
    release();
}

void key(int qtKey)
{
    const KeyCode code = XKeysymToKeycode(server(), keySymbol(qtKey));
    XTestFakeKeyEvent(server(), code, True, CurrentTime);
    XTestFakeKeyEvent(server(), code, False, CurrentTime);
    send();
}

void closeWindow(const QWidget *window)
{
    Display *display = server();
    XEvent message {};
    message.xclient.type = ClientMessage;
    message.xclient.window = Window(window->winId());
    message.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    message.xclient.format = 32;
    message.xclient.data.l[1] = 2; // as a pager or a task bar would ask, on the pupil's behalf
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
    send();
}

bool viewable(const QWidget *window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(server(), Window(window->winId()), &attributes)
        && attributes.map_state == IsViewable;
}

void settle()
{
    // A round trip on the program's own connection: the server has dealt with what the
    // program asked of it, and the program has read what the server sent it before.
    const auto roundTrip = [] {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t *connection = x11->connection();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    };
    roundTrip();
    waitForTheWindowManager();
    XSync(server(), False);
    roundTrip();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool waitUntilActive(QWidget *window)
{
    // What the program has heard may lag behind: a window minimised and restored may
    // still count as shown and active in the program before the server maps it again.
    const auto focusedByTheServer = [window] {
        Window focus;
        int revert;
        XGetInputFocus(server(), &focus, &revert);
        return focus == Window(window->winId());
    };
    settle();
    const bool active = QTest::qWaitFor(
        [&] {
            settle();
            return window->windowHandle() && viewable(window) && focusedByTheServer()
                && window->windowHandle()->isExposed() && window->isActiveWindow();
        },
        5000);
    settle();
    return active;
}

// The tests' screen starts at the server's origin, so Qt's scale is the only difference.
QPoint onScreen(const QWidget *widget, QPoint place)
{
    return widget->mapToGlobal(place) * widget->devicePixelRatioF();
}

void clickAt(QPoint place)
{
    moveTo(place);
    click();
    settle();
}

QPoint centreOf(const QWidget *widget)
{
    return onScreen(widget, widget->rect().center());
}

QRect placeOnScreen(const QWidget *widget)
{
    return {onScreen(widget, QPoint()),
            onScreen(widget, QPoint(widget->width(), widget->height())) - QPoint(1, 1)};
}

} // namespace RealInput
