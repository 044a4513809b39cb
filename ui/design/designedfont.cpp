// SPDX-License-Identifier: GPL-3.0-or-later
#include "designedfont.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <initializer_list>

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

// Whether the font database lists the family. It is read once: the database is built anyway
// for the first caption drawn, and its list costs next to nothing, where
// QFontDatabase::hasFamily() runs the whole font configuration's substitution rules for
// every name it is asked about. A family that more than one foundry makes is listed once
// for each, as "Z003 [UKWN]"; a name without a foundry takes any of them.
bool isInstalled(const QString &family)
{
    static const QStringList installed = QFontDatabase::families();
    const QString anyFoundry = family + QStringLiteral(" [");
    for (const QString &listed : installed) {
        if (listed.compare(family, Qt::CaseInsensitive) == 0
            || listed.startsWith(anyFoundry, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString installedFamily(const char *designed)
{
    QString family = QString::fromLatin1(designed);
    if (isInstalled(family))
        return family;
    for (const LookAlike &entry : lookAlikes) {
        if (qstrcmp(entry.designed, designed) != 0)
            continue;
        for (const char *standIn : entry.standIns) {
            if (isInstalled(QString::fromLatin1(standIn)))
                return QString::fromLatin1(standIn);
        }
    }
    return family;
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
