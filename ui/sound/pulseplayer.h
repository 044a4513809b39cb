// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pulseprotocol.h"
#include "serverallowance.h"
#include "wordplayer.h"

#include <memory>
#include <optional>
#include <span>

class QSocketNotifier;
class QTimer;

// The words, built into the program, spoken through the desktop's sound server, PulseAudio
// or PipeWire's pulse server, over the server's own socket. Nothing it does waits: the
// socket never blocks, and a pick only hands the server the word's samples. A word picked
// while it connects plays once its stream is open. Without a server, or once it has gone,
// hangs or floods the player, it plays nothing, and it connects again at the next pick.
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
    enum class State { Closed, Authorising, OpeningStream, Ready };

    void connectToServer();
    void disconnect();
    void start(std::span<const std::uint8_t> word);
    void send(const PulseProtocol::Bytes &bytes);
    void sendUnsent();
    void receive();
    void answer(const PulseProtocol::Message &message);
    std::uint32_t nextTag();

    State m_state = State::Closed;
    int m_socket = -1;
    // Made by open(), for each socket in turn.
    std::unique_ptr<QSocketNotifier> m_readable;
    std::unique_ptr<QSocketNotifier> m_writable;
    // Lets a connection go whose stream is not open in time: the server may never answer.
    std::unique_ptr<QTimer> m_opening;
    // The latest word picked while the stream opens: its samples, which are built into the
    // program.
    std::span<const std::uint8_t> m_waiting;
    ServerAllowance m_allowance;
    // What the socket had no room for yet, sent as soon as it has.
    PulseProtocol::Bytes m_unsent;
    PulseProtocol::Reader m_reader;
    std::uint32_t m_lastTag = 0;
    // The request whose answer moves the connection on.
    std::uint32_t m_awaited = 0;
    std::uint32_t m_stream = 0;
    // The request that the server answers once the last word has sounded, through whatever
    // delay the output has: the stream is corked then, so that the server may rest.
    std::optional<std::uint32_t> m_playedOut;
};
