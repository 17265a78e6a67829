#pragma once

#include "document/FileHold.h"
#include "document/WriteFailure.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

// What a write may replace at its path, and what becomes of the new file.
struct WriteTarget
{
    enum class Rule {
        // Whatever the path names (the preferences).
        Anything,
        // Anything but a file that another window or another program holds
        // (Save As, an export): the file the user chose.
        NotHeldElsewhere,
        // Only the file `expected` names, unchanged since it was read or
        // written (same device, inode, size and modification time), or
        // nothing (a document removed while open is written again): the
        // save of a document into its own file.
        TheFileRead,
    };
    Rule rule = Rule::Anything;
    FileIdentity expected;
    // The writing window's own hold: its file is not another's.
    const FileHold *own = nullptr;
    // Receives the new file, still open and locked, once it has replaced
    // the old one (the write is then done, also when the folder could not
    // be synced afterwards). Closed when null.
    FileHold *hold = nullptr;
};

// Puts the bytes of a file the program keeps (an account document, an
// export, the preferences) into place, all or nothing: a write that cannot
// complete, or that its target's rule refuses, leaves the file as it was,
// byte for byte. Tests set a writer of their own to make writes fail.
class DocumentFileWriter
{
public:
    enum class Outcome {
        Written,
        Failed,         // the system refused a step (failure() says which)
        NotTheFileRead, // TheFileRead: the path names another file now
        ChangedSince,   // TheFileRead: the same file, written by someone since
        HeldElsewhere,  // NotHeldElsewhere: another window or program holds it
    };

    virtual ~DocumentFileWriter() = default;
    virtual Outcome write(const QString &path, const QByteArray &bytes, const WriteTarget &target) = 0;
    // A write of whatever the path names: true when the file now holds
    // exactly the bytes, on disk.
    bool write(const QString &path, const QByteArray &bytes)
    {
        return write(path, bytes, WriteTarget()) == Outcome::Written;
    }
    // Which step of the last write failed and the system's errno; nothing
    // when it did not fail or the writer cannot tell.
    virtual WriteFailure failure() const { return WriteFailure(); }

    static DocumentFileWriter &instance();
    // Replaces the writer for the rest of the run (not owned); nullptr
    // restores the one that writes files.
    static void set(DocumentFileWriter *writer);
};

// Writes straight to a descriptor, each write whole or failed: a write the
// system cuts short (a full disk, a size limit) is a failure, never a short
// count the writer could miss.
class DescriptorDevice : public QIODevice
{
public:
    bool openOn(int fd);
    bool isSequential() const override { return false; }
    bool seek(qint64 position) override;
    qint64 size() const override;
    // The first write that failed; 0 while none did.
    int failure() const { return m_failure; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    int m_fd = -1;
    int m_failure = 0;
};

// A new file that will replace the one at a path, written by its maker
// (the whole-file writer below, a PDF printout) and then put into place.
//
// Links are followed: the file replaced is the link's target, and the new
// file is made in the target's folder. It is made unnamed where the file
// system allows (O_TMPFILE), else under a hidden name of its own (O_EXCL),
// and locked at once, so that it is held from before it has a name until
// its holder lets it go. It takes the mode of the file it replaces, and its
// group where the user may give it that group (a document shared through
// its group stays writable by the group's other members). Committing syncs
// it, gives it the hidden name temporaryPrefix() + six letters or digits,
// checks what the path names against the target's rule, renames it over
// the target and syncs the folder. A failure or refusal removes the new
// file and leaves the old one byte for byte. Once renamed, the write is
// done: a folder that cannot be synced then only costs a line on standard
// error, since the file at the path is the new one.
//
// Each commit first removes the leftovers of saves of that same file that
// were killed half-way: files of the hidden names that nobody holds (a lock
// tried on them succeeds). No other file is ever removed.
class FileReplacement
{
public:
    explicit FileReplacement(const QString &path);
    // An uncommitted file is removed.
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Makes the new file; false when it cannot be made (failure()).
    bool open();
    // Where the maker writes: unbuffered, so that each failed write shows
    // at once in its result and in failed().
    QIODevice &device() { return m_device; }
    bool failed() const { return m_device.failure() != 0; }
    DocumentFileWriter::Outcome commit(const WriteTarget &target = WriteTarget());
    // Drops the new file; the old one stays as it was.
    void cancel();
    // Which step failed, and why; a write the maker did through device()
    // that failed counts as the step Write.
    WriteFailure failure() const;

    // The start of the hidden names of the new files for a file of that
    // name: "." + name + ".tallivor-", the name cut (at a character) so
    // that a whole hidden name stays within the 255 bytes a file name may
    // have. The names are "<prefix>" followed by six of [A-Za-z0-9].
    static QByteArray temporaryPrefix(const QByteArray &fileName);
    // Whether an entry of a folder is a new file of a save of fileName.
    static bool isTemporaryName(const QByteArray &entry, const QByteArray &fileName);

    // Gives the plain file at `existing` (links followed) a second name,
    // `path`, in place of whatever `path` named: the same file, so that it
    // costs no byte however large it is. Made under a hidden name, renamed
    // over `path` and the folder synced, as a write is. True once in
    // place; false with *failure (Step::KeepPrevious and the errno: EXDEV,
    // EPERM, EMLINK or EOPNOTSUPP where no second name can be made there),
    // `path` then as it was. Nothing at `existing`: ENOENT.
    static bool linkInPlace(const QString &existing, const QString &path, WriteFailure *failure);

private:
    using Outcome = DocumentFileWriter::Outcome;
    bool fail(WriteFailure::Step step, int error);
    bool openFolder();
    bool makeFile(const struct stat *existing);
    bool makeNamed(int mode);
    void takeOwnersOf(const struct stat &existing);
    bool syncContent();
    bool nameNewFile();
    Outcome checkTarget(const WriteTarget &target);
    Outcome checkTheFileRead(const WriteTarget &target, const QByteArray &targetPath);
    Outcome replace(const WriteTarget &target);
    // After a renaming: the new name made durable, or a line that says it
    // may not be.
    void syncFolder();
    void removeLeftovers();

    QString m_path;
    QByteArray m_folder;   // the target's folder
    QByteArray m_fileName; // the target's name in it
    QByteArray m_temporaryName;
    int m_folderFd = -1;
    // The new file, open and locked (or open, where the file system cannot
    // lock) from the moment it is made.
    FileHold m_file;
    DescriptorDevice m_device;
    WriteFailure m_failure;
};

// The writer of the program: each write through a FileReplacement.
class AtomicFileWriter : public DocumentFileWriter
{
public:
    using DocumentFileWriter::write;
    Outcome write(const QString &path, const QByteArray &bytes, const WriteTarget &target) override;
    WriteFailure failure() const override { return m_failure; }

private:
    WriteFailure m_failure;
};
