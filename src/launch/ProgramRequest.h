#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// What a launch hands the running program, and the one byte it answers.
// Both stay as they are from one version to the next: runs of different
// versions still meet, and a launch learns that its request is not taken
// instead of sending it again for ever.
namespace ProgramRequest {

// The largest request a program takes from one launch. A launch that names
// more says so before it connects and opens nothing.
constexpr qsizetype kMostDocuments = 4096;
constexpr qsizetype kMostBytes = 1 << 20;

// The request's bytes: "TVL1", then the paths as QDataStream (Qt 6.4)
// writes a QStringList: a 4-byte count, then each path as a 4-byte length
// and its UTF-16 (8 + the sum of 4 + 2 × its length in UTF-16 units).
QByteArray encode(const QStringList &documents);
bool fits(qsizetype documents, qsizetype bytes);

enum class Decoded {
    // What came so far starts a request that fits: the rest is on its way.
    Incomplete,
    Whole,
    // Not a request of this version, or larger than it takes.
    NotTaken,
};

// Reads a request as its pieces come, each byte once: it keeps its place
// between pieces, so that a request sent in many small pieces costs what
// it costs sent whole. Read by hand: QDataStream would reserve room for as
// many paths as the count says before it reads one, and here no count or
// length is trusted beyond the bytes that came.
class Decoder
{
public:
    // Takes the next piece and tells what came so far amounts to. Once
    // NotTaken it stays so; a byte after a whole request makes it NotTaken
    // (a launch sends its request alone, and waits).
    Decoded feed(QByteArrayView piece);
    Decoded decoded() const;
    // The paths, once Whole.
    const QStringList &documents() const { return m_documents; }

private:
    enum class Step { Header, Count, Length, Path, Whole, NotTaken };

    // Reads the step's bytes from the piece (those it holds); false while
    // some are still to come.
    bool gather(QByteArrayView &piece, qsizetype wanted);
    void readHeader(QByteArrayView &piece);
    void readCount();
    void readLength();
    void readPath();
    // After a path: the next one, or the whole request.
    void nextPath();

    Step m_step = Step::Header;
    qsizetype m_received = 0;
    quint32 m_count = 0;
    quint32 m_length = 0;
    // The bytes of the number or the path being read.
    QByteArray m_pending;
    QStringList m_documents;
};

// The program's answer: it took the documents, or it does not take that
// request (a launch of another version, or a request too large).
constexpr char kTaken = 'k';
constexpr char kNotTaken = 'r';

} // namespace ProgramRequest
