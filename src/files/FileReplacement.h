#pragma once

#include "files/DescriptorDevice.h"
#include "files/FileHold.h"
#include "files/FilePermissions.h"
#include "files/FileWriter.h"
#include "files/WriteFailure.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// A new file that will replace the one at a path, written by its maker
// (the whole-file writer, a PDF printout) and then put into place.
//
// Links are followed (Links::Followed): the file replaced is the link's
// target, and the new file is made in the target's folder. The links are
// looked up by calls made again when a signal interrupts them, and a
// look-up that fails otherwise fails the write: a link is never taken for
// the file, nor a file for none. With
// Links::Replaced, a link at the path is itself what is replaced, and its
// target stays as it is. The new file is made unnamed where the file system
// allows (O_TMPFILE), else under a hidden name of its own (O_EXCL), open to
// its maker alone and locked at once, so that it is held from before it has
// a name until its holder lets it go.
//
// Whoever saves, every user and group may do with the file exactly what
// they could before. Where the maker may give the new file the old one's
// owner and group (the administrator; an owner who is a member of the
// group, as the kernel decides), it is given those, then the old access
// list (ACL), mode and extended attributes (FilePermissions); what the file
// system refuses of those is said on standard error once the file is in
// place, and never leaves the file open to more people. Committing then
// syncs it, gives it the hidden name HiddenNames::temporaryPrefix() + six
// letters or digits, checks what the path names against the target's rule, renames it
// over the target and syncs the folder. Once renamed, the write is done: a
// folder that cannot be synced then only costs a line on standard error,
// since the file at the path is the new one.
//
// Where the maker may not (a user the list lets write another's file, an
// owner outside the file's group), or where the folder takes no new file of
// the maker's (a file shared alone, in a folder its user may not write; the
// content is then staged in memory), the new file only stages the content:
// committing writes it over the old file in place (InPlaceWrite), which
// stays the same file with everything that says who may use it, after a
// kept copy of its previous content. The file is opened for writing and
// checked against the target's rule (TheFileRead: the very file the window
// read, unchanged; NotHeldElsewhere: locked by this write, a lock handed to
// the target's hold). A file the maker may not write so is not written, and
// the failure says why. A copy (openAsCopyOf) has no old file to write in
// place: it names its source's owner and group in its access list instead,
// and is refused where the file system takes no list.
//
// A failure or refusal removes the new file and leaves the old one byte for
// byte (but where a write in place cannot put back what it overwrote: the
// failure then names the kept copy, which holds it).
//
// A commit that wrote the file (renamed over it, or wrote it in place and
// synced it), and only then, removes the leftovers of saves of that same
// file that were killed half-way, as far as nobody holds them (a lock tried
// on them succeeds): the new files of the hidden names (HiddenNames); in a
// save by the file's owner, the kept copies that other users' writes in
// place left beside it; and the maker's own kept copies of that very file
// (its name, device and inode) in the maker's state folder (KeptCopy). A
// failed or refused commit removes none of them: one may hold the only
// whole content. No other file is ever removed.
class FileReplacement
{
public:
    enum class Links { Followed, Replaced };
    explicit FileReplacement(const QString &path, Links links = Links::Followed);
    // An uncommitted file is removed.
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Makes the new file; false when it cannot be made (failure()).
    bool open();
    // The same for a copy of the plain file open at `source`: the new file
    // takes the permissions of that file, not those of the one it replaces.
    bool openAsCopyOf(int source);
    // Where the maker writes: unbuffered, so that each failed write shows
    // at once in its result and in failed().
    QIODevice &device() { return m_device; }
    bool failed() const { return m_device.failure() != 0; }
    FileWriter::Outcome commit(const WriteTarget &target = WriteTarget());
    // Drops the new file; the old one stays as it was.
    void cancel();
    // Which step failed, and why; a write the maker did through device()
    // that failed counts as the step Write.
    WriteFailure failure() const;

    // Whether the commit will write the file in place (see above), once
    // open() decided it.
    bool writesInPlace() const { return m_inPlace; }

    // Gives the plain file at `existing` (links followed) a second name,
    // `path`, in place of whatever `path` named: the same file, so that it
    // costs no byte however large it is. A link at `path` is replaced, never
    // followed. Made under a hidden name, renamed over `path` and the folder
    // synced, as a write is; nothing to do where `path` already names that
    // file. Hidden names of earlier calls for `path` that nobody holds are
    // removed. True once in place; false with *failure, `path` then as it
    // was: Step::ReadPrevious for `existing` (ENOENT: nothing there, EINVAL:
    // no plain file), Step::KeepPrevious for `path` (EXDEV, EPERM, EMLINK or
    // EOPNOTSUPP where no second name can be made there; EISDIR for a
    // folder in its place).
    static bool linkInPlace(const QString &existing, const QString &path, WriteFailure *failure);

private:
    using Outcome = FileWriter::Outcome;
    bool fail(WriteFailure::Step step, int error);
    // open() and openAsCopyOf(); -1: the permissions of the file replaced.
    bool openLike(int source);
    bool openFolder();
    bool makeFile(const FilePermissions *permissions, bool replacing, int source);
    // The new file in the folder, unnamed or under a hidden name: false
    // with *error.
    bool makeInFolder(int mode, int *error);
    bool stageInMemory();
    bool syncContent();
    bool nameNewFile();
    Outcome checkTarget(const WriteTarget &target);
    Outcome checkTheFileRead(const WriteTarget &target, const QByteArray &targetPath);
    Outcome renameOver(const WriteTarget &target);
    Outcome replace(const WriteTarget &target);
    Outcome writeInPlace(const WriteTarget &target);
    // After a renaming: the new name made durable, or a line that says it
    // may not be.
    void syncFolder();
    void removeLeftovers();

    QString m_path;
    Links m_links = Links::Followed;
    QByteArray m_folder;   // the target's folder
    QByteArray m_fileName; // the target's name in it
    QByteArray m_temporaryName;
    int m_folderFd = -1;
    // The new file, open and locked (or open, where the file system cannot
    // lock) from the moment it is made.
    FileHold m_file;
    DescriptorDevice m_device;
    WriteFailure m_failure;
    // What the new file could not be given, said once it is in place.
    FilePermissions::Shortfall m_shortfall;
    // The new file stages the content of a write in place.
    bool m_inPlace = false;
    // The maker owns the file replaced: other users' kept copies of it go.
    bool m_makerOwnsFile = false;
    // The plain file replaced, as it was looked at (st_mode 0: none).
    struct stat m_replaced{};
    // Why the folder refused a new file, where the content is staged in
    // memory.
    int m_folderRefusal = 0;
};
