// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader finds of the program where Qt's own accessible interfaces do not say
// it: the windows as frames named by their titles, the word tiles as check boxes that can be
// pressed, and the result panel as a notification that is spoken when it appears. To be
// called once, after the application object is made.
void installAccessibleInterfaces();
