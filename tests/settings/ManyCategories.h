#pragma once

#include "support/FileBytes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Preferences of many short categories, as a user or another tool may keep
// them: one value a line, no comments.
namespace manycategories {

// "c1" to "cN": 100,000 of them take 0.69 MB, a line each.
inline QStringList names(int count)
{
    QStringList names;
    names.reserve(count);
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("c") + QString::number(i);
    return names;
}

// The built-in preferences as the program writes them at its first quit,
// with those categories, each line without its comment.
inline QByteArray file(int count)
{
    const QByteArray builtIn = testfiles::readFile(QStringLiteral(TALLIVOR_SOURCE_DIR "/tests/settings/data/first-run/expected"));
    QList<QByteArray> lines = builtIn.split('\n');
    lines.removeLast(); // after the last LF
    // In place of the version, the count and the 11 built-in categories.
    QByteArray file = "500\n" + QByteArray::number(count) + '\n';
    for (const QString &name : names(count))
        file += name.toUtf8() + '\n';
    for (qsizetype i = 13; i < lines.size(); ++i)
        file += lines.at(i).left(lines.at(i).lastIndexOf('\t')) + '\n';
    return file;
}

} // namespace manycategories
