// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// In an exercise window the word tile of pair k is the label "Label<k + 2>" and its
// translation button is "Command<k>". A tile and a button belong together only through
// these names, never through their captions.
std::string tileName(int pairNumber);
std::string buttonName(int pairNumber);

// The pair whose tile, or whose button, carries this name; nothing for any other name.
std::optional<int> pairOfTile(std::string_view name);
std::optional<int> pairOfButton(std::string_view name);
