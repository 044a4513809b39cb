// SPDX-License-Identifier: GPL-3.0-or-later
#include "pulselibrary.h"

#include <QLibrary>

#include <utility>

namespace {

template<typename Function>
std::pair<Function *, const char *> entry(Function &function, const char *name)
{
    return {&function, name};
}

template<typename... Entries>
bool resolveAll(QLibrary &library, Entries... entries)
{
    bool found = true;
    const auto resolve = [&](auto entry) {
        *entry.first = reinterpret_cast<std::remove_pointer_t<decltype(entry.first)>>(
            library.resolve(entry.second));
        found = found && *entry.first;
    };
    (resolve(entries), ...);
    return found;
}

PulseLibrary load()
{
    PulseLibrary pa {};
    QLibrary library(QStringLiteral("pulse"), 0);
    if (!library.load())
        return {};
    const bool found = resolveAll(
        library, entry(pa.threaded_mainloop_new, "pa_threaded_mainloop_new"),
        entry(pa.threaded_mainloop_start, "pa_threaded_mainloop_start"),
        entry(pa.threaded_mainloop_stop, "pa_threaded_mainloop_stop"),
        entry(pa.threaded_mainloop_free, "pa_threaded_mainloop_free"),
        entry(pa.threaded_mainloop_lock, "pa_threaded_mainloop_lock"),
        entry(pa.threaded_mainloop_unlock, "pa_threaded_mainloop_unlock"),
        entry(pa.threaded_mainloop_get_api, "pa_threaded_mainloop_get_api"),
        entry(pa.context_new, "pa_context_new"),
        entry(pa.context_set_state_callback, "pa_context_set_state_callback"),
        entry(pa.context_connect, "pa_context_connect"),
        entry(pa.context_disconnect, "pa_context_disconnect"),
        entry(pa.context_unref, "pa_context_unref"),
        entry(pa.context_get_state, "pa_context_get_state"),
        entry(pa.context_rttime_new, "pa_context_rttime_new"),
        entry(pa.context_rttime_restart, "pa_context_rttime_restart"),
        entry(pa.stream_new, "pa_stream_new"),
        entry(pa.stream_connect_playback, "pa_stream_connect_playback"),
        entry(pa.stream_disconnect, "pa_stream_disconnect"),
        entry(pa.stream_unref, "pa_stream_unref"),
        entry(pa.stream_get_state, "pa_stream_get_state"),
        entry(pa.stream_flush, "pa_stream_flush"), entry(pa.stream_write, "pa_stream_write"),
        entry(pa.stream_cork, "pa_stream_cork"), entry(pa.stream_trigger, "pa_stream_trigger"),
        entry(pa.operation_unref, "pa_operation_unref"), entry(pa.rtclock_now, "pa_rtclock_now"));
    // Kept loaded until the program ends, as QLibrary does unless told to unload.
    return found ? pa : PulseLibrary {};
}

} // namespace

const PulseLibrary *pulseLibrary()
{
    static const PulseLibrary library = load();
    return library.threaded_mainloop_new ? &library : nullptr;
}
