// SPDX-License-Identifier: GPL-3.0-or-later
// The words as the program plays them, built into it, against flite's own rendering of each
// with the same voice, made here: each word starts with its own first sound after a short
// lead-in of silence, and what goes before it is silence and noise, never the word's sound.
#include "wordsets.h"

#include <QByteArray>
#include <QProcess>
#include <QResource>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

constexpr std::size_t perMillisecond = 16;
// The loudest sample of flite's silence, in its pauses.
constexpr int noise = 12;
// -40 dBFS: from here on, a word sounds.
constexpr int loud = 328;
// The silence played before a word's first sound, and a few milliseconds more.
constexpr std::size_t leadIn = 5 * perMillisecond;
constexpr std::size_t slack = 3 * perMillisecond;
// Enough silence to be a pause, which no word's soft start holds.
constexpr std::size_t pauseLength = 10 * perMillisecond;

Samples fromBytes(const char *bytes, std::size_t size)
{
    Samples samples(size / 2);
    std::memcpy(samples.data(), bytes, samples.size() * 2);
    return samples;
}

// What the program plays for the word.
Samples built(const std::string &english)
{
    const QResource sound(QStringLiteral(":/words/") + QString::fromStdString(english));
    if (!sound.isValid() || sound.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return fromBytes(reinterpret_cast<const char *>(sound.data()), std::size_t(sound.size()));
}

// flite's own rendering of the word, as the build asks for it; the samples of its WAV file.
Samples rendered(const std::string &english, const QTemporaryDir &folder)
{
    const QString wav = folder.filePath(QStringLiteral("word.wav"));
    QProcess flite;
    flite.start(QStringLiteral(FLITE),
                {QStringLiteral("-voice"), QStringLiteral("rms"), QStringLiteral("-t"),
                 QString::fromStdString(english), QStringLiteral("-o"), wav});
    if (!flite.waitForFinished() || flite.exitCode() != 0)
        return {};
    QFile file(wav);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size;
        std::memcpy(&size, bytes.constData() + at + 4, 4);
        if (bytes.mid(at, 4) == "data")
            return fromBytes(bytes.constData() + at + 8,
                             std::min<std::size_t>(size, std::size_t(bytes.size() - at - 8)));
        at += 8 + qsizetype(size) + qsizetype(size & 1);
    }
    return {};
}

std::size_t firstAbove(const Samples &samples, std::size_t from, std::size_t to, int level)
{
    while (from < to && std::abs(samples[from]) <= level)
        ++from;
    return from;
}

// Whether the samples from `from` to `to` hold a pause.
bool holdsAPause(const Samples &samples, std::size_t from, std::size_t to)
{
    for (std::size_t quiet = 0; from < to; ++from) {
        quiet = std::abs(samples[from]) <= noise ? quiet + 1 : 0;
        if (quiet == pauseLength)
            return true;
    }
    return false;
}

double milliseconds(std::size_t samples)
{
    return double(samples) / perMillisecond;
}

} // namespace

TEST(BuiltWords, everyWordStartsWithItsOwnFirstSoundAfterAShortLeadInAndLosesNoneOfIt)
{
    Q_INIT_RESOURCE(words);
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::set<std::string> words;
    for (int set = 1; set <= SetCount; ++set) {
        for (const WordPair &pair : wordSet(set).pairs)
            words.emplace(pair.english);
    }

    for (const std::string &word : words) {
        const Samples played = built(word);
        const Samples whole = rendered(word, folder);
        ASSERT_FALSE(played.empty()) << word << " not built in";
        ASSERT_FALSE(whole.empty()) << "flite did not speak " << word;
        ASSERT_LE(played.size(), whole.size()) << word;

        // What is played is the end of flite's rendering, and what goes before it is quiet,
        // ending in a pause: the cut falls in a silence, not in the word's soft start.
        const std::size_t cut = whole.size() - played.size();
        EXPECT_TRUE(std::equal(played.begin(), played.end(), whole.begin() + std::ptrdiff_t(cut)))
            << word << " is not flite's own rendering";
        EXPECT_EQ(firstAbove(whole, 0, cut, loud), cut) << "a loud part of " << word << " is cut";
        EXPECT_EQ(firstAbove(whole, cut - std::min(cut, pauseLength), cut, noise), cut)
            << word << " is cut in its own sound, " << milliseconds(cut) << " ms in";

        // A short silence, then the word's first sound, which goes on unbroken into the
        // word's loud part.
        const std::size_t sound = firstAbove(played, 0, played.size(), noise);
        const std::size_t sounding = firstAbove(played, 0, played.size(), loud);
        EXPECT_LE(sound, leadIn + slack)
            << word << " is played after " << milliseconds(sound) << " ms of silence";
        EXPECT_FALSE(holdsAPause(played, sound, sounding))
            << word << " is played with a pause before it, loud only " << milliseconds(sounding)
            << " ms in";
    }
}
