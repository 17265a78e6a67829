#pragma once

#include <QByteArray>
#include <QString>

// The file that a write through a path replaces, its links followed as the
// kernel follows them.
namespace FollowedPath {

// The path made absolute by joining it to the working folder, its "." and
// ".." left to the kernel.
QByteArray absolute(const QString &path);

// The file that a write through `path` (absolute) replaces: each link
// followed to its target, by look-ups made again when a signal interrupts
// them (a FUSE or NFS mount does), so that a link is never taken for the
// file. A path that names nothing, or a link to nothing, gives the name
// where the file will be made. False, with *error, when a look-up fails:
// the file replaced is then unknown, and nothing is written.
bool replacedFile(const QByteArray &path, QByteArray *replaced, int *error);

} // namespace FollowedPath
