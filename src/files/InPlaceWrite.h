#pragma once

#include "files/WriteFailure.h"

#include <QByteArray>

// A new content written over a file's own bytes: the same file (its inode)
// keeps its owner, group, mode, access list, attributes and other names,
// whoever writes it. The save of a user who may not give a new file the
// old one's owner and group writes so (FileReplacement).
//
// Before a byte of the file is touched, its previous content goes into a
// kept copy: a new file of the same folder, its writer's alone (0600, so
// that nobody gains a right to the content), synced and named
// FileReplacement::keptPrefix() + six letters or digits, the folder synced.
// The blocks of the new content are then reserved where the file system
// allows, so that a full disk refuses before the file is touched, and a
// size limit has refused already (the staged content met it). The content
// is written from the start of the file, the file cut to its length and
// synced, and the kept copy removed. A failure after the first byte is
// written puts the previous content back from the kept copy; only where
// that fails too does the kept copy stay, named by the failure. A writer
// killed half-way leaves the kept copy beside a file that may be neither
// old nor new, and no later save removes it.
class InPlaceWrite
{
public:
    InPlaceWrite(int folderFd, const QByteArray &folder, const QByteArray &fileName);
    // Closes the file; a kept copy is removed unless it holds the only
    // whole previous content.
    ~InPlaceWrite();
    InPlaceWrite(const InPlaceWrite &) = delete;
    InPlaceWrite &operator=(const InPlaceWrite &) = delete;

    // Opens the plain file of that name in the folder (a link there is
    // not followed) for reading and writing: false with *error (ENOENT:
    // nothing there).
    bool open(int *error);
    int descriptor() const { return m_fd; }
    // Writes the whole content of the file open at `content` over the file.
    // False with *failure: the file then holds its previous content, or
    // failure->keptCopy names the file that does.
    bool write(int content, WriteFailure *failure);
    // Hands the open file over: it is no longer closed here.
    int release();

private:
    bool keep(WriteFailure *failure);
    bool nameKeptCopy(const QByteArray &staged, int *error);
    // Removes the kept copy: the file holds a whole content again.
    void removeKeptCopy();
    QByteArray keptPath() const { return m_folder + '/' + m_keptName; }

    // A descriptor of the folder of its own: the kept copy may be removed
    // once the save has let go of its own.
    int m_folderFd;
    int m_folderError;
    QByteArray m_folder;
    QByteArray m_fileName;
    int m_fd = -1;
    int m_keptFd = -1;
    QByteArray m_keptName;
    // Where the kept copy is the only whole previous content.
    bool m_keptNeeded = false;
};
