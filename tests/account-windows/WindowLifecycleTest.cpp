// The account window over its life: activation, minimising, the auto-save,
// saving, closing with its question, and the menu commands.
#include "WindowFixture.h"

#include "account-windows/LedgerDelegate.h"
#include "automatic-windows/WAutoMois.h"
#include "entry-windows/wSaisie.h"
#include "entry-windows/EcritOpAutosDial.h"
#include "settings/SettingsStore.h"
#include "texts/TextTable.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace windowtests;

namespace {

// Waits until the widget really is active, since the account window does its work on the
// activation event and not on the request.
void activate(QWidget *widget)
{
    widget->show();
    widget->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
}

} // namespace

// The window looks up today's row and reads the grid settings when it is activated, so the day and
// settings are changed behind another window and must show only on the return.
TEST_F(AccountWindowTest, ActivationMarksTodaysRowAndAppliesTheGridLines)
{
    LedgerModel *ledger = account().ledger();
    EXPECT_TRUE(ledger->index(3, 0).data(LedgerModel::TodayMarkRole).toBool()); // 15/02/2025
    EXPECT_FALSE(window->ledgerDelegate()->horizontalLines());

    // Another window in front meanwhile; the day and the settings change.
    QWidget other;
    activate(&other);
    clock.setToday(QDate(2025, 2, 21));
    routines::gLignesHori = true;
    // Sorting by description gives the activation a date order to restore. The flag is lowered
    // afterwards so that only that restoring can raise it again.
    account().headerClicked(LedgerColumn::Description);
    account().setBmodif(false);
    activate(window);

    // No operation falls on 21/02, so the mark goes to the next one, 25/02 in row 5. Row 4, dated
    // 20/02, is already past.
    EXPECT_TRUE(ledger->index(5, 0).data(LedgerModel::TodayMarkRole).toBool()); // 25/02, first on or after
    EXPECT_FALSE(ledger->index(3, 0).data(LedgerModel::TodayMarkRole).toBool());
    EXPECT_TRUE(window->ledgerDelegate()->horizontalLines());
    EXPECT_FALSE(window->ledgerDelegate()->verticalLines());
    // The look-up of today's row put the ledger back into date order.
    EXPECT_EQ(account().TriListOperation(), 1);
    EXPECT_EQ(descriptions().first(), QStringLiteral("Rent"));
    // Putting the rows back into date order counts as a change to the account.
    EXPECT_TRUE(account().bmodif());
}

TEST_F(AccountWindowTest, MinimisingHidesTheEntryWindowAndRestoringLeavesItHidden)
{
    QWidget entry;
    entry.show();
    // A plain widget stands in for the entry window, as only its visibility matters here.
    window->myWsaisie = &entry;
    window->showMinimized();
    settle();
    EXPECT_FALSE(entry.isVisible());
    window->showNormal();
    settle();
    EXPECT_FALSE(entry.isVisible());
    // The local widget dies with this function while the account window lives on until teardown,
    // so the tie is cut first.
    window->myWsaisie = nullptr;
}

// The window manager tells a minimise some time after it did it: its news
// may reach the program after a quit the system asked for restored the
// account to bring the operation being typed up, and hide the entry window
// again. Each restore after that brings it back up, as long as what is
// typed there holds the quit; without a quit waiting, a restore leaves it
// hidden.
TEST_F(AccountWindowTest, AnEntryWindowHoldingTheQuitComesBackWithItsAccountHoweverLateTheMinimiseIsTold)
{
    // A real entry window is needed here, since the account asks it whether an operation is being
    // typed. A debit typed but not confirmed is enough for that.
    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    QPointer<wSaisie> entry = qobject_cast<wSaisie *>(window->myWsaisie.data());
    ASSERT_TRUE(entry);
    entry->FieldDebit()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(entry->FieldDebit(), QStringLiteral("12.50"));
    ASSERT_TRUE(window->operationBeingTyped());

    // The pass without a quit must come first: nothing in the loop withdraws a waiting quit, so in
    // the other order it would still be waiting.
    for (const bool quitWaits : {false, true}) {
        SCOPED_TRACE(quitWaits ? "a quit waits on the operation being typed" : "no quit waits");
        window->showMinimized();
        settle();
        ASSERT_FALSE(entry->isVisible());
        if (quitWaits) {
            // Brought up with its account, as the quit asks.
            EXPECT_TRUE(window->saveAndTellWhatKeepsTheQuit());
            settle();
            EXPECT_FALSE(window->isMinimized());
            EXPECT_TRUE(entry->isVisible());
            // The minimise told late, then the restore it was undone by.
            window->setWindowState(window->windowState() | Qt::WindowMinimized);
            settle();
            EXPECT_FALSE(entry->isVisible());
        }
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        settle();
        // The restore is the same in both passes, so only the waiting quit decides whether the
        // entry window returns.
        EXPECT_EQ(entry->isVisible(), quitWaits);
        EXPECT_FALSE(entry->isMinimized());
    }
    // Hiding and showing the entry window must not lose what was typed.
    EXPECT_TRUE(window->operationBeingTyped());
}

