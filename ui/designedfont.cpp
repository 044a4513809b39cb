// SPDX-License-Identifier: GPL-3.0-or-later
#include "designedfont.h"

#include <QApplication>

QFont designedFont(const FontSpec &spec)
{
    QFont font(QString::fromLatin1(spec.family));
    font.setPointSizeF(spec.points);
    font.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(spec.italic);
    return font;
}

void installFontLookAlikes()
{
    // A substitute is used only where the named family is missing.
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Monotype Corsiva"), QStringLiteral("Z003"));
    QApplication::setFont(designedFont({"Liberation Sans", 8.25, false, false}));
}
