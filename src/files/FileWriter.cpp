/*
 * Hands out the writer in use, the disk one unless another was set, and carries out a disk write
 * as open, write and commit on one FileReplacement, whose destructor removes the new file after an
 * early return.
 */
#include "files/FileWriter.h"

#include "files/FileReplacement.h"

namespace {

FileWriter *g_writer = nullptr;

} // namespace

FileWriter &FileWriter::instance()
{
    static DiskFileWriter disk;
    return g_writer ? *g_writer : disk;
}

void FileWriter::set(FileWriter *writer)
{
    g_writer = writer;
}

FileWriter::Outcome DiskFileWriter::write(const QString &path, const QByteArray &bytes, const WriteTarget &target)
{
    FileReplacement file(path);
    if (!file.open()) {
        m_failure = file.failure();
        return Outcome::Failed;
    }
    if (file.device().write(bytes) != bytes.size()) {
        m_failure = file.failure();
        return Outcome::Failed;
    }
    const Outcome outcome = file.commit(target);
    // A refusal is no failure: it clears an earlier write's error.
    m_failure = outcome == Outcome::Failed ? file.failure() : WriteFailure();
    return outcome;
}
