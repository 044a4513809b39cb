// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wordplayer.h"

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;

// The words, built into the program, spoken through the desktop's sound server with
// PulseAudio's client library, which PipeWire's pulse server answers too. The library's own
// thread does all that may wait; a pick only hands it the word's samples. Without the
// library or a server, or once the server has gone, it plays nothing, and it connects again
// at the next pick.
class PulsePlayer : public WordPlayer
{
public:
    PulsePlayer();
    ~PulsePlayer() override;
    PulsePlayer(const PulsePlayer &) = delete;
    PulsePlayer &operator=(const PulsePlayer &) = delete;

    // A new sound stream takes more than a second to start on some desktops, so it is opened
    // once, after the first frame, and kept: the first frame does not wait for it, and the
    // first pick finds it ready.
    void open();

    std::chrono::milliseconds play(std::string_view english) override;

private:
    void connectToServer();
    void openStream();
    void closeStream();
    static void contextChanged(pa_context *context, void *player);
    static void cork(pa_stream *stream);

    // Set once by open(); the others only under its lock.
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    // Corks the stream once the word has sounded, so that the server may rest.
    pa_time_event *m_corkTimer = nullptr;
};
