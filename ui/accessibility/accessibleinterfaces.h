// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader finds of the program: the program named by its Russian title, the
// windows as frames named by their titles, the word tiles as check boxes that can be
// pressed, the buttons by the names they are said by, the labels, and the result panel and
// the announcer as notifications, which are spoken when they appear. Places are as
// accessibleplace.h gives them. To be called once, after the application object is made.
void installAccessibleInterfaces();
