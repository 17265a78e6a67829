/*
 * Checks the button that writes a month's automatic operations into the ledger: when it is
 * enabled, what it writes and what it leaves behind in the account. SetUp gives the account two
 * monthly operations and one yearly one, and marks May 2024 as the last month written. The tests
 * show a month in the fields, press the button and compare the ledger, the mark gDateAuto and the
 * proposed month. The button's state depends on that mark, on the fields and on pointer or wheel
 * events, so the order of these steps is part of each test.
 */
#include "EntryFixtures.h"

#include <QWindow>

using namespace entrytest;

class EntryMonthWritingTest : public EntryTest
{
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        account().gDateAuto = 202405;
        // The second cell is the day. Day 31 is there to show what happens in a month that has
        // only 30.
        account().FieldOpAutoMois()->appendRow({" ", "05", "Transfer", "Rent", "House", "500.00", "", ""});
        account().FieldOpAutoMois()->appendRow({" ", "31", "Card", "Phone", "Ordinary spent", "20.00", "", ""});
        // Falls due in June but not in March, so the two writing tests can tell a month with a
        // yearly operation from one without.
        account().FieldOpAutoAnnee()->appendRow(
            {"", "05 .....J....D", "Transfer", "Insurance", "Taxes", "300.00", "", "", "0612"});
        openEntry();
    }

    void showMonth(const QString &mois, const QString &annee)
    {
        // The month is typed last and keeps the focus, so an impossible one such as 13 is not
        // corrected on leaving the field.
        typeInto(window->FieldAnnee(), annee);
        typeInto(window->FieldMois(), mois);
    }

    // Moves the pointer onto the button through the window, as the
    // windowing system delivers it, also while the button is disabled.
    void movePointerOverButton()
    {
        // First goes to a spot away from the button: a move to where the pointer already is would
        // not enter the button again.
        QTest::mouseMove(window->windowHandle(), QPoint(5, 5));
        QTest::mouseMove(window->windowHandle(), window->EcritOpMens()->geometry().center());
        QApplication::processEvents();
    }

    QStringList ledger() const
    {
        QStringList rows;
        for (int row = 0; row < host->m_account.ledger()->rowCount(); ++row)
            rows << host->m_account.ledger()->cell(row, LedgerColumn::Date) + u' '
                    + host->m_account.ledger()->cell(row, LedgerColumn::Description);
        return rows;
    }
};

TEST_F(EntryMonthWritingTest, TheButtonIsEnabledForMonthsAfterTheLastOneWritten)
{
    // The expectations agree with comparing year times 100 plus month with 202405: 202501 is
    // later, 202312 is earlier. 13/2024 gives 202413 and enables the button too; the impossible
    // month is refused only on pressing.
    struct Case { const char *mois, *annee; bool enabled; };
    const Case cases[] = {
        {"5", "2024", false}, {"6", "2024", true}, {"4", "2024", false}, {"1", "2025", true},
        {"12", "2023", false}, {"13", "2024", true},
    };
    for (const Case &c : cases) {
        showMonth(QString::fromLatin1(c.mois), QString::fromLatin1(c.annee));
        EXPECT_EQ(window->EcritOpMens()->isEnabled(), c.enabled) << c.mois << "/" << c.annee;
    }
}

TEST_F(EntryMonthWritingTest, PressingWritesTheMonthlyThenTheYearlyOperationsOfTheMonthShown)
{
    showMonth("6", "2024");
    ASSERT_TRUE(window->EcritOpMens()->isEnabled());
    QTest::mouseClick(window->EcritOpMens(), Qt::LeftButton);

    EXPECT_EQ(shownAlert(), QString());
    // Rent and Insurance share the 5th: the monthly one was written first.
    EXPECT_EQ(ledger(), (QStringList{"05/06/2024 Rent", "05/06/2024 Insurance", "30/06/2024 Phone"}));
    // From 1,000.00: less 500.00 leaves 500.00, less 300.00 leaves 200.00, less 20.00 leaves
    // 180.00. The phone operation of the 31st is dated 30 June, the month's last day.
    EXPECT_EQ(columnOf(account(), LedgerColumn::Balance), (QStringList{"500.00", "200.00", "180.00"}));
    EXPECT_EQ(account().gDateAuto, 202406);
    EXPECT_EQ(account().moissaisie, "6");
    EXPECT_EQ(account().anneesaisie, "2024");
    EXPECT_TRUE(account().bmodif());
    EXPECT_FALSE(window->EcritOpMens()->isEnabled());
    EXPECT_EQ(window->FieldMois()->text(), "6") << "the fields keep their contents";
    EXPECT_TRUE(sounds.lines.isEmpty());

    // July is later than the new mark 202406, so the rule enables the button again.
    QTest::mouseClick(window->ArrowsMois()->upButton(), Qt::LeftButton);
    EXPECT_TRUE(window->EcritOpMens()->isEnabled());
}

