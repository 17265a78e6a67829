/*
 * Checks the rules that turn preset records, typed amounts, sound names, list positions and names
 * into what the preferences show and store, and the row moves of the text table model. Most tests
 * walk a table of cases, with a value of the case streamed so that a failure can be told from its
 * neighbours. Shown amounts follow the locale, so the amount tests hold a LocaleGuard while they
 * call the rules. Rows and records are two forms of one preset: recordToRow gives five columns,
 * rowToRecord the tab-separated text, and one check runs both in turn.
 */
#include "settings/SettingsStore.h"
#include "preferences/PreferenceRules.h"
#include "preferences/TextRowsModel.h"
#include "support/LocaleGuard.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// QString, the global one. The quotes let a failure tell a blank " " from an empty text, a
// difference many cases rest on.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace PreferenceRules;

TEST(PresetRecords, ShowStoredAmountsInTheLocaleAndBlankWhenZero)
{
    struct Case { const char *locale; const char *record; QStringList row; };
    // U+202F, the narrow no-break space that groups French digits; as a literal it would look like
    // an ordinary space.
    const QString narrow = QString(QChar(0x202F));
    const Case cases[] = {
        {"en_US", "Rent\tHouse\tCheque\t1250.5\t \t", {"Rent", "House", "Cheque", "1,250.50", " "}},
        {"en_US", "Pay\tJob\tTransfer\t \t12.50", {"Pay", "Job", "Transfer", " ", "12.50"}},
        // Zero, blank, empty and text without digits all mean no amount.
        {"en_US", "A\tB\tC\t0.00\t", {"A", "B", "C", " ", " "}},
        {"en_US", "A\tB\tC\tabc\t0", {"A", "B", "C", " ", " "}},
        // Missing fields are empty; fields after the fifth are dropped.
        {"en_US", "Only", {"Only", "", "", " ", " "}},
        {"en_US", "A\tB\tC\t1\t2\textra\tmore", {"A", "B", "C", "1.00", "2.00"}},
        {"fr_FR", "Loyer\tMaison\tCheque\t1250.5\t-3", {"Loyer", "Maison", "Cheque", "1" + narrow + "250,50", "-3,00"}},
    };
    for (const Case &c : cases) {
        // Made anew for each case, since one table mixes locales.
        LocaleGuard guard(c.locale);
        EXPECT_EQ(recordToRow(QString::fromUtf8(c.record)), c.row) << c.record;
    }
}

TEST(PresetRecords, StoreRowsInFileNotationWithBlanksKept)
{
    // The way back: amounts lose their grouping and take a point and two decimals whatever the
    // locale, so "12,5" in French is stored as "12.50". Text fields pass unchanged, "" and " "
    // staying distinct.
    struct Case { const char *locale; QStringList row; const char *record; };
    const Case cases[] = {
        {"en_US", {"Rent", "House", "Cheque", "1,250.50", " "}, "Rent\tHouse\tCheque\t1250.50\t "},
        // The plain form left by the amount check, and a sign.
        {"en_US", {"A", "", " ", "12.5", "-5"}, "A\t\t \t12.50\t-5.00"},
        {"en_US", {"None", "C", "T", " ", " "}, "None\tC\tT\t \t "},
        {"fr_FR", {"Loyer", "Maison", "Cheque", "1 250,50", "12,5"}, "Loyer\tMaison\tCheque\t1250.50\t12.50"},
    };
    for (const Case &c : cases) {
        LocaleGuard guard(c.locale);
        EXPECT_EQ(rowToRecord(c.row), QString::fromUtf8(c.record)) << c.record;
    }
    // What OK stores of a record read at opening: amounts to two decimals,
    // a zero amount to a blank.
    LocaleGuard guard("en_US");
    // The last tab opens an empty sixth field, which the row drops, so the record comes back
    // without that tab.
    EXPECT_EQ(rowToRecord(recordToRow(QStringLiteral("Gas\tCar\tCard\t60\t0.00\t"))),
              QStringLiteral("Gas\tCar\tCard\t60.00\t "));
}

TEST(PresetAmounts, TypedAmountsAreCheckedThenBlankedWhenZero)
{
    LocaleGuard guard("en_US");
    // A blank result alone does not mean refusal: "0" and "12a" both give " ", but only "12a" is
    // refused. Accepted amounts lose grouping and spaces yet gain no decimals: "1,000" becomes
    // "1000".
    struct Case { const char *typed; const char *text; bool refused; };
    const Case cases[] = {
        {"12.5", "12.5", false},        {"1,000", "1000", false},   {"-5", "-5", false},
        {"+12", "+12", false},          {"1 250.50", "1250.50", false},
        {"0", " ", false},              {"0.00", " ", false},       {" ", " ", false},
        {"", " ", false},
        // Refused texts beep; none of them reads as a number, so no amount.
        {"5-", " ", true},              {"1.2.3", " ", true},       {"12a", " ", true},
        {"1\t2", " ", true},
    };
    for (const Case &c : cases) {
        const PreparedAmount prepared = prepareAmount(QString::fromUtf8(c.typed));
        EXPECT_EQ(prepared.text, QString::fromUtf8(c.text)) << c.typed;
        EXPECT_EQ(prepared.refused, c.refused) << c.typed;
    }
}

