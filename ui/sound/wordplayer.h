// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string_view>

// What an exercise window asks to hear an English word: plays it at once, cutting short any
// word still sounding. Never waits, and says nothing where it cannot play.
class WordPlayer
{
public:
    virtual ~WordPlayer() = default;
    // How long the word will sound; zero where it will not be heard.
    virtual std::chrono::milliseconds play(std::string_view english) = 0;
};

// Plays nothing: the trainer made silent, as its tests and benchmarks make it.
class NoSound : public WordPlayer
{
public:
    std::chrono::milliseconds play(std::string_view) override { return {}; }
};
