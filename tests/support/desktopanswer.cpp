// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopanswer.h"

#include <QProcess>

#include <gtest/gtest.h>

// Runs a desktop command and splits what it prints into words, which rectangleIn can then read as
// a rectangle. The command may carry arguments of its own: its first word is the program, and the
// rest go before the arguments given. A failure is recorded without ending the test, so the caller
// must cope with an empty list.
QStringList desktopAnswer(const QString &command, const QStringList &arguments,
                          qsizetype leastWords)
{
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty()) {
        ADD_FAILURE() << "no command to ask the desktop with";
        return {};
    }
    const QString program = words.takeFirst();
    QProcess process;
    process.start(program, words + arguments);
    // Also false where the program could not be started or still runs after five seconds.
    if (!process.waitForFinished(5000) || process.exitCode() != 0) {
        ADD_FAILURE() << command.toStdString() << " " << arguments.join(' ').toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    const QString answer = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    words = answer.split(' ');
    if (words.size() < leastWords) {
        ADD_FAILURE() << command.toStdString() << " answered \"" << answer.toStdString()
                      << "\", not " << leastWords << " words";
        return {};
    }
    return words;
}

QRect rectangleIn(const QStringList &words)
{
    // Words past the fourth are ignored, and one that is not a number counts as 0.
    if (words.size() < 4)
        return {};
    return {words[0].toInt(), words[1].toInt(), words[2].toInt(), words[3].toInt()};
}
