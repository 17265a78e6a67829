#pragma once

#include "files/FileHold.h"
#include "files/WriteFailure.h"

#include <QByteArray>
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
class FileWriter
{
public:
    enum class Outcome {
        Written,
        Failed,         // the system refused a step (failure() says which)
        NotTheFileRead, // TheFileRead: the path names another file now
        ChangedSince,   // TheFileRead: the same file, written by someone since
        HeldElsewhere,  // NotHeldElsewhere: another window or program holds it
    };

    virtual ~FileWriter() = default;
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

    static FileWriter &instance();
    // Replaces the writer for the rest of the run (not owned); nullptr
    // restores the one that writes files.
    static void set(FileWriter *writer);
};

// The writer of the program, on disk: each write through a FileReplacement,
// a whole file at a time, either as a new file renamed over the old one or
// over the old one in place, after a kept copy of it.
class DiskFileWriter : public FileWriter
{
public:
    using FileWriter::write;
    Outcome write(const QString &path, const QByteArray &bytes, const WriteTarget &target) override;
    WriteFailure failure() const override { return m_failure; }

private:
    WriteFailure m_failure;
};
