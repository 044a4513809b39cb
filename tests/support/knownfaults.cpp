// SPDX-License-Identifier: GPL-3.0-or-later
#include "knownfaults.h"

#include "onwayland.h"

#include <QLibraryInfo>
#include <QVersionNumber>

namespace KnownFaults {

// Gives a reason only on Wayland with Qt 6.11 or later, judged by the library loaded at run time,
// whose version goes into the text.
std::string reshownWindowNeverBecomesActive()
{
    if (!onWayland() || QLibraryInfo::version() < QVersionNumber(6, 11))
        return {};
    return "Qt " + QLibraryInfo::version().toString().toStdString()
        + " on Wayland never makes a window active again once it has been hidden "
          "(tests/upstream/reshown_window.cpp)";
}

} // namespace KnownFaults
