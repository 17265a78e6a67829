#include "app/ProgramRequest.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace {

// Starts every request, so that a stranger's bytes are never taken for one.
constexpr quint32 kRequest = 0x54564c31; // "TVL1"
// What QDataStream writes as the length of a null string.
constexpr quint32 kNullString = 0xffffffffU;

quint32 numberAt(const QByteArray &bytes, qsizetype offset)
{
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

} // namespace

namespace ProgramRequest {

QByteArray encode(const QStringList &documents)
{
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kRequest << documents;
    return request;
}

bool fits(qsizetype documents, qsizetype bytes)
{
    return documents <= kMostDocuments && bytes <= kMostBytes;
}

Decoded decode(const QByteArray &bytes, QStringList *documents)
{
    // Read by hand: QDataStream reserves room for as many paths as the
    // count says before it reads one.
    if (bytes.size() > kMostBytes)
        return Decoded::NotTaken;
    char header[4];
    qToBigEndian(kRequest, header);
    if (!bytes.startsWith(QByteArray::fromRawData(header, qMin<qsizetype>(bytes.size(), 4))))
        return Decoded::NotTaken;
    if (bytes.size() < 8)
        return Decoded::Incomplete;
    const quint32 count = numberAt(bytes, 4);
    if (count > quint32(kMostDocuments))
        return Decoded::NotTaken;
    QStringList read;
    qsizetype offset = 8;
    for (quint32 i = 0; i < count; ++i) {
        if (bytes.size() - offset < 4)
            return Decoded::Incomplete;
        const quint32 length = numberAt(bytes, offset);
        offset += 4;
        if (length == kNullString) {
            read.append(QString());
            continue;
        }
        if (length % 2 != 0 || length > quint32(kMostBytes))
            return Decoded::NotTaken;
        if (bytes.size() - offset < qsizetype(length))
            return Decoded::Incomplete;
        QString path(qsizetype(length / 2), Qt::Uninitialized);
        qFromBigEndian<char16_t>(bytes.constData() + offset, length / 2, path.data());
        read.append(path);
        offset += qsizetype(length);
    }
    // A launch sends its request alone, and waits.
    if (offset != bytes.size())
        return Decoded::NotTaken;
    *documents = read;
    return Decoded::Whole;
}

} // namespace ProgramRequest
