#include "document/DocumentFileWriter.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

DocumentFileWriter *g_writer = nullptr;

QString systemError(const char *step)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
}

// A file system that cannot sync at all says EINVAL: there is nothing more
// to wait for there. Any other failure means the bytes may not be on disk.
bool syncFailed(int result)
{
    return result != 0 && errno != EINVAL;
}

int retryingSync(int (*sync)(int), int fd)
{
    int result = 0;
    do {
        result = sync(fd);
    } while (result != 0 && errno == EINTR);
    return result;
}

// The file that the temporary one replaces: QSaveFile writes through
// symbolic links to their target, so the folder to sync is the target's.
QString replacedFile(const QString &path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.absoluteFilePath();
}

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

bool AtomicFileWriter::fail(const QString &why)
{
    m_error = why;
    return false;
}

bool AtomicFileWriter::write(const QString &path, const QByteArray &bytes)
{
    m_error.clear();
    if (path.isEmpty())
        return fail(QStringLiteral("no file name"));
    QSaveFile file(path);
    // Never fall back to writing the file in place: a failure half-way would
    // leave the only copy cut short.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that each write reaches the system here and its failure
    // is seen here. Buffered, a small file is only written by the flush
    // inside commit(), which does not stop the renaming when that flush
    // fails (a full disk): an empty or cut-short file would replace the old.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(QStringLiteral("open: ") + file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = QStringLiteral("write: ") + file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    QString why;
    if (!commit(file, &why))
        return fail(why);
    return true;
}

bool AtomicFileWriter::commit(QSaveFile &file, QString *why)
{
    const auto failed = [&](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    // A write that failed earlier left its error on the file; the flush
    // writes what a buffered file still holds, whose failure commit() would
    // not stop at.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = QStringLiteral("write: ") + file.errorString();
        file.cancelWriting();
        return failed(reason);
    }
    // commit() syncs too, but goes on when the sync fails: sync first, here.
    if (syncFailed(retryingSync(::fdatasync, file.handle()))) {
        const QString reason = systemError("sync");
        file.cancelWriting();
        return failed(reason);
    }
    if (!file.commit())
        return failed(QStringLiteral("replace: ") + file.errorString());

    // The new name is only durable once the folder that holds it is synced.
    const QString folder = QFileInfo(replacedFile(file.fileName())).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return failed(systemError("open folder"));
    const bool folderFailed = syncFailed(retryingSync(::fsync, fd));
    const QString reason = folderFailed ? systemError("sync folder") : QString();
    ::close(fd);
    if (folderFailed)
        return failed(reason);
    return true;
}
