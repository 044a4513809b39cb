// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a spoken word, a WAV file of 16-bit mono samples at 16 kHz as flite writes it, into
// the raw samples that the program plays, its leading silence cut to a short lead-in.
//
//   trimlead WORD.wav WORD.pcm
//
// The silence ends at the first sample louder than the synthesiser's own noise in its pauses
// (up to about 12 here), far below the softest start of a word (an "s" or an "f"); 10 ms of
// what comes before it stay, so that no sound of the word is lost.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int sampleRate = 16000;
constexpr int threshold = 32;
constexpr std::size_t leadIn = sampleRate / 100;

[[noreturn]] void fail(const char *what, const char *file)
{
    std::fprintf(stderr, "trimlead: %s: %s\n", file, what);
    std::exit(1);
}

std::uint32_t little(const std::vector<char> &bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: trimlead WORD.wav WORD.pcm\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<char> wav((std::istreambuf_iterator<char>(in)), {});
    if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0
        || std::memcmp(wav.data() + 8, "WAVE", 4) != 0)
        fail("not a WAV file", argv[1]);

    // The chunks after the header: the format, then the samples.
    std::vector<std::int16_t> samples;
    bool formatSeen = false;
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        const std::uint32_t size = little(wav, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > wav.size())
            fail("chunk runs past the end", argv[1]);
        if (std::memcmp(wav.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (little(wav, body, 2) != 1 || little(wav, body + 2, 2) != 1
                || little(wav, body + 4, 4) != sampleRate || little(wav, body + 14, 2) != 16)
                fail("not 16-bit mono PCM at 16 kHz", argv[1]);
            formatSeen = true;
        } else if (std::memcmp(wav.data() + at, "data", 4) == 0 && formatSeen) {
            for (std::size_t i = body; i + 1 < body + size; i += 2)
                samples.push_back(std::int16_t(little(wav, i, 2)));
        }
        at = body + size + (size & 1);
    }
    if (samples.empty())
        fail("no samples", argv[1]);

    std::size_t start = 0;
    while (start < samples.size() && std::abs(samples[start]) <= threshold)
        ++start;
    start = start > leadIn ? start - leadIn : 0;

    std::ofstream out(argv[2], std::ios::binary);
    for (std::size_t i = start; i < samples.size(); ++i) {
        const std::uint16_t sample = std::uint16_t(samples[i]);
        out.put(char(sample & 0xFF));
        out.put(char(sample >> 8));
    }
    return out ? 0 : 1;
}
