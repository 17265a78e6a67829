#pragma once

#include <QByteArray>

#include <functional>
#include <vector>

// The hidden names a save gives its own files in the folder of the file it
// writes, and the making of such files. A new file that will replace a file
// is "." + name + ".tallivor-" + six letters or digits until it is renamed
// over it; the kept copy of a file written in place is "." + name +
// ".tallivor-kept-" + six. The name is cut (at a character) so that a whole
// hidden name stays within the 255 bytes a file name may have. No kept
// copy's name is ever one of a new file's, so that the removal of a killed
// save's new files never takes a kept copy.
namespace HiddenNames {

// "." + name + ".tallivor-", cut as said.
QByteArray temporaryPrefix(const QByteArray &fileName);
// Whether an entry of a folder is a new file of a save of fileName.
bool isTemporaryName(const QByteArray &entry, const QByteArray &fileName);
// "." + name + ".tallivor-kept-", cut as said.
QByteArray keptPrefix(const QByteArray &fileName);
// Whether an entry of a folder is a kept copy of fileName.
bool isKeptName(const QByteArray &entry, const QByteArray &fileName);
// "." + name + mark, the name cut so that the prefix and six letters or
// digits stay within a file name's length.
QByteArray prefixOf(const QByteArray &fileName, const QByteArray &mark);
// The prefix followed by six letters or digits, drawn at random.
QByteArray drawn(const QByteArray &prefix);

// A new file open to its maker alone in the open folder, under a hidden
// name prefix + six letters or digits (created only if new, and still that
// name once locked): the descriptor, *name and *lockError (that of the
// lock tried), or -1 with *error.
int makeHidden(int folderFd, const QByteArray &prefix, int mode, QByteArray *name, int *lockError, int *error);
// Links the unnamed file open at fd into the folder under prefix + six
// letters or digits: false with *error.
bool linkUnnamed(int fd, int folderFd, const QByteArray &prefix, QByteArray *name, int *error);
// Renames `staged` in the open folder to prefix + six letters or digits, a
// name nothing else has (never replacing another file): false with *error.
bool renameUnique(int folderFd, const QByteArray &staged, const QByteArray &prefix, QByteArray *name, int *error);

// The names in the open folder for which `matches` holds; none when the
// folder cannot be listed.
std::vector<QByteArray> entries(int folderFd, const std::function<bool(const QByteArray &)> &matches);

} // namespace HiddenNames
