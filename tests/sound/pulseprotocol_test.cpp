// SPDX-License-Identifier: GPL-3.0-or-later
// What the player reads from the sound server, however the socket cuts it, and what it
// does with frames that no server answering it would send.
#include "pulseprotocol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace PulseProtocol;

namespace {

using Frame = std::vector<std::uint8_t>;

void putNumber(Frame &frame, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        frame.push_back(std::uint8_t(value >> shift));
}

// A frame as the server sends it: the length of the body, the channel (-1 for a message),
// a place and flags, then the body.
Frame frame(const Frame &body, std::uint32_t channel = 0xffffffff)
{
    Frame bytes;
    putNumber(bytes, std::uint32_t(body.size()));
    putNumber(bytes, channel);
    putNumber(bytes, 0);
    putNumber(bytes, 0);
    putNumber(bytes, 0);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// A message's body: each number behind its type letter.
Frame numbers(std::initializer_list<std::uint32_t> values)
{
    Frame body;
    for (const std::uint32_t value : values) {
        body.push_back('L');
        putNumber(body, value);
    }
    return body;
}

Frame joined(std::initializer_list<Frame> frames)
{
    Frame bytes;
    for (const Frame &part : frames)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

std::vector<Message> readAll(Reader &reader)
{
    std::vector<Message> messages;
    while (const std::optional<Message> message = reader.next())
        messages.push_back(*message);
    return messages;
}

} // namespace

// The answer to the authorisation, the stream's answer with more after its first number,
// an error, and messages of the server's own, one with a number, one with none: each read
// whole, in order, whether they come at once or a byte at a time.
TEST(PulseProtocolReader, readsEachMessageWholeHoweverTheBytesCome)
{
    const Frame bytes =
        joined({frame(numbers({Reply, 1, 0x80000023})), frame(numbers({Reply, 3, 7, 12, 1600})),
                frame(numbers({SamplesRequest, unasked, 7, 1600})), frame(numbers({Error, 4, 25})),
                frame(numbers({86, unasked}))});
    const std::vector<Message> expected = {{Reply, 1, 0x80000023},
                                           {Reply, 3, 7},
                                           {SamplesRequest, unasked, 7},
                                           {Error, 4, 25},
                                           {86, unasked, 0}};

    Reader atOnce;
    atOnce.take(bytes);
    EXPECT_EQ(readAll(atOnce), expected);

    Reader byteByByte;
    std::vector<Message> read;
    for (const std::uint8_t byte : bytes) {
        byteByByte.take({&byte, 1});
        const std::vector<Message> now = readAll(byteByByte);
        read.insert(read.end(), now.begin(), now.end());
    }
    EXPECT_EQ(read, expected);
    EXPECT_FALSE(byteByByte.broken());
}

// No answer to the player is longer than 64 KiB, every message starts with its command
// and tag, an answer is a reply or an error, the server's own messages are those a playback
// stream gets, and samples come only to a stream that records, which the player has not: a
// server that sends otherwise is not listened to any more, and what it sent is not kept.
TEST(PulseProtocolReader, breaksOnAFrameNoAnswerCanBe)
{
    struct Case
    {
        const char *what;
        Frame bytes;
    };
    Frame tooLong;
    putNumber(tooLong, 64 * 1024 + 1);
    putNumber(tooLong, 0xffffffff);
    tooLong.resize(20);
    const Case cases[] = {
        {"longer than any answer", tooLong},
        {"no tag", frame(numbers({Reply}))},
        {"a command not marked a number", frame({'N', 0, 0, 0, 2, 'L', 0, 0, 0, 1})},
        {"empty", frame({})},
        {"samples, on the player's stream", frame(Frame(300, 0x55), 7)},
        {"samples, on the first stream", frame(Frame(4, 0x55), 0)},
        {"a command of the player's as an answer", frame(numbers({CreatePlaybackStream, 2}))},
        {"a message of the server's own that no playback stream gets",
         frame(numbers({CreatePlaybackStream, unasked}))},
        {"a command the protocol does not have", frame(numbers({200, unasked}))},
        {"an event of a subscription, which the player never asks for",
         frame(numbers({66, unasked}))},
    };
    for (const Case &c : cases) {
        Reader reader;
        reader.take(joined({frame(numbers({Reply, 1, 35})), c.bytes, frame(numbers({Reply, 2}))}));
        const std::vector<Message> read = readAll(reader);
        EXPECT_EQ(read, (std::vector<Message> {{Reply, 1, 35}})) << c.what;
        EXPECT_TRUE(reader.broken()) << c.what;
    }
}

// Samples go in frames of at most 64 KiB on the stream's channel, all of them and in order.
TEST(PulseProtocolSamples, goInFramesOfAtMost64KiB)
{
    for (const std::size_t size : {std::size_t(2), std::size_t(64 * 1024),
                                   std::size_t(64 * 1024 + 2), std::size_t(3 * 64 * 1024 - 2)}) {
        Frame data(size);
        for (std::size_t i = 0; i < size; ++i)
            data[i] = std::uint8_t(i * 7);
        const Bytes bytes = samples(5, data);

        Frame carried;
        std::size_t at = 0;
        while (at < bytes.size()) {
            ASSERT_GE(bytes.size() - at, 20U);
            const std::uint32_t length = std::uint32_t(bytes[at]) << 24 | bytes[at + 1] << 16
                | bytes[at + 2] << 8 | bytes[at + 3];
            EXPECT_LE(length, 64U * 1024) << size;
            // The stream's channel, no place of its own and no flags.
            const Frame rest(bytes.begin() + std::ptrdiff_t(at + 4),
                             bytes.begin() + std::ptrdiff_t(at + 20));
            const Frame header = frame({}, 5);
            EXPECT_EQ(rest, Frame(header.begin() + 4, header.end())) << size;
            carried.insert(carried.end(), bytes.begin() + std::ptrdiff_t(at + 20),
                           bytes.begin() + std::ptrdiff_t(at + 20 + length));
            at += 20 + length;
        }
        EXPECT_EQ(carried, data) << size;
    }
}
