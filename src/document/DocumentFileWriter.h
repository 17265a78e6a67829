#pragma once

#include <QByteArray>
#include <QString>

// Puts the bytes of a document into a file, all or nothing: a write that
// cannot complete leaves the file as it was. Tests set a writer of their own
// to make writes fail.
class DocumentFileWriter
{
public:
    virtual ~DocumentFileWriter() = default;
    // True when the file now holds exactly the bytes.
    virtual bool write(const QString &path, const QByteArray &bytes) = 0;

    static DocumentFileWriter &instance();
    // Replaces the writer for the rest of the run (not owned); nullptr
    // restores the one that writes files.
    static void set(DocumentFileWriter *writer);
};

// Writes through a temporary file beside the target that replaces it only
// once every byte is on disk.
class AtomicFileWriter : public DocumentFileWriter
{
public:
    bool write(const QString &path, const QByteArray &bytes) override;
};
