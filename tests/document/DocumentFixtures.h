/*
 * Writes documents of chosen layouts as bytes and gives document tests fixed surroundings. A test
 * changes the fields of a DocumentBuilder, adds lines, often from operationLine, and calls
 * bytes(), which puts in the lines that the chosen version has, in their order. DocumentTest
 * installs its own clock and sound output for the whole program and resets the global settings
 * before and after each test, so a test can change them without affecting the next.
 */
#pragma once

#include "document/DocumentReader.h"
#include "ledger/Account.h"
#include "numbers/Clock.h"
#include "settings/SettingsStore.h"
#include "sounds/SoundOutput.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it stands outside the namespace below,
// beside QString. Failed comparisons then show readable text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace fixtures {

// A file that cannot be opened gives the same empty array as an empty file; a test that must tell
// them apart has to check that the file exists.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    // Opening for writing empties an existing file but keeps the file itself, so its other hard
    // links show the new bytes too.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Lines of a document, for messages that show where two differ.
inline QString firstDifference(const QByteArray &actual, const QByteArray &expected)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    // Runs to the longer of the two; value() gives an empty line past the end of the shorter.
    // Bytes that differ only in final newlines therefore give an empty result.
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        if (a.value(i) != e.value(i))
            return QStringLiteral("line %1:\n  actual:   %2\n  expected: %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(a.value(i)), QString::fromUtf8(e.value(i)));
    }
    return QString();
}

// A document of any layout, line by line as that layout has its lines.
struct DocumentBuilder
{
    // Newer layouts have lower numbers. Zero or more stands for a layout without a version line,
    // whose first line is the operation count.
    int version = -500;
    QString sortMode = QStringLiteral("1.00");
    QString widths = QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%,0");
    QStringList operations; // whole lines
    QString initialBalance = QStringLiteral("100.00");
    QString bankBalance = QStringLiteral("100.00");
    QString day = QStringLiteral("15"), month = QStringLiteral("3"), year = QStringLiteral("2025");
    QString cheque = QStringLiteral("12");
    QStringList monthly, yearly;
    QStringList statistics = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2025"),
                              QStringLiteral("31"), QStringLiteral("12"), QStringLiteral("2025")};
    // The month of the fixture's clock, so by default nothing is due.
    QString autoMonth = QStringLiteral("202503");
    QStringList budget; // entries, the comment is added

    // Geometry lines of this layout, each holding its own number (1 to 32
    // in the order of the current layout), so that a line read in the wrong
    // place shows.
    QStringList geometry() const
    {
        // Above -371 there are ten lines, 1 to 8, 13 and 14, so the ninth line holds 1013. From
        // -371 down to -380 there are 28, and from -381 on all 32. Later additions go in between,
        // so the order of these steps is the order of the lines.
        QList<int> numbers = {1, 2, 3, 4, 5, 6, 7, 8};
        if (version <= -371)
            numbers << 9 << 10 << 11 << 12;
        numbers << 13 << 14;
        if (version <= -371)
            numbers << 15 << 16 << 17 << 18 << 19 << 20 << 21 << 22 << 23;
        if (version <= -381)
            numbers << 24 << 25 << 26 << 27;
        if (version <= -371)
            numbers << 28 << 29 << 30 << 31 << 32;
        QStringList lines;
        for (const int n : numbers)
            lines << QString::number(1000 + n) + QStringLiteral("\t// geometry");
        return lines;
    }

    // Each condition marks the version from which a line exists. Version -200, for example, has
    // widths but no sort line, bare balances and no budget.
    QByteArray bytes() const
    {
        QStringList lines;
        if (version >= 0) {
            lines << QString::number(operations.size());
        } else {
            lines << QString::number(version) + QStringLiteral("\t // version number");
            if (version <= -350)
                lines << sortMode + QStringLiteral("\t // sort");
            if (version <= -180)
                lines << widths + QStringLiteral("\t // widths");
            lines << QString::number(operations.size()) + QStringLiteral("\t // count");
        }
        lines << operations;
        // Before -224 the balances stand alone on their lines, without a trailing comment.
        const bool byField = version <= -224;
        lines << (byField ? initialBalance + QStringLiteral("\t// Initial balance") : initialBalance);
        lines << (byField ? bankBalance + QStringLiteral("\t// bank balance") : bankBalance);
        lines << day + QStringLiteral("\t// day") << month + QStringLiteral("\t// month")
              << year + QStringLiteral("\t// year") << cheque + QStringLiteral("\t// cheque");
        // Counts are taken from the lists, so they match the lines that follow; the six statistics
        // lines have no count.
        lines << QString::number(monthly.size()) + QStringLiteral("\t// monthly") << monthly;
        lines << QString::number(yearly.size()) + QStringLiteral("\t// annual") << yearly;
        for (const QString &value : statistics)
            lines << value + QStringLiteral("\t// statistics");
        lines << geometry();
        lines << autoMonth + QStringLiteral("\t// auto");
        if (version <= -290) {
            lines << QString::number(budget.size()) + QStringLiteral("\t// budget");
            for (const QString &entry : budget)
                lines << entry + QStringLiteral("\t// one line of budget");
        }
        return (lines.join(u'\n') + u'\n').toUtf8();
    }
};

// An operation line of the current layout.
inline QString operationLine(const QString &mark, const QString &date, const QString &description,
                             const QString &debit = QStringLiteral("0.00"),
                             const QString &credit = QStringLiteral("0.00"),
                             const QString &order = QStringLiteral("1"))
{
    // Type, category and balance are fixed. The balance of 0.00 is a placeholder, as reading
    // computes the real ones. A tab closes the last cell too.
    return QStringList{mark, date, QStringLiteral("CB"), description, QStringLiteral("Food"), debit,
                       credit, QStringLiteral("0.00"), order}
               .join(u'\t')
        + u'\t';
}

// A fixed day (15 March 2025), an available area of 1440 x 875 at (0, 25),
// a recording sound output, the settings of program start plus a short
// category list.
class DocumentTest : public ::testing::Test
{
protected:
    // A derived fixture that overrides this has to call it first, before it uses the settings or
    // the clock.
    void SetUp() override
    {
        routines::resetSettingsToLoadValues();
        // The order matters: Cash stands before Car, which share their first two letters. The
        // empty last entry is not among the five counted below.
        routines::ListeCategories = {QStringLiteral("Ordinary spent"), QStringLiteral("Cash"),
                                     QStringLiteral("Car"), QStringLiteral("Food"),
                                     QStringLiteral("Salary"), QString()};
        routines::NbCategories = 5;
        Clock::set(&clock);
        SoundOutput::set(&sounds);
    }
    void TearDown() override
    {
        // The program holds pointers to members of this fixture, so they are withdrawn before the
        // fixture is destroyed.
        Clock::set(nullptr);
        SoundOutput::set(nullptr);
        routines::resetSettingsToLoadValues();
    }

    ReadContext context() const { return {clock.today()}; }

    FixedClock clock{QDate(2025, 3, 15)};
    RecordingSoundOutput sounds;
};

} // namespace fixtures
