/*
 * Writes a launch's documents as one block of bytes and reads such a block back from pieces cut
 * anywhere. The reading is a state machine: feed() gives the piece to the current step, which
 * gathers its bytes in m_pending; the matching read method then interprets them, empties m_pending
 * and picks the next step. A count of zero or the last path leads to Whole, while a refusal is
 * final and drops the paths read so far.
 */
#include "launch/ProgramRequest.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace {

// Starts every request, so that a stranger's bytes are never taken for one.
constexpr quint32 kRequest = 0x54564c31; // "TVL1"
constexpr char kHeader[] = {'T', 'V', 'L', '1'};
// What QDataStream writes as the length of a null string.
constexpr quint32 kNullString = 0xffffffffU;

quint32 numberIn(const QByteArray &bytes)
{
    // Reads four bytes without a check, so gather() must have collected them first.
    return qFromBigEndian<quint32>(bytes.constData());
}

} // namespace

namespace ProgramRequest {

QByteArray encode(const QStringList &documents)
{
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    // Pins the layout whichever Qt 6 builds the program; the stream's default byte order is the
    // big-endian one the decoder expects. The single document "/a" gives 4 + 4 + 4 + 4 = 16 bytes.
    out.setVersion(QDataStream::Qt_6_4);
    out << kRequest << documents;
    return request;
}

bool fits(qsizetype documents, qsizetype bytes)
{
    return documents <= kMostDocuments && bytes <= kMostBytes;
}

Decoded Decoder::feed(QByteArrayView piece)
{
    if (piece.isEmpty() || m_step == Step::NotTaken)
        return decoded();
    m_received += piece.size();
    // Counted before any of the piece is stored, so that what the decoder keeps stays bounded.
    if (m_received > kMostBytes)
        m_step = Step::NotTaken;
    while (!piece.isEmpty() && m_step != Step::NotTaken) {
        switch (m_step) {
        case Step::Header:
            readHeader(piece);
            break;
        case Step::Count:
            if (gather(piece, 4))
                readCount();
            break;
        case Step::Length:
            if (gather(piece, 4))
                readLength();
            break;
        case Step::Path:
            if (gather(piece, qsizetype(m_length)))
                readPath();
            break;
        case Step::Whole:
            // Bytes left over: not a request of this version.
        case Step::NotTaken:
            m_step = Step::NotTaken;
            break;
        }
    }
    if (m_step == Step::NotTaken) {
        m_pending.clear();
        m_documents.clear();
    }
    return decoded();
}

Decoded Decoder::decoded() const
{
    switch (m_step) {
    case Step::Whole:
        return Decoded::Whole;
    case Step::NotTaken:
        return Decoded::NotTaken;
    case Step::Header:
    case Step::Count:
    case Step::Length:
    case Step::Path:
        break;
    }
    return Decoded::Incomplete;
}

// Takes only what the number or path still lacks and leaves the rest for the next step: with 3 of
// 4 bytes pending, a piece of 5 gives 1 and keeps 4.
bool Decoder::gather(QByteArrayView &piece, qsizetype wanted)
{
    const qsizetype taken = qMin(wanted - m_pending.size(), piece.size());
    m_pending.append(piece.data(), taken);
    piece = piece.sliced(taken);
    return m_pending.size() == wanted;
}

void Decoder::readHeader(QByteArrayView &piece)
{
    // Byte by byte: a stranger's bytes are refused at the first that differs.
    while (!piece.isEmpty() && m_pending.size() < qsizetype(sizeof kHeader)) {
        if (piece.front() != kHeader[m_pending.size()]) {
            m_step = Step::NotTaken;
            return;
        }
        m_pending.append(piece.front());
        piece = piece.sliced(1);
    }
    if (m_pending.size() == qsizetype(sizeof kHeader)) {
        m_pending.clear();
        m_step = Step::Count;
    }
}

void Decoder::readCount()
{
    m_count = numberIn(m_pending);
    m_pending.clear();
    if (m_count > quint32(kMostDocuments))
        m_step = Step::NotTaken;
    else
        m_step = m_count == 0 ? Step::Whole : Step::Length;
}

void Decoder::readLength()
{
    m_length = numberIn(m_pending);
    m_pending.clear();
    // Tested before the parity check: 0xffffffff is odd and would be refused as ending in half a
    // UTF-16 unit.
    if (m_length == kNullString) {
        m_documents.append(QString());
        nextPath();
    } else if (m_length % 2 != 0 || m_length > quint32(kMostBytes)) {
        m_step = Step::NotTaken;
    } else {
        m_step = Step::Path;
        // No byte to wait for: the path is empty.
        if (m_length == 0)
            readPath();
    }
}

void Decoder::readPath()
{
    QString path(qsizetype(m_length / 2), Qt::Uninitialized);
    // Counts UTF-16 units, not bytes: a length of 4 fills 2 units, the whole of the uninitialized
    // string.
    qFromBigEndian<char16_t>(m_pending.constData(), m_length / 2, path.data());
    m_documents.append(path);
    m_pending.clear();
    nextPath();
}

void Decoder::nextPath()
{
    m_step = quint32(m_documents.size()) == m_count ? Step::Whole : Step::Length;
}

} // namespace ProgramRequest
