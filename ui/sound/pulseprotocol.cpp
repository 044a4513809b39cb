// SPDX-License-Identifier: GPL-3.0-or-later
#include "pulseprotocol.h"

#include <algorithm>

namespace PulseProtocol {

namespace {

// Each frame starts with five big-endian numbers: the length of what follows, the stream
// the samples are for (or -1 for a message), a place in that stream and flags, both zero
// here, as the samples follow what the stream holds.
constexpr std::size_t headerSize = 20;
constexpr std::uint32_t messageChannel = 0xffffffff;
constexpr std::uint32_t noIndex = 0xffffffff;
// The server takes frames of up to 16 MiB, and PulseAudio's own clients send samples in
// frames of 64 KiB. Nothing the server answers the player comes near that.
constexpr std::size_t longestFrame = std::size_t(64) * 1024;
// A cookie of its own is asked for only where the server cannot see the user from the
// credentials that come with the connection; the player's session is always the user's.
constexpr std::size_t cookieSize = 256;
constexpr std::uint8_t signed16LittleEndian = 3;
constexpr std::uint8_t monoPosition = 0;
constexpr std::uint32_t fullVolume = 0x10000;

// An answer to a request, or one of the server's own messages to a playback stream.
bool couldCome(std::uint32_t command, std::uint32_t tag)
{
    if (tag != unasked)
        return command == Reply || command == Error;
    switch (command) {
    case SamplesRequest:
    case Overflow:
    case Underflow:
    case PlaybackStreamKilled:
    case PlaybackStreamSuspended:
    case PlaybackStreamMoved:
    case Started:
    case ClientEvent:
    case PlaybackStreamEvent:
    case PlaybackBufferAttrChanged:
        return true;
    default:
        return false;
    }
}

void putNumber(Bytes &bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(std::uint8_t(value >> shift));
}

std::uint32_t numberAt(const std::uint8_t *at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8
        | std::uint32_t(at[3]);
}

void putHeader(Bytes &bytes, std::size_t length, std::uint32_t channel)
{
    putNumber(bytes, std::uint32_t(length));
    putNumber(bytes, channel);
    putNumber(bytes, 0);
    putNumber(bytes, 0);
    putNumber(bytes, 0);
}

// A message as the protocol writes one: each value behind a letter that says its type.
class Outgoing
{
public:
    Outgoing(Command command, std::uint32_t tag) { number(command).number(tag); }

    Outgoing &number(std::uint32_t value)
    {
        m_body.push_back('L');
        putNumber(m_body, value);
        return *this;
    }
    Outgoing &flag(bool value)
    {
        m_body.push_back(value ? '1' : '0');
        return *this;
    }
    Outgoing &text(std::string_view value)
    {
        m_body.push_back('t');
        m_body.insert(m_body.end(), value.begin(), value.end());
        m_body.push_back(0);
        return *this;
    }
    Outgoing &noText()
    {
        m_body.push_back('N');
        return *this;
    }
    Outgoing &blob(std::span<const std::uint8_t> value)
    {
        m_body.push_back('x');
        putNumber(m_body, std::uint32_t(value.size()));
        m_body.insert(m_body.end(), value.begin(), value.end());
        return *this;
    }
    // The sample format and the channel map of one channel.
    Outgoing &monoFormat(std::uint32_t rate)
    {
        m_body.insert(m_body.end(), {'a', signed16LittleEndian, 1});
        putNumber(m_body, rate);
        m_body.insert(m_body.end(), {'m', 1, monoPosition});
        return *this;
    }
    Outgoing &monoVolume(std::uint32_t volume)
    {
        m_body.insert(m_body.end(), {'v', 1});
        putNumber(m_body, volume);
        return *this;
    }
    // Properties of text only, each kept with its closing zero as the server reads it.
    Outgoing &properties(std::initializer_list<std::pair<std::string_view, std::string_view>> list)
    {
        m_body.push_back('P');
        for (const auto &[key, value] : list) {
            text(key);
            Bytes withZero(value.begin(), value.end());
            withZero.push_back(0);
            number(std::uint32_t(withZero.size())).blob(withZero);
        }
        return noText();
    }