TEST_F(AccountWindowTest, AutoSaveWritesEveryTickOnlyForAnAccountWithAFile)
{
    struct Case { bool file; bool option; int writes; };
    const Case cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const Case &c : cases) {
        // A new window for each case starts with an empty record and no file, so the counts do not
        // add up across cases.
        openWindow(smallLedger());
        routines::gSauvegardeAuto = c.option;
        if (c.file)
            account().myFile = QStringLiteral("/accounts/Home.tvr");
        // Written whether or not anything changed.
        window->Timer1_Action();
        ASSERT_EQ(window->writes.size(), c.writes) << c.file << c.option;
        if (c.writes) {
            EXPECT_TRUE(window->writes.first().autoSave);
        }
        EXPECT_TRUE(chooser.titles.isEmpty()); // the timer never asks for a file
    }
}

TEST_F(AccountWindowTest, ASaveIsNeverStartedInsideAnother)
{
    routines::gSauvegardeAuto = true;
    account().myFile = QStringLiteral("/accounts/Home.tvr");
    account().setBmodif(true);
    // A tick and a command arrive while the write waits.
    window->duringWrite = [this] {
        window->Timer1_Action();
        window->Enregistre(false);
        window->EnregistreSous();
    };
    window->FileSave_Action();
    EXPECT_EQ(window->writes.size(), 1);
    // The nested Save As must give up before its dialog, not after the user has chosen a file.
    EXPECT_TRUE(chooser.titles.isEmpty());
    // The outer save still completes normally and lowers the flag.
    EXPECT_FALSE(account().bmodif());
}

TEST_F(AccountWindowTest, AFailedSaveIsReportedAndKeepsTheChanges)
{
    account().myFile = QStringLiteral("/accounts/Home.tvr");
    account().setBmodif(true);
    window->outcome = RecordingAccountWindow::WriteOutcome::Failed;
    window->FileSave_Action();
    // The alert names the path under its fixed text, so the user knows which file was not written.
    EXPECT_EQ(shownAlert(), QStringLiteral("The file registration hasn't realized.\n/accounts/Home.tvr"));
    EXPECT_TRUE(account().bmodif());
    EXPECT_EQ(account().myFile, QStringLiteral("/accounts/Home.tvr"));
}

