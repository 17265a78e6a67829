#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The paths of files as the kernel reads them. After a link, ".." leads to
// the parent of the link's target, not back to the folder the text names:
// with `link -> ../real/sub`, `link/../Acct.tvr` is `real/Acct.tvr`. So no
// ".." is ever taken out as text: the part of a path up to its last "." or
// ".." is resolved by the kernel (realpath), and what follows, which holds
// neither, keeps its spelling, links and all. A path without "." or ".."
// is the user's own spelling of it, kept as it was.
//
// A name is bytes to the kernel, and text (UTF-8) to the program: its
// windows, documents and preferences hold names as text. A name whose
// bytes are no UTF-8 cannot be held so: read as text, the byte 0xff would
// become U+FFFD, which written back names another file. Such a name is
// read here with each byte that is no UTF-8 kept apart, as a lone
// surrogate (U+DC80 to U+DCFF), so that it is told from every name of
// text, refused (isText()), and named as it is (toNative(), shown()).
namespace FilePath {

// The path from the working folder (when it is relative), spelled as
// clean() spells it. Without a working folder (it was removed) a relative
// path stays as it is.
QString absolute(const QString &path);

// An absolute path without "." or "..", and a "/" between two names: the
// file the path names now. Where the kernel cannot resolve the part it
// must (a folder on the way is missing or may not be searched, or the path
// ends in "/" after a file), the path stays as it is spelled: opening it
// says why. A relative path stays as it is.
QString clean(const QString &path);

// The folder of the file at that path (absolute()): its text before the
// last "/".
QString folderOf(const QString &path);
// The name in that folder, joined as text: a "." or ".." in the name is
// left to the kernel, and a name that begins with ":" stays a file's (to
// QDir it would be one of the program's own resources).
QString joined(const QString &folder, const QString &name);

// The working folder as the kernel names it (getcwd), read as fromNative()
// reads a name; empty when it has none (it was removed).
QString workingFolder();

// The folder that an environment variable names, its bytes read as
// fromNative() reads a name: empty when the variable is unset, empty or
// relative (a relative XDG folder is ignored, as if unset).
QString folderFromEnvironment(const char *variable);
// The user's home folder: $HOME when it is an absolute path, else the one
// the user database gives; empty when neither does.
QString homeFolder();
// A folder of the user's that the environment names (`variable`, as
// folderFromEnvironment() reads it), else `inHome` in the home folder;
// empty when neither is known.
QString userFolder(const char *variable, const QString &inHome);
// userFolder(), said once on standard error where it is not known (with
// `without`, what the program then does without), never guessed.
QString userFolderOrSaid(const char *variable, const QString &inHome, const char *without);

// A name as the kernel gives it (an argument, a link's target, a folder's
// entry) read as text: UTF-8, each byte that is not part of UTF-8 kept
// apart (U+DC00 + the byte).
QString fromNative(QByteArrayView bytes);
// The bytes of that name for the kernel: the bytes kept apart as they
// came, the rest in UTF-8.
QByteArray toNative(const QString &path);
// Whether the name is text, which the program can keep: it holds no byte
// kept apart.
bool isText(const QString &path);
// The name as a window shows it: its bytes read as Qt reads them, those
// that are no UTF-8 as U+FFFD, as dialogs show them.
QString shown(const QString &path);

// A name as a dialog shows it, which may stand for a name that is no
// UTF-8 (the dialog shows its bytes as U+FFFD, as shown() does): each part
// that holds U+FFFD, names no entry of its folder as text, and is there
// the shown form of an entry whose name is no UTF-8, is that entry's name,
// its bytes kept apart (so that isText() refuses it); of several such
// entries, the least in byte order. Any other path comes back as it is.
QString behindShown(const QString &path);

// Where the open file of that descriptor stands now, as the kernel keeps
// track of it (a renamed file at its new name); empty when it was removed
// or the kernel does not tell.
QString ofDescriptor(int fd);

} // namespace FilePath