TEST(PresetAmounts, TheNewDebitIsCheckedBeforeItIsFormatted)
{
    LocaleGuard guard("en_US");
    // "1 250.50" passes the check as "1250.50" and is then shown as "1,250.50". Formatting first
    // could blank "12a", and the refusal would be lost, since a blank is accepted.
    struct Case { const char *typed; const char *text; bool refused; };
    const Case cases[] = {
        {"12.5", "12.50", false}, {"1 250.50", "1,250.50", false}, {"1250.5", "1,250.50", false},
        {"0", " ", false},        {"", " ", false},                {"12a", " ", true},
        {"-7", "-7.00", false},
    };
    for (const Case &c : cases) {
        const PreparedAmount prepared = prepareNewDebit(QString::fromUtf8(c.typed));
        EXPECT_EQ(prepared.text, QString::fromUtf8(c.text)) << c.typed;
        EXPECT_EQ(prepared.refused, c.refused) << c.typed;
    }
}

TEST(PreferenceChoices, SoundsListPositionsAndTheChequeFlag)
{
    EXPECT_EQ(soundRows().size(), 15);
    EXPECT_EQ(soundRows().first(), QStringLiteral("---"));
    EXPECT_EQ(soundRows().last(), QStringLiteral("Tink"));
    // The look-up ignores case but not spaces: "glass" finds its row, while "Glass " below falls
    // back to row 0.
    EXPECT_EQ(soundRows().at(soundRowOf(QStringLiteral("glass"))), QStringLiteral("Glass"));
    for (const char *unknown : {"", "Beep", "---", "Glass "})
        EXPECT_EQ(soundRowOf(QString::fromUtf8(unknown)), 0) << unknown;

    // `written` is the value after a round trip, which need not be the stored one: 50 is shown as
    // End and comes back as 2147483647, the largest 32-bit int.
    struct Case { int stored; ListPosition shown; int written; };
    const Case cases[] = {
        {0, ListPosition::Start, 0},          {5, ListPosition::Start, 0},
        {-3, ListPosition::Start, 0},         {100, ListPosition::FirstUnpointed, 100},
        {1000, ListPosition::Today, 1000},    {2147483647, ListPosition::End, 2147483647},
        {50, ListPosition::End, 2147483647},  {500, ListPosition::End, 2147483647},
        {999, ListPosition::End, 2147483647}, {1001, ListPosition::End, 2147483647},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(listPositionOf(c.stored), c.shown) << c.stored;
        EXPECT_EQ(storedListPosition(listPositionOf(c.stored)), c.written) << c.stored;
    }

    // The whole name must match, in whatever case: "CHEQUE" counts, "Cheques" does not.
    EXPECT_EQ(chequeFlagOf({QStringLiteral("Card"), QStringLiteral("CHEQUE")}), 1);
    EXPECT_EQ(chequeFlagOf({QStringLiteral("Card"), QStringLiteral("Cheques")}), 0);
    EXPECT_EQ(chequeFlagOf({}), 0);
}

TEST(PreferenceChoices, NamesAndPathsKeepToOneLine)
{
    // Each control character becomes one space, so "\r\n" leaves two.
    EXPECT_EQ(storedName(QStringLiteral("a\tb\r\nc")), QStringLiteral("a b  c"));
    EXPECT_EQ(storedName(QStringLiteral("  Cash ")), QStringLiteral("  Cash "));
    EXPECT_TRUE(holdsControlCharacter(QStringLiteral("/music/a\nb.mp3")));
    EXPECT_TRUE(holdsControlCharacter(QStringLiteral("/music/a\tb.mp3")));
    // Joined from pieces because in "\x7Fb" the b would be read as another hex digit.
    EXPECT_TRUE(holdsControlCharacter(QStringLiteral("/music/a") + QChar(0x7F) + QStringLiteral("b.mp3")));
    EXPECT_FALSE(holdsControlCharacter(QStringLiteral("/music/My song (live) é.mp3")));
}

TEST(TextRows, MovingRowsKeepsTheirOrderAndTheOthers)
{
    // `before` counts in the old order, moved rows included. For {1, 4} before 3, B and E leave A,
    // C, D and go in ahead of D, the old row 3: "ACBED". Rows keep their table order, so {3, 1}
    // moves B ahead of D; rows out of range are ignored, and a `before` past the end means the
    // end.
    struct Case { QList<int> rows; int before; const char *order; };
    const Case cases[] = {
        {{0}, 5, "BCDEA"},     {{4}, 0, "EABCD"},    {{0, 2}, 4, "BDACE"},
        {{1, 3}, 0, "BDACE"},  {{3, 1}, 5, "ACEBD"}, {{2}, 2, "ABCDE"},
        {{2}, 3, "ABCDE"},     {{0, 1}, 1, "ABCDE"}, {{1, 4}, 3, "ACBED"},
        {{9, -1}, 0, "ABCDE"}, {{}, 0, "ABCDE"},     {{0}, 99, "BCDEA"},
    };
    for (const Case &c : cases) {
        // A fresh model for each case, or one move would change the start of the next.
        TextRowsModel model({QStringLiteral("Name")});
        for (const char *name : {"A", "B", "C", "D", "E"})
            model.appendRow({QString::fromUtf8(name)});
        model.moveRowsBefore(c.rows, c.before);
        EXPECT_EQ(model.firstColumn().join(QString()), QString::fromUtf8(c.order)) << c.before;
    }
}
