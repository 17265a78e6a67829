#include "document/DocumentFileWriter.h"

#include <QSaveFile>

namespace {

DocumentFileWriter *g_writer = nullptr;

} // namespace

DocumentFileWriter &DocumentFileWriter::instance()
{
    static AtomicFileWriter atomic;
    return g_writer ? *g_writer : atomic;
}

void DocumentFileWriter::set(DocumentFileWriter *writer)
{
    g_writer = writer;
}

bool AtomicFileWriter::write(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    // Never fall back to writing the file in place: a failure half-way would
    // leave the only copy cut short.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
