#pragma once

#include "foundations/oLigne.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One operation as text on the clipboard. Every list of the program (the
// ledger, the monthly and the yearly automatic operations) copies its rows
// in this form and pastes the form back from any of them:
//   mark TAB date TAB type TAB description TAB category TAB debit TAB credit
//   TAB extra TAB tag CR
// The tag names the list the line comes from; the extra field holds the
// chosen months of a yearly line and one blank otherwise. The lines of
// several rows follow one another with nothing between them.
class ClipboardLine
{
public:
    enum class Kind { General, Monthly, Yearly };

    // "general", "automois", "autoannee".
    static QString tagOf(Kind kind);
    // The kind a tag names, compared ignoring letter case.
    static std::optional<Kind> kindOfTag(const QString &tag);

    // The line of one row: its cells 0 to 6, then the extra field and the
    // tag, ended by a carriage return. A TAB, CR or LF inside a cell becomes
    // a blank, so one cell never shifts the fields that follow.
    static QString write(const QStringList &cells, const QString &extra, const QString &tag);
    // The same line appended to text, from cells 0 to 6 of a row.
    static void append(QString &text, const QString *cells, const QString &extra, const QString &tag);

    // Whether a text is made of clipboard lines: the ninth field of its
    // first line (the whole text when it holds no carriage return) is a
    // known tag. Fields after the ninth are ignored.
    static bool isRecognised(const QString &text);
    // The lines of a recognised text, in order, up to the first empty line
    // or the first line whose tag is none of the three (that line excluded);
    // nothing for any other text. A line feed right after a carriage return
    // belongs to the line end.
    static QList<ClipboardLine> read(const QString &text);

    Kind kind() const { return m_kind; }
    // Field 1 to 9; empty for a field the line lacks. Never holds a TAB, CR
    // or LF.
    QString field(int number) const;
    // The day of the month the line names: the day of its date for a ledger
    // line, the number in the first two characters of field 2 otherwise.
    // 0 when it reads as no day.
    int day() const;

    // The operation a line gives when pasted into a ledger in the month of
    // today. A ledger line keeps its date, an automatic line takes today's
    // month and year, its day lowered to the length of that month. A line
    // that names no real day (day or month reading 0) gives nothing.
    std::optional<oLigne> toLedgerRecord(const QDate &today) const;
    // The operation a line gives when pasted into a monthly list: the mark
    // one blank, the day as a number (at most 31), no month or year. A line
    // whose day reads 0 gives nothing.
    std::optional<oLigne> toMonthlyRecord() const;

private:
    ClipboardLine(QStringList fields, Kind kind) : m_fields(std::move(fields)), m_kind(kind) {}

    QStringList m_fields;
    Kind m_kind;
};