TEST_F(AccountWindowTest, SaveAsNamesTheFileAndTheWindow)
{
    // Save of an account without a file asks for one, suggesting the title
    // with the document's extension.
    window->FileSave_Action();
    EXPECT_EQ(chooser.titles, QStringList{QStringLiteral("Save As...")});
    EXPECT_EQ(chooser.suggestedNames, QStringList{QStringLiteral("Untitled.tvr")});
    EXPECT_TRUE(chooser.filters.first().contains(QStringLiteral("*.tvr")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled.tvr"));
    // No answer was scripted, so the dialog ends without a file: nothing is written and the
    // account stays without one, though the title has already taken the suggested name.
    EXPECT_TRUE(window->writes.isEmpty());
    EXPECT_TRUE(account().myFile.isEmpty());

    // The upper-case extension must come through unchanged in the path, the title and the next
    // suggestion.
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("Home.TVR"));
    chooser.answers << path;
    window->SaveAs_Action();
    ASSERT_EQ(window->writes.size(), 1);
    EXPECT_EQ(window->writes.first().path, path);
    EXPECT_EQ(account().myFile, path);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Home.TVR"));

    // Later saves go to that file; Save As asks again, suggesting the title
    // as it is.
    window->FileSave_Action();
    EXPECT_EQ(window->writes.size(), 2);
    // From here the write fails, so the new name must not stick: the account keeps the path and
    // title of its last good save, while the alert names the file that failed.
    window->outcome = RecordingAccountWindow::WriteOutcome::Failed;
    const QString other = QDir::current().absoluteFilePath(QStringLiteral("Other.tvr"));
    chooser.answers << other;
    window->SaveAs_Action();
    EXPECT_EQ(chooser.suggestedNames.last(), QStringLiteral("Home.TVR"));
    EXPECT_EQ(shownAlert(), QStringLiteral("The file registration hasn't realized.\n") + other);
    EXPECT_EQ(account().myFile, path);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Home.TVR"));
}

TEST_F(AccountWindowTest, ClosingAsksOnlyForUnsavedChangesAndNeverLosesThem)
{
    using Outcome = RecordingAccountWindow::WriteOutcome;
    struct Case {
        const char *name;
        bool modified;
        bool file;
        bool autoSave;
        Outcome outcome;
        // Also filled in where no question is expected. "Cancel" then acts as a trap, since a
        // question that came up wrongly would keep the window open and fail the case.
        const char *answer;     // button of the question, if one comes
        // Null scripts no answer at all, an empty string a cancelled dialog, and a name a file in
        // the current directory.
        const char *chosenFile; // answer of the save dialog
        bool asked;
        bool closed;
        // Counted only when the window stays open, because the record is deleted with it. A failed
        // auto-save followed by "Save" makes two writes: the automatic one and the one asked for.
        int writes;
        // What the question says under its fixed text; an alert is never
        // up beside it.
        const char *why = "";
    };
    const char *failed = "The file registration hasn't realized.\n/accounts/Home.tvr";
    const Case cases[] = {
        {"unchanged", false, true, false, Outcome::Written, "Cancel", nullptr, false, true, 0},
        {"do not save", true, false, false, Outcome::Written, "NoSave", nullptr, true, true, 0},
        {"cancel", true, true, false, Outcome::Written, "Cancel", nullptr, true, false, 0},
        {"save to its file", true, true, false, Outcome::Written, "Save", nullptr, true, true, 1},
        {"save fails", true, true, false, Outcome::Failed, "Save", nullptr, true, false, 1},
        {"save as cancelled", true, false, false, Outcome::Written, "Save", "", true, false, 0},
        {"save as", true, false, false, Outcome::Written, "Save", "New.tvr", true, true, 1},
        {"auto-save", true, true, true, Outcome::Written, "Cancel", nullptr, false, true, 1},
        {"auto-save fails", true, true, true, Outcome::Failed, "Cancel", nullptr, true, false, 1, failed},
        {"auto-save fails, then the save asked for", true, true, true, Outcome::Failed, "Save", nullptr, true, false, 2,
         failed},
        {"auto-save, no file", true, false, true, Outcome::Written, "NoSave", nullptr, true, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case, as a closed one is gone and one left open still carries
        // its changes.
        openWindow(smallLedger());
        routines::gSauvegardeAuto = c.autoSave;
        if (c.file)
            account().myFile = QStringLiteral("/accounts/Home.tvr");
        account().setBmodif(c.modified);
        window->outcome = c.outcome;
        if (c.chosenFile)
            chooser.answers << (*c.chosenFile ? QDir::current().absoluteFilePath(QString::fromLatin1(c.chosenFile))
                                              : QString());
        QWidget entry; // a half-typed operation
        entry.show();
        window->myWsaisie = &entry;
        sounds.lines.clear();

        QString said;
        QString alertBeside;
        // close() blocks in the question's own event loop, so the look at it has to be queued
        // beforehand. It is queued ahead of the answer, to read the question while it is still up.
        // With no question it finds no modal widget and does nothing.
        QTimer::singleShot(0, [&] {
            QWidget *question = QApplication::activeModalWidget();
            if (!question)
                return;
            if (auto *why = question->findChild<QLabel *>(QStringLiteral("WhyNotSaved")))
                said = why->isVisible() ? why->text().remove(QChar(0x200B)) : QString();
            alertBeside = shownAlert();
        });
        const auto asked = answerNextQuestion(c.answer);
        const bool closed = window->close();
        // The window is deleted through the event loop after closing, so the pointer turns null
        // only once this has run.
        settle();
        EXPECT_EQ(*asked, c.asked);
        EXPECT_EQ(said, QString::fromUtf8(c.why));
        EXPECT_EQ(alertBeside, QString());
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(window.isNull(), c.closed);
        if (c.asked) {
            // The sound must be the first one recorded since the list was cleared just before
            // closing.
            EXPECT_EQ(sounds.lines.first(), QStringLiteral("sound Sosumi"));
        }
        if (!c.closed) {
            EXPECT_EQ(window->writes.size(), c.writes);
            // Whatever kept the window open, a cancel or a failed save, the changes still count as
            // unsaved.
            EXPECT_TRUE(account().bmodif());
            // The entry window goes only when the account does.
            EXPECT_TRUE(entry.isVisible());
            window->myWsaisie = nullptr;
        } else {
            EXPECT_FALSE(entry.isVisible());
        }
        dismissAlert();
        // An answer no dialog asked for would otherwise be used by the next case.
        chooser.answers.clear();
    }
}

TEST_F(AccountWindowTest, AnInitialBalanceStillBeingTypedIsOfferedForSaving)
{
    QLineEdit *field = window->FieldSoldeInit();
    // Two clicks open the read-only field for typing. The text is never confirmed with Enter, so
    // closing has to take it in before deciding whether there is anything to save.
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("500.00"));
    const auto asked = answerNextQuestion("Cancel");
    EXPECT_FALSE(window->close());
    settle();
    EXPECT_TRUE(*asked);
    // The balance typed has reached the account by now, and Cancel keeps it there as an unsaved
    // change.
    EXPECT_TRUE(account().bmodif());
}

TEST_F(AccountWindowTest, ClosingLetsGoOfEveryWindowThatWorksForTheAccount)
{
    QPointer<QWidget> entry = new QWidget;
    QPointer<QWidget> monthly = new QWidget;
    QPointer<QWidget> yearly = new QWidget;
    // With delete-on-close set, a null pointer at the end proves that the helper was closed and
    // not merely hidden.
    for (QWidget *helper : {entry.data(), monthly.data(), yearly.data()}) {
        helper->setAttribute(Qt::WA_DeleteOnClose);
        helper->show();
    }
    window->myWsaisie = entry;
    window->myWautoMois = monthly;
    window->myWautoAnnee = yearly;
    // A link held by other code must notice the closing by itself: afterwards it is unbound and
    // gives null, not a dangling account.
    const AccountLink link(window.data());
    ASSERT_EQ(link.account(), window->account());
    QSignalSpy closedSpy(window.data(), &Fenetre1::accountClosed);
    // The catch-up question is up for this account.
    account().gDateAuto = 202411;
    EcritOpAutosDial *question = EcritOpAutosDial::instance();
    question->Get(window);
    ASSERT_TRUE(question->isVisible());

    window->FileFermer_Action();
    EXPECT_EQ(closedSpy.size(), 1);
    // Withdrawn with the account, before the window is even gone: nothing
    // can be written into a closed account.
    EXPECT_FALSE(question->isVisible());
    settle();
    EXPECT_EQ(question->host(), nullptr);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(entry.isNull());
    EXPECT_TRUE(monthly.isNull());
    EXPECT_TRUE(yearly.isNull());
    EXPECT_FALSE(link.isBound());
    EXPECT_EQ(link.account(), nullptr);
}

TEST_F(AccountWindowTest, MenuItemsFollowTheSelectionTheLedgerAndTheClipboard)
{
    // The items that stay enabled with nothing selected. Copy, paste and print-selection are left
    // out because they depend on the selection; statistics is taken out of the comparison and
    // checked separately.
    const QSet<QString> always{"FileFermer", "FileImport", "FileExporter", "FileSave", "FileSaveAs",
                               "FilePrintSetup", "FilePrint", "EditClear", "CalculSoldeBanque",
                               "CalculSoldes", "CalculBudget", "OpAutoMois", "OpAutoAnnee"};
    QAction *exporter = MenuBar1::FileExporter();

    // No update is asked for: the selection and the clipboard bring it.
    window->ListOperation()->clearSelection();
    EXPECT_EQ(enabledItems() - QSet<QString>{"CalculStatistiques"}, always);
    EXPECT_TRUE(MenuBar1::CalculStatistiques()->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));
    // Text on the clipboard is not enough: paste also needs a selected row, as the same clipboard
    // enables it once row 2 is selected.
    EXPECT_FALSE(MenuBar1::EditPaste()->isEnabled());
    EXPECT_FALSE(MenuBar1::EditCopym()->isEnabled());

    selectRows(window, {2});
    EXPECT_TRUE(MenuBar1::EditCopym()->isEnabled());
    EXPECT_TRUE(MenuBar1::EditPaste()->isEnabled());
    // One selected row does not count as a selection to print or export; with three, both commands
    // switch to it.
    EXPECT_FALSE(MenuBar1::FilePrintSelect()->isEnabled());
    EXPECT_EQ(exporter->text(), QStringLiteral("Export..."));

    selectRows(window, {1, 2, 4});
    EXPECT_TRUE(MenuBar1::FilePrintSelect()->isEnabled());
    EXPECT_EQ(exporter->text(), QStringLiteral("Export the selection..."));

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(MenuBar1::EditPaste()->isEnabled());

    // Rows that go change the items at once.
    const auto asked = answerNextQuestion("Save");
    // Deletes the three selected rows once the question is answered, leaving three of the six.
    window->SupOperations();
    settle();
    ASSERT_EQ(account().ledger()->rowCount(), 3);
    selectRows(window, {0});
    EXPECT_FALSE(MenuBar1::FilePrintSelect()->isEnabled());
    // With a single operation there are no statistics to offer.
    openWindow({fixtures::row(QStringLiteral("01/02/2025"), QStringLiteral("1.00"))});
    EXPECT_FALSE(MenuBar1::CalculStatistiques()->isEnabled());
}

