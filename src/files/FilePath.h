#pragma once

#include <QString>

// The paths of files as the kernel reads them. After a link, ".." leads to
// the parent of the link's target, not back to the folder the text names:
// with `link -> ../real/sub`, `link/../Acct.tvr` is `real/Acct.tvr`. So no
// ".." is ever taken out as text: the part of a path up to its last "." or
// ".." is resolved by the kernel (realpath), and what follows, which holds
// neither, keeps its spelling, links and all. A path without "." or ".."
// is the user's own spelling of it, kept as it was.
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

} // namespace FilePath
