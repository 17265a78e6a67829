#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Puts the bytes of a file the program keeps (an account document, an
// export, the preferences) into place, all or nothing: a write that cannot
// complete leaves the file as it was, byte for byte. Tests set a writer of
// their own to make writes fail.
class DocumentFileWriter
{
public:
    virtual ~DocumentFileWriter() = default;
    // True when the file now holds exactly the bytes, on disk.
    virtual bool write(const QString &path, const QByteArray &bytes) = 0;
    // Why the last write failed, for a line of diagnostics; empty when it
    // did not fail or the writer cannot tell.
    virtual QString errorString() const { return QString(); }

    static DocumentFileWriter &instance();
    // Replaces the writer for the rest of the run (not owned); nullptr
    // restores the one that writes files.
    static void set(DocumentFileWriter *writer);
};

// Writes through a temporary file beside the target, which replaces it only
// once every byte is written and synced to the disk; the folder is synced
// after the replacement, so that a power cut cannot bring the old file back
// after a save reported as done. Every step is checked: a write, the flush
// or the sync that fails cancels the save, and the temporary file goes.
class AtomicFileWriter : public DocumentFileWriter
{
public:
    bool write(const QString &path, const QByteArray &bytes) override;
    QString errorString() const override { return m_error; }

    // Completes a file that its maker wrote through that save file (opened
    // without falling back to writing in place) with the same checks: the
    // bytes still buffered are written and synced, then the file replaces
    // its target and the folder is synced. False, the temporary file gone
    // and the target untouched, when a step failed; why says which.
    static bool commit(QSaveFile &file, QString *why = nullptr);

private:
    bool fail(const QString &why);

    QString m_error;
};
