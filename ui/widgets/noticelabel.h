// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "boxlabel.h"

// A boxed label whose caption is news for the pupil, as the result is: a screen reader is
// told of it when it appears.
class NoticeLabel : public BoxLabel
{
    Q_OBJECT

public:
    using BoxLabel::BoxLabel;
};
