// SPDX-License-Identifier: GPL-3.0-or-later
#include "designedfont.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <cstdio>
#include <initializer_list>

namespace {

struct LookAlike
{
    const char *designed;
    std::initializer_list<const char *> standIns; // the first one installed is taken
    const char *package; // the Debian package of the stand-in, or of the font itself
};

// Debian ships Z003 three times: two Type 1 files, and OpenType (foundry "UKWN"), which
// FreeType opens several times faster; it is asked for by its foundry first. Qt honours a
// foundry only in a font's own family name, not in a substitution, hence this table. The
// default font is a Linux font, which needs no stand-in.
const LookAlike lookAlikes[] = {
    {defaultFont.family, {}, "fonts-liberation"},
    {"Times New Roman", {"Liberation Serif"}, "fonts-liberation"},
    {"Monotype Corsiva", {"Z003 [UKWN]", "Z003"}, "fonts-urw-base35"},
};

bool someMissing = false;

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

// The family installed for a designed font: the font itself, or its first stand-in that is;
// empty where there is neither.
QString installedFamily(const LookAlike &entry)
{
    if (QString family = QString::fromLatin1(entry.designed); isInstalled(family))
        return family;
    for (const char *standIn : entry.standIns) {
        if (isInstalled(QString::fromLatin1(standIn)))
            return QString::fromLatin1(standIn);
    }
    return {};
}

// "a, b and c"
QString listed(const QStringList &items)
{
    QStringList all = items;
    const QString last = all.size() > 1 ? all.takeLast() : QString();
    return all.join(QLatin1String(", ")) + (last.isEmpty() ? QString() : " and " + last);
}

// Once, the first time a font is found missing: one sentence naming every designed font
// that has neither itself nor a stand-in installed, and the packages that bring them.
void sayWhichFontsAreMissing()
{
    if (someMissing)
        return;
    someMissing = true;
    QStringList fonts, packages;
    for (const LookAlike &entry : lookAlikes) {
        if (!installedFamily(entry).isEmpty())
            continue;
        fonts << QString::fromLatin1(entry.standIns.size() ? *entry.standIns.begin()
                                                           : entry.designed)
                     .section(QLatin1String(" ["), 0, 0);
        if (!packages.contains(QLatin1String(entry.package)))
            packages << QLatin1String(entry.package);
    }
    std::fprintf(stderr,
                 "learn-english: %s %s not installed, and the captions are drawn in other "
                 "fonts, smaller where they would not fit: install %s.\n",
                 qPrintable((fonts.size() > 1 ? "the fonts " : "the font ") + listed(fonts)),
                 fonts.size() > 1 ? "are" : "is", qPrintable(listed(packages)));
}

QString installedFamily(const char *designed)
{
    for (const LookAlike &entry : lookAlikes) {
        if (qstrcmp(entry.designed, designed) != 0)
            continue;
        if (QString family = installedFamily(entry); !family.isEmpty())
            return family;
        sayWhichFontsAreMissing();
    }
    return QString::fromLatin1(designed);
}

} // namespace

bool designedFontMissing()
{
    return someMissing;
}

QFont designedFont(const FontSpec &wanted)
{
    QFont font(installedFamily(wanted.family));
    font.setPointSizeF(wanted.points);
    font.setWeight(wanted.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(wanted.italic);
    return font;
}
