// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The few messages of PulseAudio's native protocol that the player sends and reads, which
// PipeWire's pulse server answers too: a connection that asks for its place by the
// credentials of the user's own session, names itself, and plays one stream of 16-bit mono
// samples through the default sink.
namespace PulseProtocol {

using Bytes = std::vector<std::uint8_t>;

// The oldest protocol that carries what the player sends. Every server of a supported
// system speaks a newer one and answers this one as it is.
constexpr std::uint32_t version = 15;

enum Command : std::uint32_t {
    Error = 0,
    Reply = 2,
    CreatePlaybackStream = 3,
    Auth = 8,
    SetClientName = 9,
    DrainPlaybackStream = 12,
    CorkPlaybackStream = 41,
    FlushPlaybackStream = 42,
    TriggerPlaybackStream = 43,
    // The server's own messages that a client with one playback stream gets, unasked.
    SamplesRequest = 61,
    Overflow = 62,
    Underflow = 63,
    PlaybackStreamKilled = 64,
    PlaybackStreamSuspended = 76,
    PlaybackStreamMoved = 78,
    Started = 86,
    ClientEvent = 91,
    PlaybackStreamEvent = 92,
    PlaybackBufferAttrChanged = 94,
};

// The tag of the server's own messages, which answer no request.
constexpr std::uint32_t unasked = 0xffffffff;

Bytes authorise(std::uint32_t tag);
Bytes nameClient(std::uint32_t tag, std::string_view name);
// Corked, on the default sink, buffering ahead no more than targetBytes.
Bytes createPlaybackStream(std::uint32_t tag, std::string_view name, std::uint32_t rate,
                           std::uint32_t targetBytes);
Bytes cork(std::uint32_t tag, std::uint32_t stream, bool corked);
Bytes flush(std::uint32_t tag, std::uint32_t stream);
Bytes trigger(std::uint32_t tag, std::uint32_t stream);
// Answered once the stream has played all it holds.
Bytes drain(std::uint32_t tag, std::uint32_t stream);
// The samples for a stream, after what it holds.
Bytes samples(std::uint32_t stream, std::span<const std::uint8_t> data);

// A message from the server: its command, the tag of the request it answers (or -1), and
// the first number it carries, where it has one: the server's protocol version in the
// answer to authorise, the stream in the answer to createPlaybackStream, the error's code.
struct Message
{
    std::uint32_t command;
    std::uint32_t tag;
    std::uint32_t first;

    bool operator==(const Message &) const = default;
};

// Takes what the server sends in pieces as they come, and gives its messages one by one.
class Reader
{
public:
    void take(std::span<const std::uint8_t> data);
    // The next whole message, once it has come.
    std::optional<Message> next();
    // The server sent what no answer to the player can be: a frame longer than any answer,
    // a message without its command and tag, one that neither answers a request nor is a
    // message a playback stream gets, or samples, which only a recording stream gets. The
    // connection is of no more use.
    bool broken() const { return m_broken; }

private:
    Bytes m_pending;
    std::size_t m_read = 0;
    bool m_broken = false;
};

} // namespace PulseProtocol
