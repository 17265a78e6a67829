/*
 * Drives the catch-up of automatic operations from gDateAuto, the last month written, held as one
 * number such as 202401, to the ledger rows that result. The tests set that mark against a fixed
 * clock, call catchUpAfterReading, then look at the ledger or answer the question with clicks and
 * keys. The question is one dialog shared by the accounts, so the tests also check which account
 * it serves at the moment and that it lets go of an account whose window goes away.
 */
#include "EntryFixtures.h"

#include "account-windows/Fenetre1.h"
#include "entry-windows/EcritOpAutosDial.h"
#include "ledger/AutoCatchUp.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"

#include <QWindow>

using namespace entrytest;

namespace {

// What the account window does about automatic operations once a document
// is read: nothing when up to date; the previous month written at once; two
// months or more asked through the question; an impossible month told.
void catchUpAfterReading(AccountHost *host)
{
    Account *account = host->account();
    // One row in either table is enough. When both are empty nothing is done, even for a mark that
    // could not be a month.
    const bool automatic = account->FieldOpAutoMois()->rowCount() > 0 || account->FieldOpAutoAnnee()->rowCount() > 0;
    switch (AutoCatchUp::decide(account->gDateAuto, Clock::instance().today(), automatic).action) {
    case AutoCatchUp::Action::Nothing:
        break;
    case AutoCatchUp::Action::WriteWithoutAsking:
        account->AjouteOpAuto();
        break;
    case AutoCatchUp::Action::Ask:
        // Get returns while the question is still up; the writing happens later, when its OK is
        // pressed.
        EcritOpAutosDial::instance()->Get(host);
        break;
    case AutoCatchUp::Action::InvalidMonth:
        Erreurs::ErreurStr(Erreurs::Erreur21(), host->accountWindow());
        break;
    }
}

} // namespace

class CatchUpDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        routines::resetSettingsToLoadValues();
        routines::applyBuiltInDefaults();
        Clock::set(&clock);
        SoundOutput::set(&sounds);
        first = makeAccount(QStringLiteral("Household.tvr"));
    }

    void TearDown() override
    {
        // Looked up with existing(), which gives null when no dialog has been made. It is hidden
        // before the accounts go, so no question passes from one test to the next.
        if (EcritOpAutosDial *dialog = EcritOpAutosDial::existing())
            dialog->hide();
        hideAlert();
        // A test may have deleted its account already; the QPointer is then null and delete does
        // nothing.
        delete first.data();
        delete second.data();
        // The globals point at members of this fixture and must drop them before it is destroyed.
        SoundOutput::set(nullptr);
        Clock::set(nullptr);
        routines::resetSettingsToLoadValues();
    }

    // The account starts with 1,000.00 and has two operations due on the 10th: rent of 500.00
    // every month, tax of 100.00 in February only. The caller owns the window returned.
    static TestHost *makeAccount(const QString &title)
    {
        auto *host = new TestHost(title);
        Account &account = host->m_account;
        account.setTriListOperation(1);
        account.setSoldeInit(QStringLiteral("1,000.00"));
        account.FieldOpAutoMois()->appendRow({" ", "10", "Transfer", "Rent", "House", "500.00", "", ""});
        account.FieldOpAutoAnnee()->appendRow(
            {"", "10 .F.........", "Transfer", "Tax", "Taxes", "100.00", "", "", "02"});
        // Shown, because the tests compare window handles, which a widget has only once its native
        // window is created.
        host->show();
        return host;
    }

    // Rows come in the ledger's own order, so comparing the lists checks that order as well.
    static QStringList ledger(const Account &account)
    {
        QStringList rows;
        for (int row = 0; row < account.ledger()->rowCount(); ++row)
            rows << account.ledger()->cell(row, LedgerColumn::Date) + u' '
                    + account.ledger()->cell(row, LedgerColumn::Description);
        return rows;
    }

    static bool asking()
    {
        EcritOpAutosDial *dialog = EcritOpAutosDial::existing();
        return dialog && dialog->isVisible();
    }

    FixedClock clock{QDate(2024, 3, 15)};
    RecordingSoundOutput sounds;
    QPointer<TestHost> first;
    QPointer<TestHost> second;
};

