// SPDX-License-Identifier: GPL-3.0-or-later
// Watches a program from outside, as the X server sees it: starts it, and says how long it
// took from exec to the first frame drawn into one of its windows (the first DAMAGE event on
// a top-level window), and how much memory and processor time the program had used by then.
// With --click, it then clicks into that first window through XTEST and says how long it
// took from the click to the first frame of a window made after it; the click's place is
// given as fractions of the window's width and height, so that it stays on the same control
// at any scale. With --back as well, it then clicks that place in the window the click
// opened, waits for the first window to be drawn again, clicks the first place once more and
// says how long it took from that click to the next frame of the window it opened before. It
// knows nothing of the program, and links only Xlib with its DAMAGE and XTEST extensions.
//
//   bench-first-frame [--drop-caches] [--click FX,FY [--back FX,FY]] COMMAND [ARGUMENT...]
//
// Prints "first-frame SECONDS", "first-frame-cpu SECONDS" (all its threads), "peak-mib MIB",
// with --click "click-frame SECONDS" and with --back "again-frame SECONDS", one to a line,
// then kills the program.
// --drop-caches empties the kernel's page cache first (root only), for a start as after a
// reboot. Nothing else may make windows on the display meanwhile: no window manager, no
// other program.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

pid_t program = 0; // the watched program, once started

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench-first-frame: %s\n", what);
    if (program > 0)
        kill(program, SIGKILL);
    std::exit(1);
}

// A window may be gone before its damage is asked for: that is not an error here.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// The process's high-water mark of resident memory.
double peakMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    }
    fail("no VmHWM in the program's /proc status");
}

// The processor time its threads have had so far, as the scheduler counts it: less touched
// than the wall clock by other work on the machine.
double cpuSeconds(pid_t pid)
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    double nanoseconds = 0;
    for (const auto &task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        schedstat >> onCpu;
        nanoseconds += onCpu;
    }
    return nanoseconds / 1e9;
}

void dropPageCache()
{
    sync();
    std::FILE *control = std::fopen("/proc/sys/vm/drop_caches", "w");
    if (!control || std::fputs("3\n", control) < 0 || std::fclose(control) != 0)
        fail("cannot drop the page cache (needs root)");
}

class Watcher
{
public:
    explicit Watcher(Display *display)
        : m_display(display)
    {
        int error = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &error))
            fail("the X server has no DAMAGE extension");
        XSetErrorHandler(ignoreErrors);
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XSync(m_display, False);
    }

    // Waits for the first frame drawn into a top-level window that is not in `old`, and
    // returns that window. Every top-level window made meanwhile is watched from its
    // creation, before it can be mapped and drawn.
    Window nextFrame(const std::set<Window> &old)
    {
        return nextFrameWhere([&](Window drawn) { return !old.count(drawn); });
    }

    // Forgets what has been drawn into the window so far, so that its next frame is reported.
    void forgetFrames(Window window)
    {
        XDamageSubtract(m_display, m_damage.at(window), None, None);
        XSync(m_display, False);
    }

    // Waits for the next frame drawn into the window, once its earlier ones are forgotten.
    void nextFrameOf(Window window)
    {
        nextFrameWhere([&](Window drawn) { return drawn == window; });
    }

    const std::set<Window> &windows() const { return m_windows; }

private:
    template<typename Wanted>
    Window nextFrameWhere(Wanted wanted)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == CreateNotify) {
                    m_damage[event.xcreatewindow.window] =
                        XDamageCreate(m_display, event.xcreatewindow.window, XDamageReportNonEmpty);
                    XFlush(m_display);
                    m_windows.insert(event.xcreatewindow.window);
                } else if (event.type == m_damageEvent + XDamageNotify) {
                    const Window drawn = reinterpret_cast<XDamageNotifyEvent &>(event).drawable;
                    if (wanted(drawn))
                        return drawn;
                }
            }
            pollfd connection {ConnectionNumber(m_display), POLLIN, 0};
            if (Clock::now() > deadline)
                fail("no frame came within twenty seconds");
            if (waitpid(program, nullptr, WNOHANG) == program) {
                program = 0;
                fail("the program ended before the frame came");
            }
            poll(&connection, 1, 1000);
        }
    }

    Display *m_display;
    int m_damageEvent = 0;
    std::set<Window> m_windows;
    std::map<Window, Damage> m_damage;
};

// Points at a place in the window, given as fractions of its size, and presses the button
// there; returns the moment it is released. Pointed at and pressed first, so that the
// control's hover and press repaints are over before the release, the moment a button acts,
// is timed.
Clock::time_point clickInto(Display *display, Window window, double fx, double fy)
{
    Window root, child;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth);
    XTranslateCoordinates(display, window, root, int(fx * width), int(fy * height), &x, &y, &child);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto released = Clock::now();
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    return released;
}

} // namespace

int main(int argc, char *argv[])
{
    bool drop = false, click = false, back = false;
    double clickX = 0, clickY = 0, backX = 0, backY = 0;
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        if (std::strcmp(argv[first], "--drop-caches") == 0)
            drop = true;
        else if (std::strcmp(argv[first], "--click") == 0 && first + 1 < argc
                 && std::sscanf(argv[first + 1], "%lf,%lf", &clickX, &clickY) == 2)
            click = true, ++first;
        else if (std::strcmp(argv[first], "--back") == 0 && first + 1 < argc
                 && std::sscanf(argv[first + 1], "%lf,%lf", &backX, &backY) == 2)
            back = true, ++first;
        else
            fail("usage: bench-first-frame [--drop-caches] [--click FX,FY [--back FX,FY]] COMMAND "
                 "[ARGUMENT...]");
    }
    if (first == argc)
        fail("no command given");

    Display *display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    Watcher watcher(display);
    if (drop)
        dropPageCache();

    const auto start = Clock::now();
    program = fork();
    if (program == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }
    const Window firstWindow = watcher.nextFrame({});
    const double firstFrame = secondsSince(start);
    // Stopped, so that the peak is read as it was at the first frame.
    kill(program, SIGSTOP);
    const double peak = peakMiB(program);
    const double cpu = cpuSeconds(program);
    kill(program, SIGCONT);
    std::printf("first-frame %.6f\nfirst-frame-cpu %.6f\npeak-mib %.3f\n", firstFrame, cpu, peak);

    if (click) {
        if (int event, error, major, minor;
            !XTestQueryExtension(display, &event, &error, &major, &minor))
            fail("the X server has no XTEST extension");
        const std::set<Window> before = watcher.windows();
        const auto released = clickInto(display, firstWindow, clickX, clickY);
        const Window opened = watcher.nextFrame(before);
        std::printf("click-frame %.6f\n", secondsSince(released));
        if (back) {
            // A moment for the window to settle, as the pupil's next click would come later.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            watcher.forgetFrames(firstWindow);
            clickInto(display, opened, backX, backY);
            watcher.nextFrameOf(firstWindow);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            watcher.forgetFrames(opened);
            const auto again = clickInto(display, firstWindow, clickX, clickY);
            watcher.nextFrameOf(opened);
            std::printf("again-frame %.6f\n", secondsSince(again));
        }
    }

    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}
