// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a spoken word, a WAV file of 16-bit mono samples at 16 kHz as flite writes it, into
// the raw samples that the program plays, its leading silence cut to a short lead-in.
//
//   trimlead WORD.wav WORD.pcm
//
// The word starts where its sound does: at its first sample louder than -40 dBFS, reached
// back over the soft sound that leads up to it (an "h", an "s", the breath after a "p") as
// far as 10 ms of silence, where nothing is louder than the synthesiser's own noise in its
// pauses (up to about 12 here). Before a word that starts with a vowel, flite puts a faint
// blip (up to -49 dBFS) a tenth of a second of silence ahead of it: the silence ends the
// reach back, and the blip goes with it. 5 ms of the silence stay before the word's first
// sound, which the sound server's own delay then adds to.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int sampleRate = 16000;
constexpr int loud = 328;
constexpr int noise = 12;
constexpr std::size_t silence = sampleRate / 100;
constexpr std::size_t leadIn = sampleRate / 200;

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
    while (start < samples.size() && std::abs(samples[start]) <= loud)
        ++start;
    if (start == samples.size())
        fail("nothing louder than -40 dBFS", argv[1]);
    for (std::size_t i = start, quiet = 0; i > 0 && quiet < silence; --i) {
        if (std::abs(samples[i - 1]) > noise) {
            start = i - 1;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    start = start > leadIn ? start - leadIn : 0;

    std::ofstream out(argv[2], std::ios::binary);
    for (std::size_t i = start; i < samples.size(); ++i) {
        const std::uint16_t sample = std::uint16_t(samples[i]);
        out.put(char(sample & 0xFF));
        out.put(char(sample >> 8));
    }
    return out ? 0 : 1;
}
