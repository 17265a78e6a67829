#pragma once

#include <QString>

#include <optional>

#include <sys/types.h>

// Which file a path names, and in which state: the device and inode say
// which file it is, the size and modification time (to the nanosecond)
// whether it was written since. Some file systems give a removed file's
// inode to the next one, and some programs write in place: the two halves
// together recognise the very file a window read.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;

    bool isKnown() const { return size >= 0; }
    // The same file, whatever became of its content.
    bool sameFile(const FileIdentity &other) const
    {
        return isKnown() && other.isKnown() && device == other.device && inode == other.inode;
    }
    bool operator==(const FileIdentity &other) const = default;

    // What the path names now, links followed (a save writes through a
    // link to its target). Empty when nothing is there; *error then holds
    // errno (ENOENT for a path that names nothing).
    static std::optional<FileIdentity> ofPath(const QString &path, int *error = nullptr);
    static std::optional<FileIdentity> ofDescriptor(int fd);
};

// A document held by the window that shows it: its file open (close on
// exec) and locked exclusively with flock, so that no other window and no
// other Tallivor takes it while this one lives; the kernel lets the lock go
// however the program ends. On a file system that cannot lock (no lock
// service, some FUSE or CIFS mounts) the file is held unlocked and
// lockProblem() says why. Moves, never copies; the file closes with it.
class FileHold
{
public:
    enum class Outcome {
        Held,          // open and locked (or open, where the file system cannot lock)
        HeldElsewhere, // another window or another program holds it: nothing is open
        Unreadable,    // no plain file to open there: nothing is open
    };

    FileHold() = default;
    ~FileHold() { release(); }
    FileHold(FileHold &&other) noexcept;
    FileHold &operator=(FileHold &&other) noexcept;
    FileHold(const FileHold &) = delete;
    FileHold &operator=(const FileHold &) = delete;

    // Opens the plain file at the path (links followed) read-only, or for
    // writing only where the file system grants an exclusive lock to a
    // writer alone (NFS), and locks it without waiting. Once locked, the
    // path must still name that file (a save may have replaced it
    // meanwhile): otherwise it starts again on what the path names now.
    // *error: when Unreadable, the errno that refused the file (ENOENT:
    // nothing at the path; EISDIR or EINVAL: no plain file).
    static Outcome take(const QString &path, FileHold &hold, int *error = nullptr);
    // Takes over a descriptor the caller opened and tried to lock:
    // lockError is 0 once locked, else the errno of the refusal (which
    // lockProblem() then says).
    static FileHold adopt(int fd, int lockError);

    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    bool isLocked() const { return m_locked; }
    // Why the file system refused the lock; empty when locked or closed.
    QString lockProblem() const { return m_lockProblem; }
    // The held file as it stands now (fstat); unknown when nothing is held.
    FileIdentity current() const;

    // Closes the file: the lock goes with it.
    void release();

    // Whether someone other than `own` holds the file the path names: a
    // lock tried on a descriptor of its own, without waiting. A file that
    // cannot be locked or opened counts as not held, as does one that is
    // `own`'s file.
    static bool isHeldElsewhere(const QString &path, const FileHold *own = nullptr);
    // An exclusive flock of the open file, without waiting: 0 once locked,
    // else errno (EWOULDBLOCK or EAGAIN: another holds it).
    static int lockWithoutWaiting(int fd);
    // Removes the plain file of that name in the open folder (links not
    // followed) when nobody holds it: true once removed. A file that cannot
    // be locked is left, since it cannot be told unheld.
    static bool removeIfUnheld(int folderFd, const char *name);

private:
    int m_fd = -1;
    bool m_locked = false;
    QString m_lockProblem;
};
