#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "ledger/LargeVector.h"
#include "texts/Limits.h"

#include <vector>

// The lines of an account document, split on CR, LF and CRLF alike (old
// documents end their lines with CR), a leading UTF-8 byte order mark
// dropped. A line end after the last line does not make an empty line.
// Lines are views into the bytes given, which must outlive this object.
class DocumentLines
{
public:
    // A file beyond this is not indexed, so that a crafted file of empty
    // lines cannot make the reader take hundreds of bytes per byte it
    // holds; the limits of an account keep every document under it.
    static constexpr qsizetype kMaximumLines = Limits::kMaximumDocumentLines;

    explicit DocumentLines(QByteArrayView bytes);

    // More lines than any document holds: nothing was split.
    bool tooMany() const { return m_tooMany; }
    qsizetype count() const { return qsizetype(m_lines.size()); }
    QByteArrayView line(qsizetype index) const;

private:
    QByteArrayView m_bytes;
    LargeVector<std::pair<qsizetype, qsizetype>> m_lines; // start, length
    bool m_tooMany = false;
};

// Reads lines strictly forward, one at a time. A read past the last line
// gives empty text and is remembered: a document that needs a line it does
// not have is incomplete.
class LineCursor
{
public:
    explicit LineCursor(const DocumentLines &lines) : m_lines(lines) {}

    QByteArrayView next();
    // Lines not read yet.
    qsizetype remaining() const { return m_lines.count() - m_position; }
    bool ranOut() const { return m_ranOut; }
    // Whether a line that is not read yet holds more than blanks.
    bool textRemains() const;
    // The line just read is not what its place in the document must hold.
    void setMalformed() { m_malformed = true; }
    // Incomplete or malformed: every later line may stand in the wrong place.
    bool damaged() const { return m_ranOut || m_malformed; }
    // A count read from the document bounded by the lines left, so that a
    // damaged count never makes the reader create more than the file holds.
    // A count above them makes the document incomplete.
    qsizetype boundedCount(qint64 count);

private:
    const DocumentLines &m_lines;
    qsizetype m_position = 0;
    bool m_ranOut = false;
    bool m_malformed = false;
};

namespace DocumentText {

// Field n (from 1) of a line split at TAB; a missing field is empty.
QByteArrayView field(QByteArrayView line, int n);
// Fields 1 to maxFields of a line into fields[0..maxFields-1], missing ones
// empty; fields beyond are ignored. Returns how many the line has, at most
// maxFields.
int splitFields(QByteArrayView line, QByteArrayView *fields, int maxFields);

// A text of the document: UTF-8, or Mac Roman where the bytes are not valid
// UTF-8 (older documents were written in it).
QString decode(QByteArrayView bytes);

// The number at the start of a header value, read the same way in every
// locale ("1.00" is 1), truncated toward zero; no number reads as 0.
double number(QByteArrayView value);
qint64 integer(QByteArrayView value);
// The same clamped to the range of int.
int smallInteger(QByteArrayView value);

// Quick readings of the forms the program itself writes; false for any
// other text, which the general conversions then read.
// An amount in file form ("-12.30") of at most the largest kept, in cents;
// false for any other text.
bool fileFormCents(QByteArrayView text, qint64 &cents);
// A date "dd/mm/yyyy" of digits.
bool plainDate(QByteArrayView text, int &day, int &month, int &year);
// Digits only, at most nine of them.
bool plainInteger(QByteArrayView text, int &value);

} // namespace DocumentText