TEST_F(EntryMonthWritingTest, TheMonthIsHandedOnAsShown)
{
    // Moves the mark back to April so that May may be written. The two digits typed reach the
    // account unchanged, as the single digit 6 did in the test before.
    account().gDateAuto = 202404;
    showMonth("05", "2024");
    QTest::mouseClick(window->EcritOpMens(), Qt::LeftButton);
    EXPECT_EQ(account().moissaisie, "05");
    EXPECT_EQ(account().gDateAuto, 202405);
    EXPECT_EQ(ledger().first(), "05/05/2024 Rent");
}

TEST_F(EntryMonthWritingTest, AnImpossibleMonthOrYearWritesNothing)
{
    struct Case { const char *mois, *annee, *message; };
    const Case cases[] = {
        {"13", "2024", "Incorrect month"}, {"0", "2025", "Incorrect month"},
        {"6", "1899", "Incorrect year"}, {"6", "2101", "Incorrect year"},
    };
    // The button is enabled by force because the rule alone would leave it disabled for a year
    // like 1899. The refusal must come from the press itself, before the mark or the proposed
    // month changes.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        showMonth(QString::fromLatin1(c.mois), QString::fromLatin1(c.annee));
        // Still in the month field: nothing has corrected it.
        window->EcritOpMens()->setEnabled(true);
        QTest::mouseClick(window->EcritOpMens(), Qt::LeftButton);
        EXPECT_EQ(shownAlert(), QString::fromLatin1(c.message));
        EXPECT_EQ(account().ledger()->rowCount(), 0);
        EXPECT_EQ(account().gDateAuto, 202405);
        EXPECT_EQ(account().moissaisie, "3");
        EXPECT_TRUE(window->EcritOpMens()->isEnabled());
        hideAlert();
    }
}

TEST_F(EntryMonthWritingTest, OptionOrAltOverTheButtonAllowsAnEarlierMonthAgain)
{
    showMonth("3", "2024");
    ASSERT_FALSE(window->EcritOpMens()->isEnabled());
    keys.modifiers = Qt::AltModifier;
    movePointerOverButton();
    ASSERT_TRUE(window->EcritOpMens()->isEnabled());
    keys.modifiers = Qt::NoModifier;
    movePointerOverButton();
    EXPECT_FALSE(window->EcritOpMens()->isEnabled()) << "released: the rule again";

    keys.modifiers = Qt::AltModifier;
    movePointerOverButton();
    QTest::mouseClick(window->EcritOpMens(), Qt::LeftButton);
    // Insurance is not due in March, and the 31st exists in that month, so Phone keeps its day.
    EXPECT_EQ(ledger(), (QStringList{"05/03/2024 Rent", "31/03/2024 Phone"}));
    EXPECT_EQ(account().gDateAuto, 202403) << "the mark moves back to the month written";
    // Alt is still held, yet writing applies the rule again; it takes another pointer move over
    // the button to force it open.
    EXPECT_FALSE(window->EcritOpMens()->isEnabled());

    // Nothing stops a second writing of the same month when forced.
    movePointerOverButton();
    QTest::mouseClick(window->EcritOpMens(), Qt::LeftButton);
    // Two operations from the first writing and the same two again.
    EXPECT_EQ(account().ledger()->rowCount(), 4);
}

TEST_F(EntryMonthWritingTest, TheWheelOverTheButtonEnablesItUntilTheRuleIsAppliedAgain)
{
    showMonth("3", "2024");
    ASSERT_FALSE(window->EcritOpMens()->isEnabled());
    turnWheel(window->EcritOpMens(), -120);
    EXPECT_TRUE(window->EcritOpMens()->isEnabled());
    movePointerOverButton();
    EXPECT_FALSE(window->EcritOpMens()->isEnabled());

    // Turning the other way enables the button as well. The arrow then shows February, still
    // before the mark, and the rule disables it.
    turnWheel(window->EcritOpMens(), 120);
    ASSERT_TRUE(window->EcritOpMens()->isEnabled());
    QTest::mouseClick(window->ArrowsMois()->downButton(), Qt::LeftButton);
    EXPECT_FALSE(window->EcritOpMens()->isEnabled());
}

TEST_F(EntryMonthWritingTest, BindingTheWindowAppliesTheRuleToTheAccountsMonth)
{
    // openEntry binds only a window it has just made, so the old one must go before the account's
    // new month can be seen at binding.
    delete window.data();
    account().moissaisie = QStringLiteral("5");
    account().anneesaisie = QStringLiteral("2024");
    openEntry();
    EXPECT_FALSE(window->EcritOpMens()->isEnabled());
}
