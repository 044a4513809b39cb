// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Every button of a window is "Command<n>", numbered from 1. In an exercise window the word
// tile of pair k is the label "Label<k + 2>" and its translation button is "Command<k>". A
// tile and a button belong together only through these names, never through their captions.
std::string commandName(int number);
std::string tileName(int pairNumber);
std::string buttonName(int pairNumber);
