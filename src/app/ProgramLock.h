#pragma once

#include <QLockFile>
#include <QString>

#include <ctime>
#include <sys/types.h>

// The lock that makes one run of the user the program. It lives in a folder
// of the user's own (no other user can make it or write into it), so every
// run of the user finds the same lock whatever its session folders hold.
//
// Whether the lock is held is asked of the kernel, never read from the file:
// the program that holds it keeps an flock on it for as long as it runs, and
// the kernel drops that flock when the program dies however it dies. What
// the file holds (a process id, nothing yet, anything else) decides nothing.
class ProgramLock
{
public:
    // Two probes that find the lock unheld this far apart, on the same file,
    // make it stale: a run that has just created its lock takes its flock
    // a moment later, never this much later.
    static constexpr qint64 kStaleAfterMs = 500;

    // $XDG_CACHE_HOME/tallivor when that variable names an absolute folder,
    // else ~/.cache/tallivor (~ from $HOME, else from the user database).
    // Empty when no home folder is known.
    static QString defaultFolder();
    // Creates the folder when it is missing (mode 700, and its missing
    // parents too) and makes sure that it is a real folder of this user that
    // no one else may enter: a folder of this user that others may enter is
    // closed (mode 700); a link, a file or another user's folder is refused.
    // False with why (an English text naming the folder) when it cannot serve.
    static bool preparePrivateFolder(const QString &folder, QString *why);

    explicit ProgramLock(const QString &folder);
    // Gives the lock up when this run holds it.
    ~ProgramLock();
    ProgramLock(const ProgramLock &) = delete;
    ProgramLock &operator=(const ProgramLock &) = delete;

    QString folder() const { return m_folder; }
    QString path() const;
    // QLockFile's guard, taken by whoever removes a stale lock.
    QString guardPath() const;

    enum class Attempt {
        Taken,      // this run holds the lock now
        Held,       // a live process holds it
        Unheld,     // it exists but no one holds it: a starting run is about
                    // to, or it is stale (removed once that is sure); try again shortly
        Obstructed, // something that is not a lock file is in its place (why())
        Failed,     // the lock cannot be made here (why())
    };
    // One try at taking the lock. nowMs is a monotonic time in milliseconds:
    // staleness is confirmed by two probes at least kStaleAfterMs apart.
    Attempt attempt(qint64 nowMs);
    // What went wrong in the last Obstructed or Failed attempt.
    QString why() const { return m_why; }
    bool isTaken() const { return m_lock.isLocked(); }
    // The process id written in the lock file; 0 when it names none (yet).
    qint64 holder() const;
    // Removes the lock file when this run holds it.
    void release();

private:
    // Which file a probe found: inode numbers come back at once on some file
    // systems, the change time of a file made anew does not.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        timespec changed = {};
        static Identity of(const struct stat &status);
        bool operator==(const Identity &other) const;
    };
    enum class Probe { Unheld, Held, Gone, Obstructed, Failed };

    Attempt fail(Attempt attempt, const QString &why);
    // Whether anything but a plain file stands at the path (why() says what).
    bool obstructed(const QString &path);
    Probe probe(Identity *found);
    // Removes the lock file found stale, under QLockFile's guard, once it is
    // sure that the path still names that file and that no one holds it.
    void removeStale(const Identity &stale);
    // QLockFile may have lost its flock to a probe of another run at the
    // very moment it took it: make sure this run holds it.
    void holdKernelLock();

    QString m_folder;
    QLockFile m_lock;
    QString m_why;
    // The file found unheld, and since when.
    bool m_unheldSeen = false;
    Identity m_unheld;
    qint64 m_unheldSinceMs = 0;
    // Our own descriptor holding the flock, when QLockFile's does not.
    int m_kernelLock = -1;
};