TEST_F(AccountWindowTest, MenuCommandsActOnTheSelectionOfTheMoment)
{
    selectRows(window, {0, 1});
    const auto asked = answerNextQuestion("Save");
    // The selection is made after the window was opened, so the command must read it when
    // triggered. Rows 0 and 1, "Rent" and "Salary", go once the question is confirmed.
    MenuBar1::EditClear()->trigger();
    settle();
    EXPECT_TRUE(*asked);
    EXPECT_EQ(descriptions(), (QStringList{"Grocer", "Bakery", "Refund", "grocer"}));
}

TEST_F(AccountWindowTest, StatisticsPutTheLedgerBackInItsDateDirectionFirst)
{
    account().TriParDateDown();
    account().headerClicked(LedgerColumn::Description);
    // The sign holds the date direction while another column is sorted: descending dates followed
    // by a click on Description give -2, so the statistics know to return to -1 and not to 1.
    ASSERT_EQ(account().TriListOperation(), -2);
    account().setBmodif(false);
    window->CalculStatistiques_Action();
    EXPECT_EQ(account().TriListOperation(), -1);
    // In descending order the latest operation, the "grocer" of 25/02, comes first.
    EXPECT_EQ(descriptions().first(), QStringLiteral("grocer"));
    EXPECT_TRUE(account().bmodif());

    // An empty ledger has nothing to reorder, so the sort stays at 2 and the account is not marked
    // modified.
    openWindow({}, 2);
    window->CalculStatistiques_Action();
    EXPECT_EQ(account().TriListOperation(), 2);
    EXPECT_FALSE(account().bmodif());
}

