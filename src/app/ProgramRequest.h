#pragma once

#include <QByteArray>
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
// Reads what came so far. Never trusts a count it reads beyond the bytes
// that are there.
Decoded decode(const QByteArray &bytes, QStringList *documents);

// The program's answer: it took the documents, or it does not take that
// request (a launch of another version, or a request too large).
constexpr char kTaken = 'k';
constexpr char kNotTaken = 'r';

} // namespace ProgramRequest