    Bytes frame() const
    {
        Bytes bytes;
        bytes.reserve(headerSize + m_body.size());
        putHeader(bytes, m_body.size(), messageChannel);
        bytes.insert(bytes.end(), m_body.begin(), m_body.end());
        return bytes;
    }

private:
    Bytes m_body;
};

} // namespace

Bytes authorise(std::uint32_t tag)
{
    const std::uint8_t cookie[cookieSize] = {};
    return Outgoing(Auth, tag).number(version).blob(cookie).frame();
}

Bytes nameClient(std::uint32_t tag, std::string_view name)
{
    return Outgoing(SetClientName, tag).properties({{"application.name", name}}).frame();
}

Bytes createPlaybackStream(std::uint32_t tag, std::string_view name, std::uint32_t rate,
                           std::uint32_t targetBytes)
{
    Outgoing message(CreatePlaybackStream, tag);
    // The format, the default sink, the longest buffer the server allows, corked.
    message.monoFormat(rate).number(noIndex).noText().number(noIndex).flag(true);
    // The buffer aimed at; the server's own start threshold and requests; no sync group;
    // a volume, which the server takes only when told to below.
    message.number(targetBytes).number(noIndex).number(noIndex).number(0).monoVolume(fullVolume);
    // No remapping, remixing or fixing of formats asked for, movable, at a fixed rate.
    for (int i = 0; i < 7; ++i)
        message.flag(false);
    // Not muted; the server's latency fitted to the buffer asked for; the stream's name.
    message.flag(false).flag(true).properties({{"media.name", name}});
    // The volume the server keeps for the stream; no early requests; mute left alone; the
    // sink kept awake while the stream plays, and the stream kept while the sink rests.
    for (int i = 0; i < 5; ++i)
        message.flag(false);
    return message.frame();
}

Bytes cork(std::uint32_t tag, std::uint32_t stream, bool corked)
{
    return Outgoing(CorkPlaybackStream, tag).number(stream).flag(corked).frame();
}

Bytes flush(std::uint32_t tag, std::uint32_t stream)
{
    return Outgoing(FlushPlaybackStream, tag).number(stream).frame();
}

Bytes trigger(std::uint32_t tag, std::uint32_t stream)
{
    return Outgoing(TriggerPlaybackStream, tag).number(stream).frame();
}

Bytes drain(std::uint32_t tag, std::uint32_t stream)
{
    return Outgoing(DrainPlaybackStream, tag).number(stream).frame();
}

Bytes samples(std::uint32_t stream, std::span<const std::uint8_t> data)
{
    Bytes bytes;
    bytes.reserve(data.size() + (data.size() / longestFrame + 1) * headerSize);
    for (std::size_t at = 0; at < data.size(); at += longestFrame) {
        const std::span<const std::uint8_t> part =
            data.subspan(at).first(std::min(longestFrame, data.size() - at));
        putHeader(bytes, part.size(), stream);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

// What was read goes first, so that no more than a frame's worth is ever kept.
void Reader::take(std::span<const std::uint8_t> data)
{
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(m_read));
    m_read = 0;
    m_pending.insert(m_pending.end(), data.begin(), data.end());
}

std::optional<Message> Reader::next()
{
    if (m_broken || m_pending.size() - m_read < headerSize)
        return {};
    const std::uint8_t *header = m_pending.data() + m_read;
    const std::size_t length = numberAt(header);
    m_broken = length > longestFrame;
    if (m_broken || m_pending.size() - m_read < headerSize + length)
        return {};
    const std::uint8_t *body = header + headerSize;
    m_read += headerSize + length;
    // A command and a tag, then the first number, if one follows.
    const auto numberFrom = [&](std::size_t offset) -> std::optional<std::uint32_t> {
        if (length < offset + 5 || body[offset] != 'L')
            return {};
        return numberAt(body + offset + 1);
    };
    const std::optional<std::uint32_t> command = numberFrom(0);
    const std::optional<std::uint32_t> tag = numberFrom(5);
    // Samples come only to streams that record, and the player has none.
    m_broken =
        numberAt(header + 4) != messageChannel || !command || !tag || !couldCome(*command, *tag);
    if (m_broken)
        return {};
    return Message {*command, *tag, numberFrom(10).value_or(0)};
}

} // namespace PulseProtocol
