#pragma once

#include "texts/oLigne.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>

// One operation as text on the clipboard. Every list of the program (the
// ledger, the monthly and the yearly automatic operations) copies its rows
// in this form and pastes the form back from any of them:
//   mark TAB date TAB type TAB description TAB category TAB debit TAB credit
//   TAB extra TAB tag CR
// The tag names the list the line comes from; the extra field holds the
// chosen months of a yearly line and one blank otherwise. The lines of
// several rows follow one another with nothing between them. Lines are
// written ended by CR, and read ended by CR, LF or CR LF: text that went
// through other programs comes back with their line ends.
class ClipboardLine
{
public:
    enum class Kind { General, Monthly, Yearly };

    // "general", "automois", "autoannee".
    static QString tagOf(Kind kind);
    // The kind a tag names, compared ignoring letter case.
    static std::optional<Kind> kindOfTag(QStringView tag);

    // The line of one row: its cells 0 to 6, then the extra field and the
    // tag, ended by a carriage return. A TAB, CR or LF inside a cell becomes
    // a blank, so one cell never shifts the fields that follow.
    static QString write(const QStringList &cells, const QString &extra, const QString &tag);
    // The same line appended to text, from cells 0 to 6 of a row.
    static void append(QString &text, const QString *cells, const QString &extra, const QString &tag);

    // Whether a text is made of clipboard lines: the ninth field of its
    // first line (the whole text when it holds no line end) is a known tag.
    // Fields after the ninth are ignored.
    static bool isRecognised(const QString &text);
    // The lines of a recognised text, in order, up to the first empty line
    // or the first line whose tag is none of the three (that line excluded);
    // nothing for any other text. A field longer than a text that comes in
    // reads cut to that length (Limits::kMaximumInputLength).
    static QList<ClipboardLine> read(const QString &text);
    // The same lines handed over one at a time, none of them kept: a paste
    // of many lines holds only the one at hand.
    static void visit(const QString &text, const std::function<void(const ClipboardLine &line)> &each);

    Kind kind() const { return m_kind; }
    // Field 1 to 9; empty for a field the line lacks. Never holds a TAB, CR
    // or LF, nor more units than a text that comes in.
    QString field(int number) const;
    // The same without a copy, valid while the line lives.
    QStringView fieldView(int number) const;
    // The day of the month the line names: the day of its date for a ledger
    // line, the number in the first two characters of field 2 otherwise.
    // 0 when it reads as no day.
    int day() const;

    // Whether a field of the line was longer than a text that comes in.
    bool shortened() const { return m_shortened; }
    // Whether the debit and the credit (fields 6 and 7) are each no amount
    // or one of at most the largest kept (routines::kMaxCents), as the lists
    // read them. A larger one would be shown as pasted, yet counted and
    // saved as another: a paste that holds one adds nothing.
    bool amountsKept() const;

    // The operation a line gives when pasted into a ledger in the month of
    // today. A ledger line keeps its date as the three conversions read it,
    // whatever it is (00/00/0000, a 13th month): every row copied comes
    // back. An automatic line takes today's month and year, its day
    // brought into that month (a day that reads 0 is the 1st).
    oLigne toLedgerRecord(const QDate &today) const;
    // The day, month and year of that operation.
    struct LedgerDate
    {
        int day = 0;
        int month = 0;
        int year = 0;
    };
    LedgerDate ledgerDate(const QDate &today) const;
    // The operation a line gives when pasted into a monthly list: the mark
    // one blank, the day as a number (at most 31), no month or year. A line
    // whose day reads 0 gives nothing.
    std::optional<oLigne> toMonthlyRecord() const;

private:
    // Where a field stands in m_text; a size below 0 for a field the line
    // lacks.
    struct Span
    {
        qsizetype start = 0;
        qsizetype size = -1;
    };
    static constexpr int kFieldCount = 9;
    using Spans = std::array<Span, kFieldCount>;

    ClipboardLine(QString text, const Spans &fields, Kind kind, bool shortened)
        : m_text(std::move(text)), m_fields(fields), m_kind(kind), m_shortened(shortened)
    {
    }

    // The text the fields are read from: the whole text read, shared by its
    // lines.
    QString m_text;
    Spans m_fields;
    Kind m_kind;
    bool m_shortened = false;
};
