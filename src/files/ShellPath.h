#pragma once

#include <QString>

// The start-up music's path is stored as a command shell reads it: every
// character to which a shell gives a meaning is preceded by a backslash
// ("/Music/My song (live).mp3" is stored as "/Music/My\ song\ \(live\).mp3").
// The preferences dialog writes this form and the start-up reads it back, so
// both go through these two functions.
namespace ShellPath {

QString escape(const QString &path);

// A backslash stands for the character after it; a backslash that ends the
// text stands for itself. Everything else is kept as it is.
QString unescape(const QString &text);

} // namespace ShellPath