TEST_F(CatchUpDialogTest, OneMonthBehindIsWrittenWithoutAsking)
{
    first->m_account.gDateAuto = 202402;
    catchUpAfterReading(first);
    EXPECT_FALSE(asking());
    EXPECT_EQ(ledger(first->m_account), QStringList{"10/03/2024 Rent"});
    // 1,000.00 - 500.00; the yearly tax belongs to February and is not written for March.
    EXPECT_EQ(first->m_account.ledger()->cell(0, LedgerColumn::Balance), "500.00");
    EXPECT_EQ(first->m_account.gDateAuto, 202403);

    // Across a year end, and with a month part of 00 (December before).
    for (qint64 mark : {qint64(202312), qint64(202400)}) {
        // Both marks stand for December 2023, so January 2024 alone is due.
        clock.setToday(QDate(2024, 1, 20));
        TestHost fresh;
        Account &account = *fresh.account();
        account.setTriListOperation(1);
        account.FieldOpAutoMois()->appendRow({" ", "10", "Transfer", "Rent", "House", "500.00", "", ""});
        account.gDateAuto = mark;
        catchUpAfterReading(&fresh);
        EXPECT_FALSE(asking()) << mark;
        EXPECT_EQ(ledger(account), QStringList{"10/01/2024 Rent"}) << mark;
    }
}

TEST_F(CatchUpDialogTest, TwoMonthsBehindAsksWithoutHoldingUpTheReading)
{
    first->m_account.gDateAuto = 202401;
    catchUpAfterReading(first);
    // The call has returned and nothing is written yet.
    ASSERT_TRUE(asking());
    EXPECT_TRUE(first->m_account.ledger()->rowCount() == 0);
    EcritOpAutosDial *dialog = EcritOpAutosDial::existing();
    EXPECT_EQ(dialog->host(), first.data());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    // With no parent, the shared dialog is not deleted along with an account window. Its transient
    // parent is what ties the window modality to the account concerned.
    EXPECT_EQ(dialog->parentWidget(), nullptr) << "never part of an account window";
    EXPECT_EQ(dialog->windowHandle()->transientParent(), first->windowHandle());
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);
    EXPECT_EQ(dialog->size(), QSize(484, 162));
    EXPECT_EQ(dialog->STerreur()->text(), "Would you want to write auto operations to ?");
    EXPECT_EQ(dialog->LabelCompte()->text(), "Household.tvr");
    EXPECT_EQ(dialog->PushButton1()->text(), "OK");
    EXPECT_EQ(dialog->PushButton2()->text(), "Cancel");
    EXPECT_TRUE(sounds.lines.isEmpty()) << "the question plays no sound";

    QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
    EXPECT_FALSE(asking());
    // February and March, the yearly operation of February before its
    // monthly one.
    EXPECT_EQ(ledger(first->m_account),
              (QStringList{"10/02/2024 Tax", "10/02/2024 Rent", "10/03/2024 Rent"}));
    // 1,000.00 - 100.00 - 500.00 - 500.00 = -100.00.
    EXPECT_EQ(first->m_account.ledger()->cell(2, LedgerColumn::Balance), "-100.00");
    EXPECT_EQ(first->m_account.gDateAuto, 202403);
    EXPECT_TRUE(first->m_account.bmodif());
}

TEST_F(CatchUpDialogTest, CancelAndEscapeWriteNothingAndTheQuestionComesBack)
{
    first->m_account.gDateAuto = 202401;
    catchUpAfterReading(first);
    QTest::mouseClick(EcritOpAutosDial::existing()->PushButton2(), Qt::LeftButton);
    EXPECT_FALSE(asking());
    EXPECT_EQ(first->m_account.ledger()->rowCount(), 0);
    // The mark must stay: moved on, it would make the refused months look written, and they would
    // not be asked for again.
    EXPECT_EQ(first->m_account.gDateAuto, 202401);

    // Read again a month later: asked again; Escape answers Cancel.
    clock.setToday(QDate(2024, 4, 2));
    catchUpAfterReading(first);
    ASSERT_TRUE(asking());
    QTest::keyClick(EcritOpAutosDial::existing(), Qt::Key_Escape);
    EXPECT_FALSE(asking());
    EXPECT_EQ(first->m_account.ledger()->rowCount(), 0);

    // Return answers OK, writing every month due, the earlier ones too.
    catchUpAfterReading(first);
    QTest::keyClick(EcritOpAutosDial::existing(), Qt::Key_Return);
    // Tax and rent of February, then rent of March and of April. April's is written on the 2nd
    // although it falls on the 10th: whole months count, not days.
    EXPECT_EQ(first->m_account.ledger()->rowCount(), 4);
    EXPECT_EQ(first->m_account.gDateAuto, 202404);
}

