#pragma once

#include "files/WriteFailure.h"

#include <QByteArray>

#include <sys/types.h>

// A new content written over a file's own bytes: the same file (its inode)
// keeps its owner, group, mode, access list, attributes and other names,
// whoever writes it. The save of a user who may not give a new file the
// old one's owner and group, or who may not make a file in its folder,
// writes so (FileReplacement).
//
// Before a byte of the file is touched, its previous content goes into a
// kept copy (KeptCopy): a new file beside it, or, where the folder takes no
// new file of the writer's, one in the writer's own state folder. The copy
// is locked by its writer from the moment it is made, so that nobody takes
// it for a leftover while the writer lives; it is open to exactly the users
// who may read the file (FilePermissions, as any copy of it; its writer's
// alone where that cannot be given), synced, named
// HiddenNames::keptPrefix() + six letters or digits (KeptCopy::statePrefix()
// in the state folder), and its folder synced. The blocks of the new content
// are then reserved where the file system allows, so that a full disk
// refuses before the file is touched, and a size limit has refused already
// (the staged content met it). The content is written from the start of the
// file, the file cut to its length and synced, and the kept copy removed.
//
// A failure after the first byte is written puts the previous content back
// from the kept copy. Only where that fails too does the kept copy stay,
// named by the failure: this process then goes on holding it, and the next
// write in place of that file in this run, while the file is still exactly
// as the failure left it, puts its content from that copy rather than keep
// a copy of the torn file, and removes it once the file is whole. A file
// written since by anyone (its size or times moved, or the kernel's watch
// saw a write) is no longer what the copy describes: the copy is let go
// where it is, and the write keeps a copy of what the file holds now. A
// writer killed half-way leaves the kept copy beside a file that may be
// neither old nor new; the kernel lets its lock go with the writer, and
// only a later good save removes it then (FileReplacement).
//
// A step of a kept copy in the state folder that fails (the folder cannot
// be made, opened or written, or has no path) fails with
// Step::StateFolder, naming that folder.
class InPlaceWrite
{
public:
    InPlaceWrite(int folderFd, const QByteArray &folder, const QByteArray &fileName);
    // Closes the file; a kept copy not held by now is removed.
    ~InPlaceWrite();
    InPlaceWrite(const InPlaceWrite &) = delete;
    InPlaceWrite &operator=(const InPlaceWrite &) = delete;

    // Opens the plain file of that name in the folder (a link there is
    // not followed) for reading and writing. False with *failure:
    // Step::ExistingFile (ENOENT: nothing there; EACCES: the writer may
    // not write it), or Step::ReadPrevious (EACCES) for a file the writer
    // may write but not read, whose previous content could not be kept.
    bool open(WriteFailure *failure);
    int descriptor() const { return m_fd; }
    // Writes the whole content of the file open at `content` over the file.
    // False with *failure: the file then holds its previous content, or
    // failure->keptCopy names the file that does; failure->touched once the
    // file was reserved or written.
    bool write(int content, WriteFailure *failure);
    // Hands the open file over: it is no longer closed here.
    int release();

private:
    bool keep(WriteFailure *failure);
    bool takeHeldCopy();
    bool makeKeptCopy(int *error);
    bool makeIn(int folderFd, const QByteArray &stagingPrefix, int *error);
    void giveKeptCopyItsReaders();
    // After a failure: the previous content back, or the kept copy held.
    void settle(WriteFailure *failure);
    void holdKeptCopy();
    // Removes the kept copy: the file holds a whole content again.
    void removeKeptCopy();
    void closeKeptCopy();
    QByteArray keptPath() const { return m_keptFolder + '/' + m_keptName; }

    // A descriptor of the folder of its own: the kept copy may be removed
    // once the save has let go of its own.
    int m_folderFd;
    int m_folderError;
    QByteArray m_folder;
    QByteArray m_fileName;
    int m_fd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    // The kept copy: open and locked, in its folder (the file's, or the
    // state folder), under the name it has (staged, then kept).
    int m_keptFd = -1;
    int m_keptFolderFd = -1;
    QByteArray m_keptFolder;
    QByteArray m_keptPrefix;
    QByteArray m_keptName;
    // The kept copy is made in the state folder, whose path this is.
    bool m_inState = false;
    QByteArray m_stateFolder;
    // Where the kept copy is the only whole previous content.
    bool m_keptNeeded = false;
};
