// SPDX-License-Identifier: GPL-3.0-or-later
#include "realinput.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdint>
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

// A note the program sends itself through the server, to a window of its own that it never
// shows. The server sends the note back after everything it had sent the program before,
// and after dealing with everything the program had asked of it. A reply to a request
// would not do: Qt reads the events in a thread of its own, so a reply can be in while
// the events before it are still on their way to the program's event loop.
class NoteToSelf : public QAbstractNativeEventFilter
{
public:
    NoteToSelf()
    {
        m_connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window,
                          xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root, 0, 0, 1,
                          1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const char name[] = "_REAL_INPUT_NOTE";
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, false, sizeof name - 1, name), nullptr);
        m_type = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(atom);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // Returns once the note is back and everything before it taken, or after 5 s.
    void sendAndWait()
    {
        xcb_client_message_event_t note {};
        note.response_type = XCB_CLIENT_MESSAGE;
        note.format = 32;
        note.window = m_window;
        note.type = m_type;
        note.data.data32[0] = ++m_sent;
        // With no event mask the server sends the note to the window's maker: the program.
        xcb_send_event(m_connection, false, m_window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&note));
        xcb_flush(m_connection);
        QTimer deadline; // wakes the wait should the note never come
        deadline.setSingleShot(true);
        deadline.start(5000);
        while (m_back != m_sent && deadline.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (m_back != m_sent)
            qWarning("the program's note to itself did not come back");
    }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *note = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (note->window != m_window || note->type != m_type)
            return false;
        m_back = note->data.data32[0];
        return true;
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_window;
    xcb_atom_t m_type;
    std::uint32_t m_sent = 0;
    std::uint32_t m_back = 0;
};

// Returns when the program has taken every event the server has sent it so far.
void takeWhatTheServerSent()
{
    static NoteToSelf note;
    note.sendAndWait();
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

void minimiseWindow(const QWidget *window)
{
    Display *display = server();
    XIconifyWindow(display, Window(window->winId()), DefaultScreen(display));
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
    takeWhatTheServerSent();
    waitForTheWindowManager();
    XSync(server(), False);
    takeWhatTheServerSent();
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