TEST_F(CatchUpDialogTest, ASecondAccountReadMeanwhileTakesTheQuestionOver)
{
    first->m_account.gDateAuto = 202401;
    second = makeAccount(QStringLiteral("Savings.tvr"));
    second->m_account.gDateAuto = 202312;
    catchUpAfterReading(first);
    // Replaces the question still open for the first account, which counts as unanswered: its
    // ledger and mark stay as they were.
    catchUpAfterReading(second);
    EcritOpAutosDial *dialog = EcritOpAutosDial::existing();
    ASSERT_TRUE(asking());
    EXPECT_EQ(dialog->LabelCompte()->text(), "Savings.tvr");
    EXPECT_EQ(dialog->windowHandle()->transientParent(), second->windowHandle());
    QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(first->m_account.ledger()->rowCount(), 0);
    EXPECT_EQ(first->m_account.gDateAuto, 202401);
    // January, February and March are due from 202312: three rents and the February tax.
    EXPECT_EQ(second->m_account.ledger()->rowCount(), 4);
    EXPECT_EQ(second->m_account.gDateAuto, 202403);
}

TEST_F(CatchUpDialogTest, ClosingTheAccountWindowWithdrawsTheQuestion)
{
    first->m_account.gDateAuto = 202401;
    second = makeAccount(QStringLiteral("Savings.tvr"));
    catchUpAfterReading(first);
    ASSERT_TRUE(asking());
    EcritOpAutosDial *dialog = EcritOpAutosDial::existing();
    // Another account closing leaves the question alone.
    delete second.data();
    EXPECT_TRUE(asking());
    delete first.data();
    EXPECT_FALSE(asking());
    EXPECT_EQ(dialog->host(), nullptr);
    // An OK that arrives anyway writes nowhere.
    dialog->PushButton1_Pressed();
    EXPECT_FALSE(asking());
}

TEST_F(CatchUpDialogTest, AnAccountWindowThatClosesWithdrawsTheQuestionAtOnce)
{
    // A closed account window lives on until its deletion: the question
    // must not wait for that to let it go.
    QPointer<Fenetre1> window = new Fenetre1;
    Account &account = *window->account();
    account.FieldOpAutoMois()->appendRow({" ", "10", "Transfer", "Rent", "House", "500.00", "", ""});
    account.gDateAuto = 202401;
    account.setBmodif(false);
    window->show();
    EcritOpAutosDial *dialog = EcritOpAutosDial::instance();
    dialog->Get(window);
    ASSERT_TRUE(asking());

    ASSERT_TRUE(window->close());
    // The account goes with its window, so its ledger and mark must be read before the deferred
    // deletion below.
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(asking());
    EXPECT_EQ(dialog->host(), nullptr);
    dialog->PushButton1_Pressed();
    EXPECT_EQ(account.ledger()->rowCount(), 0);
    EXPECT_EQ(account.gDateAuto, 202401);
    // Carries out the pending deletion now, which would otherwise wait for the event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(CatchUpDialogTest, AMarkThatCannotBeAMonthAsksNothingAndTellsTheUser)
{
    // 2403 lacks the century, 202413 has month 13, and 189912 has a good month but too early a
    // year. A month of 00 is different: 202400 was accepted above as December 2023.
    for (qint64 mark : {qint64(0), qint64(-1), qint64(2403), qint64(202413), qint64(189912)}) {
        SCOPED_TRACE(mark);
        first->m_account.gDateAuto = mark;
        catchUpAfterReading(first);
        EXPECT_FALSE(asking());
        EXPECT_EQ(shownAlert(),
                  "The month of the last automatic operations is not valid: no automatic operation has been "
                  "written.");
        EXPECT_EQ(first->m_account.ledger()->rowCount(), 0);
        EXPECT_EQ(first->m_account.gDateAuto, mark) << "the mark stays as read";
        hideAlert();

        // Asked for directly, the question refuses it the same way.
        EcritOpAutosDial::instance()->Get(first);
        EXPECT_FALSE(asking());
        EXPECT_FALSE(shownAlert().isEmpty());
        hideAlert();
    }
}

TEST_F(CatchUpDialogTest, NothingIsDoneWhenUpToDateOrWithoutAutomaticOperations)
{
    // 202403 is the clock's own month; 202406 lies ahead of it, and a mark in the future is left
    // alone too.
    for (qint64 mark : {qint64(202403), qint64(202406)}) {
        first->m_account.gDateAuto = mark;
        catchUpAfterReading(first);
        EXPECT_FALSE(asking());
        EXPECT_EQ(first->m_account.ledger()->rowCount(), 0);
    }
    TestHost bare;
    bare.account()->gDateAuto = 0;
    catchUpAfterReading(&bare);
    EXPECT_FALSE(asking());
    EXPECT_EQ(shownAlert(), QString()) << "without automatic operations the mark is never read";
}
