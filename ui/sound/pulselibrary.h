// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pulse/pulseaudio.h>

// The functions of PulseAudio's client library that the player calls, loaded when the
// sound output opens: linked to the program, the library and the dozen it needs would be
// loaded and bound before the first frame. Null where the library is missing.
struct PulseLibrary
{
    decltype(&pa_threaded_mainloop_new) threaded_mainloop_new;
    decltype(&pa_threaded_mainloop_start) threaded_mainloop_start;
    decltype(&pa_threaded_mainloop_stop) threaded_mainloop_stop;
    decltype(&pa_threaded_mainloop_free) threaded_mainloop_free;
    decltype(&pa_threaded_mainloop_lock) threaded_mainloop_lock;
    decltype(&pa_threaded_mainloop_unlock) threaded_mainloop_unlock;
    decltype(&pa_threaded_mainloop_get_api) threaded_mainloop_get_api;
    decltype(&pa_context_new) context_new;
    decltype(&pa_context_set_state_callback) context_set_state_callback;
    decltype(&pa_context_connect) context_connect;
    decltype(&pa_context_disconnect) context_disconnect;
    decltype(&pa_context_unref) context_unref;
    decltype(&pa_context_get_state) context_get_state;
    decltype(&pa_context_rttime_new) context_rttime_new;
    decltype(&pa_context_rttime_restart) context_rttime_restart;
    decltype(&pa_stream_new) stream_new;
    decltype(&pa_stream_connect_playback) stream_connect_playback;
    decltype(&pa_stream_disconnect) stream_disconnect;
    decltype(&pa_stream_unref) stream_unref;
    decltype(&pa_stream_get_state) stream_get_state;
    decltype(&pa_stream_flush) stream_flush;
    decltype(&pa_stream_write) stream_write;
    decltype(&pa_stream_cork) stream_cork;
    decltype(&pa_stream_trigger) stream_trigger;
    decltype(&pa_operation_unref) operation_unref;
    decltype(&pa_rtclock_now) rtclock_now;
};

// The library's functions, loaded at the first call; null where it cannot be loaded.
const PulseLibrary *pulseLibrary();
