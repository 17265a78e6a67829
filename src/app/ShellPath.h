#pragma once

#include <QString>

// The start-up music path is stored in the shell's notation, each unusual
// character behind a backslash ("My\ Song.mp3"); the preferences window
// writes it and the start-up reads it back, so both go through here.
namespace ShellPath {

QString escape(const QString &path);
QString unescape(const QString &text);

} // namespace ShellPath
