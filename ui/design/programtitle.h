// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The program's name, the title of each of its windows and its name to the desktop and the
// sound server.
inline constexpr std::string_view programTitle = "Изучи английский язык";
