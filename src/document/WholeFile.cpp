/*
 * Reads the rest of an open file into one buffer, which grows only when the file proves longer
 * than its size said.
 */
#include "document/WholeFile.h"

#include "ledger/LargeVector.h"

#include <QFile>

#include <algorithm>

namespace WholeFile {

bool read(QFile &file, qint64 limit, QByteArray &bytes)
{
    constexpr qint64 kPiece = qint64(1) << 20;
    // One byte more than the size: reading it tells the end of the file.
    const qint64 expected = std::clamp<qint64>(file.size() - file.pos(), 0, limit) + 1;
    bytes.resize(qsizetype(expected));
    adviseLargePages(bytes.constData(), size_t(bytes.size()));
    qint64 done = 0;
    for (;;) {
        // A full buffer does not tell the end of the file: it grows by at most 1 MiB and reading
        // goes on, until limit + 1 bytes are in.
        if (done == bytes.size()) {
            if (done > limit)
                break;
            bytes.resize(qsizetype(std::min(done + kPiece, limit + 1)));
        }
        const qint64 got = file.read(bytes.data() + done, bytes.size() - done);
        if (got < 0 || file.error() != QFileDevice::NoError)
            return false;
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(qsizetype(done));
    return true;
}

} // namespace WholeFile
