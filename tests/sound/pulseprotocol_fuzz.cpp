// SPDX-License-Identifier: GPL-3.0-or-later
// What the sound server sends the player, for libFuzzer (tools/fuzz.sh) and for the replay of
// the kept corpus: the input is the server's bytes, given to a reader at once, a byte at a
// time, and in pieces as long as the input's own bytes say, so that frames are cut anywhere;
// each way the reader must keep its promises, and all must read the same.
#include "pulseprotocol.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

using namespace PulseProtocol;

namespace {

constexpr std::size_t headerSize = 20;
constexpr std::size_t longestFrame = std::size_t(64) * 1024;
constexpr std::uint32_t messageChannel = 0xffffffff;

// Aborts, for libFuzzer to keep the input, and says which promise failed.
void check(bool holds, const char *promise)
{
    if (!holds) {
        std::fprintf(stderr, "The reader broke its promise: %s\n", promise);
        std::abort();
    }
}

std::uint32_t numberAt(const std::uint8_t *at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8
        | std::uint32_t(at[3]);
}

// Whether the first `end` bytes of the input end with a whole frame, of at most 64 KiB, on
// the channel of messages, whose body starts with the message's command and tag.
bool endsWithFrameOf(std::span<const std::uint8_t> input, std::size_t end, const Message &message)
{
    for (std::size_t start = 0; start + headerSize + 10 <= end; ++start) {
        const std::uint8_t *header = input.data() + start;
        const std::uint8_t *body = header + headerSize;
        const std::size_t length = end - start - headerSize;
        if (length <= longestFrame && numberAt(header) == length
            && numberAt(header + 4) == messageChannel && body[0] == 'L'
            && numberAt(body + 1) == message.command && body[5] == 'L'
            && numberAt(body + 6) == message.tag)
            return true;
    }
    return false;
}

struct Read
{
    std::vector<Message> messages;
    // How many bytes the reader had been given when each message came.
    std::vector<std::size_t> taken;
    bool broken = false;
};

// Gives a reader the input in pieces of pieceLength(0), pieceLength(1)... bytes, every piece
// after it has broken too, and takes every message it has after each.
template<typename PieceLength>
Read readInPieces(std::span<const std::uint8_t> input, PieceLength pieceLength)
{
    Reader reader;
    Read read;
    for (std::size_t at = 0, piece = 0; at < input.size(); ++piece) {
        const bool wasBroken = reader.broken();
        const std::size_t length = std::min(pieceLength(piece), input.size() - at);
        reader.take(input.subspan(at, length));
        at += length;
        check(!wasBroken || reader.broken(), "once broken, it stays broken");
        while (const std::optional<Message> message = reader.next()) {
            check(!wasBroken, "once broken, it gives no message, whatever more comes");
            check(!reader.broken(), "a message comes only from a reader that is not broken");
            read.messages.push_back(*message);
            read.taken.push_back(at);
        }
    }
    read.broken = reader.broken();
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    const Read atOnce = readInPieces(input, [size](std::size_t) { return size; });
    const Read byteByByte = readInPieces(input, [](std::size_t) { return std::size_t(1); });
    const Read inPieces = readInPieces(
        input, [input](std::size_t piece) { return std::size_t(1) + input[piece % input.size()]; });

    check(byteByByte.messages == atOnce.messages && byteByByte.broken == atOnce.broken,
          "the same messages read byte by byte as at once");
    check(inPieces.messages == atOnce.messages && inPieces.broken == atOnce.broken,
          "the same messages read in pieces as at once");
    // Given a byte at a time, a reader has each message as the last byte of its frame comes.
    for (std::size_t i = 0; i < byteByByte.messages.size(); ++i)
        check(endsWithFrameOf(input, byteByByte.taken[i], byteByByte.messages[i]),
              "a message comes when its whole frame has, and says what the frame says");
    // A reader that is not broken has gone through every frame whose header has come.
    for (std::size_t at = 0; !atOnce.broken && at + headerSize <= size;) {
        const std::size_t length = numberAt(data + at);
        check(length <= longestFrame, "a frame longer than 64 KiB breaks the reader");
        at += headerSize + length;
    }
    return 0;
}
