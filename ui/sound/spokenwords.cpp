// SPDX-License-Identifier: GPL-3.0-or-later
// Prints every English word of the word sets once, one a line, in the order the sets first
// name them: the words that the build has spoken for the program.
#include "wordsets.h"

#include <cstdio>
#include <set>
#include <string_view>

int main()
{
    std::set<std::string_view> printed;
    for (int set = 1; set <= SetCount; ++set) {
        for (const WordPair &pair : wordSet(set).pairs) {
            if (printed.insert(pair.english).second)
                std::printf("%.*s\n", int(pair.english.size()), pair.english.data());
        }
    }
    return 0;
}
