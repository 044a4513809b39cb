// SPDX-License-Identifier: GPL-3.0-or-later
#include "designedfont.h"

#include <QApplication>
#include <QFontDatabase>

#include <initializer_list>
#include <map>
#include <string>

namespace {

struct LookAlike
{
    const char *designed;
    std::initializer_list<const char *> standIns; // the first one installed is taken
};

// Debian ships Z003 three times: two Type 1 files, and OpenType (foundry "UKWN"), which
// FreeType opens several times faster; it is asked for by its foundry first. Qt honours a
// foundry only in a font's own family name, not in a substitution, hence this table.
const LookAlike lookAlikes[] = {
    {"Times New Roman", {"Liberation Serif"}},
    {"Monotype Corsiva", {"Z003 [UKWN]", "Z003"}},
};

QString findInstalledFamily(const char *designed)
{
    QString family = QString::fromLatin1(designed);
    if (QFontDatabase::hasFamily(family))
        return family;
    for (const LookAlike &entry : lookAlikes) {
        if (qstrcmp(entry.designed, designed) != 0)
            continue;
        for (const char *standIn : entry.standIns) {
            if (QFontDatabase::hasFamily(QString::fromLatin1(standIn)))
                return QString::fromLatin1(standIn);
        }
    }
    return family;
}

// Asking the font database costs a font-configuration look-up each time; the answer does
// not change while the program runs.
QString installedFamily(const char *designed)
{
    static std::map<std::string, QString> found;
    auto known = found.find(designed);
    if (known == found.end())
        known = found.emplace(designed, findInstalledFamily(designed)).first;
    return known->second;
}

} // namespace

QFont designedFont(const FontSpec &wanted)
{
    QFont font(installedFamily(wanted.family));
    font.setPointSizeF(wanted.points);
    font.setWeight(wanted.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(wanted.italic);
    return font;
}

void installDefaultFont()
{
    QApplication::setFont(designedFont({"Liberation Sans", 8.25, false, false}));
}
