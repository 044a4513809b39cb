// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakeinput.h"

#include "fake-input-client-protocol.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace FakeInput {

namespace {

// The first version of the protocol with touch (2) and the pointer's absolute moves (3).
constexpr uint32_t touchAndAbsoluteMoves = 3;

struct Connection
{
    wl_display *display = nullptr;
    org_kde_kwin_fake_input *input = nullptr;
    uint32_t version = 0;
};

// Called for each global the compositor offers, while connection() waits in its first round trip;
// data is the Connection being filled in there.
void announced(void *data, wl_registry *registry, uint32_t name, const char *interface,
               uint32_t version)
{
    auto *connection = static_cast<Connection *>(data);
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) != 0)
        return;
    // Binding a version above the offered one is a protocol error, so the lower of the two is
    // taken: offered 5 where the protocol's header knows 4, it binds 4.
    connection->version = std::min(version, uint32_t(org_kde_kwin_fake_input_interface.version));
    connection->input = static_cast<org_kde_kwin_fake_input *>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, connection->version));
}

void withdrawn(void *, wl_registry *, uint32_t) { }

constexpr wl_registry_listener registryListener {announced, withdrawn};

// One connection for the whole test program, made at the first use.
const Connection &connection()
{
    static const Connection made = [] {
        Connection c;
        c.display = wl_display_connect(nullptr);
        if (!c.display)
            return c;
        wl_registry *registry = wl_display_get_registry(c.display);
        wl_registry_add_listener(registry, &registryListener, &c);
        // The globals arrive as events, so only after this round trip does a null input mean that
        // the compositor offers no fake input.
        wl_display_roundtrip(c.display);
        if (c.input) {
            org_kde_kwin_fake_input_authenticate(c.input, "learn-english tests",
                                                 "input as a pupil gives it");
        }
        // The compositor has handled the authentication before the first input request can follow
        // it.
        wl_display_roundtrip(c.display);
        return c;
    }();
    return made;
}

// Returns once KWin has taken every request sent so far.
void sent()
{
    // Requests wait in the client's buffer until flushed; the round trip sends them and blocks
    // until the compositor answers, which it does in order, after handling them.
    wl_display_roundtrip(connection().display);
}

// Wayland's fixed-point numbers keep 8 bits for the fraction: 100 becomes 25600.
wl_fixed_t fixed(int coordinate)
{
    return wl_fixed_from_int(coordinate);
}

void button(uint32_t state)
{
    org_kde_kwin_fake_input_button(connection().input, BTN_LEFT, state);
    sent();
}

} // namespace

// The checks build on each other: without a display there is no input, and without an input the
// version stays 0. The functions below use the connection unchecked, so a test must get an empty
// answer here first.
std::string unavailable()
{
    const Connection &c = connection();
    if (!c.display)
        return "needs a Wayland desktop: tools/kwin-desktop.sh";
    if (!c.input)
        return "needs a compositor with KWin's fake input: tools/kwin-desktop.sh";
    if (c.version < touchAndAbsoluteMoves)
        return "KWin's fake input of version " + std::to_string(c.version)
            + " lacks touch or the pointer's absolute moves";
    return {};
}

void tap(QPoint place)
{
    org_kde_kwin_fake_input *input = connection().input;
    org_kde_kwin_fake_input_touch_down(input, 0, fixed(place.x()), fixed(place.y()));
    org_kde_kwin_fake_input_touch_frame(input);
    // The finger is down for the compositor before the lift is sent; both use touch id 0, which
    // makes them one finger.
    sent();
    org_kde_kwin_fake_input_touch_up(input, 0);
    org_kde_kwin_fake_input_touch_frame(input);
    sent();
}

// The pointer stays here, so a press, release or click that follows lands at this place.
void moveTo(QPoint place)
{
    org_kde_kwin_fake_input_pointer_motion_absolute(connection().input, fixed(place.x()),
                                                    fixed(place.y()));
    sent();
}

// The button stays held until release(), so moves in between make a drag.
void press()
{
    button(WL_POINTER_BUTTON_STATE_PRESSED);
}

void release()
{
    button(WL_POINTER_BUTTON_STATE_RELEASED);
}

void click()
{
    press();
    release();
}

} // namespace FakeInput
