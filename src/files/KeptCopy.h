#pragma once

#include <QByteArray>
#include <QStringList>

#include <sys/types.h>

// Where a write in place keeps the previous content of the file it writes
// (InPlaceWrite): beside the file, under HiddenNames::keptPrefix(); where
// the file's folder takes no new file of the writer's (a file shared alone,
// in a folder the writer may not write), in the writer's own state folder,
// under statePrefix(), which names that very file.
namespace KeptCopy {

// "$XDG_STATE_HOME/tallivor" when that variable is an absolute path, else
// "tallivor" in ~/.local/state. Neither is made here.
QByteArray stateFolder();
// The start of the names of the kept copies of the file of that name,
// device and inode in the state folder: NAME.DEVICE-INODE.tallivor-kept-,
// followed by six letters or digits; the name cut as hidden names are.
QByteArray statePrefix(const QByteArray &fileName, dev_t device, ino_t inode);

// The kept copies of the file at the path (links followed) that are there
// now, as whole paths: those beside it, then those of that very file in
// this user's state folder. None when nothing is at the path.
QStringList of(const QString &path);

// Removes this user's kept copies of the file of that name, device and
// inode from the state folder, as far as nobody holds them (a lock tried on
// each succeeds): once that file is whole again. The folder is not made.
void removeUnheld(const QByteArray &fileName, dev_t device, ino_t inode);

} // namespace KeptCopy