TEST_F(AccountWindowTest, BalanceCommandsRecomputeFromTheInitialBalance)
{
    account().setSoldeInit(QStringLiteral("1,000.00"));
    MenuBar1::CalculSoldes()->trigger();
    // All six rows count here: 1,000.00 - 30.00 + 50.00 - 20.00 - 5.00 + 12.50 - 7.25 gives
    // 1,000.25.
    EXPECT_EQ(account().ledger()->cell(5, LedgerColumn::Balance), QStringLiteral("1,000.25"));
    // The two commands are independent: the bank balance keeps its old value until its own command
    // runs, and then adds the pointed rows' 45.00 to the new start.
    EXPECT_EQ(window->FieldSoldeBanque()->text(), QStringLiteral("145.00"));
    MenuBar1::CalculSoldeBanque()->trigger();
    EXPECT_EQ(window->FieldSoldeBanque()->text(), QStringLiteral("1,045.00"));
}

TEST_F(AccountWindowTest, TheMonthlyWindowServesTheAccountThatOpenedItLast)
{
    account().FieldOpAutoMois()->appendRow({" ", "05", "CB", "Rent", "Home", "500.00", "", ""});
    window->OpAutoMois_Action();
    QPointer<WAutoMois> monthly = WAutoMois::existing();
    ASSERT_TRUE(monthly);
    EXPECT_EQ(window->myWautoMois, monthly.data());
    EXPECT_EQ(monthly->account(), window->account());
    EXPECT_TRUE(monthly->isVisible());

    // A second account takes the one window over.
    QPointer<RecordingAccountWindow> first = window;
    // Emptied so that openWindow has nothing to delete and the first account stays open beside the
    // second.
    window = nullptr;
    openWindow(smallLedger());
    window->OpAutoMois_Action();
    // The same window object is handed over, not a second one created, and it now serves the
    // second account.
    EXPECT_EQ(WAutoMois::existing(), monthly.data());
    EXPECT_EQ(monthly->account(), window->account());

    // Closing either account closes it, whichever account it shows.
    ASSERT_TRUE(first->close());
    settle();
    EXPECT_TRUE(monthly.isNull());
    EXPECT_EQ(WAutoMois::existing(), nullptr);
}
