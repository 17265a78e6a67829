/*
 * Drives the monthly automatic operations window and its entry dialog through buttons, menu
 * handlers and direct calls, then compares what the window shows with what the account holds. Each
 * window test gives a host account its rows, opens the window on it and acts; an edit has to reach
 * the list, the totals, the account's own rows and its modified flag together. One window serves
 * successive accounts, so a pointer got from the first opening stays good after the next one. The
 * clipboard and the sound log are shared state: tests set or clear them just before the step they
 * observe. The two column width tests need no window and call the computation directly.
 */
#include "AutoTestSupport.h"

#include "widgets/ColumnWidths.h"
#include "automatic/MonthlyList.h"
#include "automatic/MonthlyListModel.h"
#include "automatic-windows/SaisieAutoMois.h"
#include "automatic-windows/WAutoMois.h"
#include "document/StoredGeometry.h"
#include "exchange/ClipboardLine.h"
#include "support/WindowTestSupport.h"
#include "texts/Limits.h"
#include "texts/TextTable.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Builds the seven leading cells of a row in list order, with a blank mark and fixed type and
// category. For example monthly("05", "Rent", "500.00") gives " ", "05", "Card", "Rent", "Cash",
// "500.00" and an empty credit. The balance, an eighth cell in the list, is not supplied.
QStringList monthly(const QString &day, const QString &description, const QString &debit = QString(),
                    const QString &credit = QString())
{
    return {" ", day, "Card", description, "Cash", debit, credit};
}

// Answers any modal question with Cancel and tells whether one was shown.
class ModalWatch
{
public:
    ModalWatch()
    {
        // A modal question blocks the call that opens it, so the answer has to be queued
        // beforehand. The zero timer fires on the next turn of whichever event loop runs, the
        // dialog's own included. The lambda keeps this, so the object must live until that turn
        // has passed.
        QTimer::singleShot(0, [this] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                shown = true;
                if (auto *cancel = dialog->findChild<QPushButton *>("Cancel"))
                    cancel->click();
            }
        });
    }
    // Stays false both when no dialog came up and when the timer has not fired yet, so events must
    // be processed before it is read.
    bool shown = false;
};

void setClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace

TEST_F(MonthlyWindowTest, OpensOnTheAccountWithItsRowsTotalsTitleAndBounds)
{
    TestHost host("Household.tvr");
    // Phone has neither amount, to show that such a row counts in the list but adds nothing to
    // either total.
    host.setMonthly({monthly("05", "Rent", "1,234.50"), monthly("20", "Salary", "", "2,000.00"),
                     monthly("25", "Phone")});
    Account *account = host.account();
    // The bounds are set before opening because the window takes its place and size from the
    // account at that moment. 760 is above the window's minimum width, so it is kept unchanged.
    account->wAutoMoisLeft = 20;
    account->wAutoMoisTop = 150;
    account->wAutoMoisWidth = 760;
    account->wAutoMoisHeight = 400;

    WAutoMois *window = open(host);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), QRect(20, 150, 760, 400));
    EXPECT_EQ(window->LabelCompte()->text(), "Household.tvr");
    EXPECT_EQ(column(window, MonthlyList::Description), QStringList({"Rent", "Salary", "Phone"}));
    EXPECT_EQ(window->totalModel()->rowCells(0),
              QStringList({" ", "", "", "Monthly total : ", "", "1,234.50", "2,000.00", ""}));
    EXPECT_TRUE(window->Boutonsaisie()->isEnabled());
    EXPECT_FALSE(window->ButtonModif()->isEnabled());
    EXPECT_FALSE(window->ButtonSup()->isEnabled());
    EXPECT_TRUE(window->ListOperation()->isColumnHidden(MonthlyList::Balance));
    // Loading rows and computing totals must not count as an edit, otherwise merely looking at the
    // list would mark the account as changed.
    EXPECT_FALSE(host.account()->bmodif());

    select(window, 1);
    EXPECT_TRUE(window->ButtonModif()->isEnabled());
    EXPECT_TRUE(window->ButtonSup()->isEnabled());
    select(window, -1);
    EXPECT_FALSE(window->ButtonModif()->isEnabled());

    // Moved and resized: the account keeps where it stands at once, without
    // being marked modified. Opened again from the same account: reloaded,
    // unselected, where it stands.
    select(window, 2);
    window->setGeometry(10, 20, 760, 380);
    EXPECT_EQ(QRect(account->wAutoMoisLeft, account->wAutoMoisTop, account->wAutoMoisWidth, account->wAutoMoisHeight),
              QRect(10, 20, 760, 380));
    EXPECT_FALSE(host.account()->bmodif());
    EXPECT_EQ(open(host), window);
    EXPECT_EQ(window->selectedRow(), -1);
    EXPECT_FALSE(window->ButtonSup()->isEnabled());
    EXPECT_EQ(window->geometry(), QRect(10, 20, 760, 380));

    TestHost empty("Empty.tvr");
    // The result is not needed: the same window now shows the empty account, so the older pointer
    // reads the new contents.
    open(empty);
    EXPECT_EQ(window->listModel()->rowCount(), 0);
    // With no operations the totals are blank cells, not "0.00".
    EXPECT_EQ(window->totalModel()->rowCells(0),
              QStringList({" ", "", "", "Monthly total : ", "", "", "", ""}));
}

// The new row goes in by day and not at the end, and the amounts are put in their usual form on
// the way.
TEST_F(MonthlyWindowTest, AddEntersANewOperationAtItsPlaceByDay)
{
    TestHost host("A");
    host.setMonthly({monthly("05", "Rent", "500.00"), monthly("10", "Gym", "30.00"), monthly("15", "Car", "90.00")});
    WAutoMois *window = open(host);

    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    SaisieAutoMois *dialog = SaisieAutoMois::existing();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(sounds.lines, QStringList({"sound Pop"}));
    EXPECT_EQ(dialog->FieldJour()->text(), "14");
    // Opening the dialog adds nothing; the row appears only once the entry is confirmed.
    EXPECT_EQ(window->listModel()->rowCount(), 3);

    // Emptied so that the next comparison sees only the sound of the confirmation, without that of
    // the opening.
    sounds.lines.clear();
    // Day 12 falls between 10 and 15, hence row 2, and "45.5" is stored as "45.50". No type is
    // passed here, so the "Auto Transf." expected below is the one the dialog already had.
    enter(dialog, "12", "Insurance", "Car", "45.5");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(sounds.lines, QStringList({"sound Glass"}));
    EXPECT_EQ(column(window, MonthlyList::Day), QStringList({"05", "10", "12", "15"}));
    EXPECT_EQ(window->listModel()->rowCells(2),
              QStringList({" ", "12", "Auto Transf.", "Insurance", "Car", "45.50", "", ""}));
    EXPECT_EQ(window->selectedRow(), 2);
    // The window's list and the account's list are separate models, so both are compared after an
    // edit.
    EXPECT_EQ(host.account()->FieldOpAutoMois()->rows(), window->listModel()->rows());
    EXPECT_TRUE(host.account()->bmodif());
    // 500.00 + 30.00 + 90.00 for the old rows and 45.50 for the new one.
    EXPECT_EQ(window->totalModel()->cell(0, MonthlyList::Debit), "665.50");
}

TEST_F(MonthlyWindowTest, ModifyReplacesTheOperationWhereItStands)
{
    TestHost host("A");
    host.setMonthly({monthly("05", "Rent", "500.00"), monthly("10", "Gym", "30.00"), monthly("15", "Car", "90.00")});
    WAutoMois *window = open(host);
    select(window, 0);
    QTest::mouseClick(window->ButtonModif(), Qt::LeftButton);
    SaisieAutoMois *dialog = SaisieAutoMois::existing();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(sounds.lines, QStringList({"sound Tink"}));
    EXPECT_EQ(dialog->FieldJour()->text(), "05");
    EXPECT_EQ(dialog->FieldLibelle()->text(), "Rent");
    EXPECT_EQ(dialog->MenuCategorie()->currentText(), "Cash");
    EXPECT_EQ(dialog->MenuType()->currentText(), "Card");
    EXPECT_EQ(dialog->FieldDebit()->text(), "500.00");

    // Unlike an addition, a modification does not move the row: day 28 stays first, ahead of 10
    // and 15. The list is therefore not guaranteed to be in day order after an edit.
    dialog->FieldJour()->setText("28");
    QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(column(window, MonthlyList::Day), QStringList({"28", "10", "15"}));
    EXPECT_EQ(host.monthlyDays(), QStringList({"28", "10", "15"}));
    EXPECT_TRUE(host.account()->bmodif());
}

TEST_F(MonthlyWindowTest, ModifyAndDeleteWithoutASelectionDoNothing)
{
    TestHost host("A");
    host.setMonthly({monthly("05", "Rent", "500.00")});
    WAutoMois *window = open(host);
    // Called directly because Modify and Delete are disabled without a selection: a click would
    // never reach the handlers, whose own guard is what matters here.
    window->ModifOperation();
    EXPECT_EQ(SaisieAutoMois::existing(), nullptr);
    // Must exist before the deletion is requested; if a question did come up, the call would not
    // return until it was answered.
    ModalWatch watch;
    window->SupOperations();
    // With no dialog there was no nested loop to fire the watch's timer, so it fires here, while
    // the watch is still alive and before its result is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(watch.shown);
    EXPECT_EQ(window->listModel()->rowCount(), 1);
    EXPECT_TRUE(sounds.lines.isEmpty());
}

// The entry dialog stays open while the list changes under it, so the row number it started from
// cannot be relied on when OK is pressed.
TEST_F(MonthlyWindowTest, AnOperationBeingModifiedIsFoundAgainAfterThePlacesChange)
{
    TestHost host("A");
    host.setMonthly({monthly("05", "Rent", "500.00"), monthly("10", "Gym", "30.00")});
    WAutoMois *window = open(host);
    select(window, 1);
    window->ModifOperation();
    SaisieAutoMois *dialog = SaisieAutoMois::existing();
    ASSERT_NE(dialog, nullptr);

    // While the dialog is open, a pasted operation takes the first place.
    setClipboard(ClipboardLine::write(monthly("01", "Pasted", "1.00"), " ", "automois"));
    // Day 01 goes in front of 05 and pushes Gym from row 1 to row 2. An entry written back to row
    // 1 would overwrite Rent.
    window->Paste4Clipboard(-1);
    ASSERT_EQ(column(window, MonthlyList::Description), QStringList({"Pasted", "Rent", "Gym"}));

    dialog->FieldLibelle()->setText("Gym club");
    QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(column(window, MonthlyList::Description), QStringList({"Pasted", "Rent", "Gym club"}));

    // Modified, then deleted before OK: the entry is not lost.
    select(window, 2);
    window->ModifOperation();
    // The answer is arranged before the deletion because the question is asked inside that call.
    // "Save" is the button that confirms it.
    answerDelete("Save");
    window->SupOperations();
    ASSERT_EQ(column(window, MonthlyList::Description), QStringList({"Pasted", "Rent"}));
    dialog->FieldLibelle()->setText("Gym again");
    QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
    // The operation has gone, so OK adds the entry as a new one. Its day is still 10, which places
    // it after Rent on day 05.
    EXPECT_EQ(column(window, MonthlyList::Description), QStringList({"Pasted", "Rent", "Gym again"}));
}

TEST_F(MonthlyWindowTest, DeleteAsksFirstAndMarksTheAccountModified)
{
    TestHost host("A");
    host.setMonthly({monthly("05", "Rent", "500.00"), monthly("10", "Gym", "30.00")});
    WAutoMois *window = open(host);

    select(window, 0);
    answerDelete("Cancel");
    QTest::mouseClick(window->ButtonSup(), Qt::LeftButton);
    // This sound goes with the question itself, so it is heard even when the answer is Cancel; the
    // second sound, further down, comes only with an actual deletion.
    EXPECT_EQ(sounds.lines, QStringList({"sound Sosumi"}));
    EXPECT_EQ(window->listModel()->rowCount(), 2);
    EXPECT_EQ(host.account()->FieldOpAutoMois()->rowCount(), 2);
    EXPECT_FALSE(host.account()->bmodif());

    sounds.lines.clear();
    answerDelete("Save");
    QTest::mouseClick(window->ButtonSup(), Qt::LeftButton);
    EXPECT_EQ(sounds.lines, QStringList({"sound Sosumi", "sound Basso"}));
    EXPECT_EQ(column(window, MonthlyList::Description), QStringList({"Gym"}));
    EXPECT_EQ(host.account()->FieldOpAutoMois()->rows(), window->listModel()->rows());
    EXPECT_EQ(window->totalModel()->cell(0, MonthlyList::Debit), "30.00");
    EXPECT_TRUE(host.account()->bmodif());
    // The deletion leaves no row selected, although Gym has moved up into the deleted row's place,
    // so a second click cannot remove it by accident.
    EXPECT_FALSE(window->ButtonSup()->isEnabled());
}

TEST_F(MonthlyWindowTest, CopyPutsExactlyTheSelectedOperationOnTheClipboard)
{
    TestHost host("A");
    host.setMonthly({monthly("05", "Rent", "500.00"), monthly("10", "Gym", "30.00")});
    WAutoMois *window = open(host);

    setClipboard("kept");
    // The handler reports the command as handled even with nothing selected, but leaves the
    // clipboard alone.
    EXPECT_TRUE(window->runMenuHandler("EditCopym"));
    EXPECT_EQ(clipboard(), "kept");

    select(window, 0);
    window->runMenuHandler("EditCopym");
    // The seven cells are joined by tabs, the empty credit included, then come a blank field and
    // the word naming the list the line comes from, and a carriage return ends the line.
    EXPECT_EQ(clipboard(), " \t05\tCard\tRent\tCash\t500.00\t\t \tautomois\r");

    // Pasted back: a second operation of day 05, in front of the first.
    window->runMenuHandler("EditPaste");
    EXPECT_EQ(column(window, MonthlyList::Day), QStringList({"05", "05", "10"}));
    EXPECT_EQ(window->selectedRow(), 0);
    // Row identifiers must agree between the window's list and the account's, also for the row
    // that the paste pushed down.
    EXPECT_EQ(window->listModel()->rowId(1), host.account()->FieldOpAutoMois()->rowId(1));
}

// Lines copied from other lists are converted to monthly ones: the day is taken out of their date,
// their mark is blanked and the rest is kept.
TEST_F(MonthlyWindowTest, PasteTakesLinesOfEveryListAtTheirDays)
{
    TestHost host("A");
    host.setMonthly({monthly("10", "Gym", "30.00")});
    WAutoMois *window = open(host);

    // The full date is reduced to its day, 17, and the X mark is dropped.
    const QString ledger = ClipboardLine::write({"X", "17/03/2024", "Card", "Books", "Leisure", "12.00", ""}, " ",
                                                "general");
    // Only the 28 in front of the month pattern is kept; the months and the note sign have no
    // place in a monthly operation.
    const QString yearly = ClipboardLine::write({"\u266A", "28 J....J......", "Transfer", "Tax", "Taxes", "", "80.00"},
                                                "0106", "autoannee");
    // There is no day 00, so this line is skipped, yet the lines after it are still read.
    const QString dayZero = ClipboardLine::write(monthly("00", "Nowhere", "1.00"), " ", "automois");
    // The list name in capitals shows that letter case does not matter when a line is recognised.
    const QString monthlyLine = ClipboardLine::write(monthly("03", "Early", "2.00"), " ", "AUTOMOIS");
    // An unknown list name ends the reading, unlike the bad day above, which costs only its own
    // line.
    const QString stranger = " \t01\tCard\tAfter stop\tCash\t1.00\t\t \tother\r";
    // The monthly line comes twice, before and after the unknown one. Early appears once in the
    // result, which proves that nothing past the stop is taken.
    setClipboard(ledger + yearly + dayZero + monthlyLine + stranger + monthlyLine);

    window->Paste4Clipboard(-1);
    EXPECT_EQ(column(window, MonthlyList::Description), QStringList({"Early", "Gym", "Books", "Tax"}));
    EXPECT_EQ(column(window, MonthlyList::Day), QStringList({"03", "10", "17", "28"}));
    EXPECT_EQ(column(window, MonthlyList::Mark), QStringList({" ", " ", " ", " "}));
    EXPECT_EQ(window->listModel()->rowCells(3),
              QStringList({" ", "28", "Transfer", "Tax", "Taxes", "", "80.00", ""}));
    // Early was the last line taken and its day 03 puts it at row 0, so that is the row left
    // selected.
    EXPECT_EQ(window->selectedRow(), 0);
    EXPECT_EQ(host.account()->FieldOpAutoMois()->rows(), window->listModel()->rows());
    EXPECT_EQ(window->totalModel()->cell(0, MonthlyList::Credit), "80.00");
    EXPECT_TRUE(host.account()->bmodif());
    EXPECT_TRUE(sounds.lines.isEmpty());
}

TEST_F(MonthlyWindowTest, PasteOfForeignTextChangesNothing)
{
    TestHost host("A");
    host.setMonthly({monthly("10", "Gym", "30.00")});
    WAutoMois *window = open(host);
    // Text without tabs, a line with too few fields, and no text at all: none makes an operation,
    // and the account must stay unmodified.
    for (const QString &text : {QString("A plain sentence"), QString("a\tb\tc\r"), QString()}) {
        setClipboard(text);
        window->Paste4Clipboard(0);
    }
    EXPECT_EQ(window->listModel()->rowCount(), 1);
    EXPECT_FALSE(host.account()->bmodif());
}

// Showing another account while an entry is open must drop that entry, since its row belongs to
// the account that has just left the window.
TEST_F(MonthlyWindowTest, RebindingShowsTheSecondAccountAndCancelsAPendingEntry)
{
    TestHost first("First");
    TestHost second("Second");
    first.setMonthly({monthly("05", "Rent", "500.00"), monthly("10", "Gym", "30.00")});
    second.setMonthly({monthly("07", "Loan", "300.00"), monthly("09", "Music", "10.00")});
    first.account()->wAutoMoisLeft = 20;
    second.account()->wAutoMoisLeft = 30;
    second.account()->wAutoMoisTop = 90;
    second.account()->wAutoMoisWidth = 760;
    second.account()->wAutoMoisHeight = 420;

    WAutoMois *window = open(first);
    select(window, 1);
    window->ModifOperation();
    SaisieAutoMois *dialog = SaisieAutoMois::existing();
    ASSERT_NE(dialog, nullptr);
    dialog->FieldLibelle()->setText("Changed");

    EXPECT_EQ(open(second), window);
    // The dialog is hidden but not destroyed, so its OK handler can still be called below to show
    // that the entry itself is cancelled.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(window->LabelCompte()->text(), "Second");
    EXPECT_EQ(column(window, MonthlyList::Description), QStringList({"Loan", "Music"}));
    EXPECT_EQ(window->geometry(), QRect(30, 90, 760, 420));
    EXPECT_EQ(window->selectedRow(), -1);

    // The entry begun for the first account reaches neither account.
    dialog->PushButton1_Pressed();
    EXPECT_EQ(column(window, MonthlyList::Description), QStringList({"Loan", "Music"}));
    // Row 1 is where the pending entry began in the first account. Applied by position after the
    // switch, it would have replaced Music with "Changed".
    EXPECT_EQ(second.account()->FieldOpAutoMois()->cell(1, MonthlyList::Description), "Music");
    EXPECT_EQ(first.account()->FieldOpAutoMois()->cell(1, MonthlyList::Description), "Gym");
    EXPECT_FALSE(first.account()->bmodif());
    EXPECT_FALSE(second.account()->bmodif());

    // Closing stores the bounds in the account shown, not in the first
    // (which keeps the width the window opened at for it, its minimum).
    window->setGeometry(40, 90, 750, 420);
    window->close();
    EXPECT_EQ(second.account()->wAutoMoisLeft, 40);
    EXPECT_EQ(first.account()->wAutoMoisLeft, 20);
    EXPECT_EQ(first.account()->wAutoMoisWidth, 750);
}

TEST_F(MonthlyWindowTest, ClosingStoresTheBoundsAndEndsTheWindow)
{
    TestHost host("A");
    host.setMonthly({monthly("05", "Rent", "500.00")});
    WAutoMois *window = open(host);
    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    ASSERT_NE(SaisieAutoMois::existing(), nullptr);
    window->setGeometry(200, 150, 800, 400);

    EXPECT_TRUE(window->runMenuHandler("FileFermer"));
    // The window stops being the existing one as soon as it closes, and the open entry dialog goes
    // with it.
    EXPECT_EQ(WAutoMois::existing(), nullptr);
    EXPECT_EQ(SaisieAutoMois::existing(), nullptr);
    Account *account = host.account();
    EXPECT_EQ(account->wAutoMoisLeft, 200);
    EXPECT_EQ(account->wAutoMoisTop, 150);
    EXPECT_EQ(account->wAutoMoisWidth, 800);
    EXPECT_EQ(account->wAutoMoisHeight, 400);
    // Storing the bounds changes the account's fields without marking it modified, so moving a
    // window never leads to a question about saving.
    EXPECT_FALSE(account->bmodif());

    // The stored width of a new account is below the window's minimum.
    TestHost fresh("B");
    WAutoMois *next = open(fresh);
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(next->width(), next->minimumWidth());
    EXPECT_GE(next->minimumWidth(), 750);
    next->close();
    // The window is still read after closing because its destruction is deferred; flushDeletes
    // must therefore stay last.
    EXPECT_EQ(fresh.account()->wAutoMoisWidth, next->minimumWidth());
    flushDeletes();
}

TEST_F(MonthlyWindowTest, TheWindowClosesWhenItsAccountWindowIsDestroyed)
{
    // Allocated by hand so that it can be destroyed while the window and its dialog are still open
    // on it.
    auto *host = new TestHost("Gone");
    host->setMonthly({monthly("05", "Rent", "500.00")});
    WAutoMois *window = open(*host);
    select(window, 0);
    window->ModifOperation();
    ASSERT_NE(SaisieAutoMois::existing(), nullptr);
    delete host;
    // The window must forget its host at once, as the pointer would otherwise refer to a destroyed
    // object until the deferred deletion takes place.
    EXPECT_EQ(window->host(), nullptr);
    EXPECT_EQ(WAutoMois::existing(), nullptr);
    EXPECT_EQ(SaisieAutoMois::existing(), nullptr);
    flushDeletes();
}

TEST_F(MonthlyWindowTest, MenuItemsFollowTheSelectionAndTheClipboard)
{
    TestHost host("A");
    host.setMonthly({monthly("05", "Rent", "500.00")});
    WAutoMois *window = open(host);
    MenuBar1 &bar = MenuBar1::instance();
    // The menus are set according to the front window, so the expectations below mean nothing
    // unless this one is in front.
    ASSERT_EQ(DocumentWindow::frontWindow(), window);

    setClipboard("some text");
    bar.updateMenus();
    EXPECT_TRUE(MenuBar1::FileSave()->isEnabled());
    EXPECT_FALSE(MenuBar1::OpAutoMois()->isEnabled());
    EXPECT_FALSE(MenuBar1::EditCopym()->isEnabled());
    // Paste needs a selected row as well as text on the clipboard. Any text will do at this stage:
    // "some text" enables it below, though a paste would find no operation in it.
    EXPECT_FALSE(MenuBar1::EditPaste()->isEnabled());

    select(window, 0);
    EXPECT_TRUE(MenuBar1::EditCopym()->isEnabled());
    EXPECT_TRUE(MenuBar1::EditPaste()->isEnabled());
    QGuiApplication::clipboard()->clear();
    // Clearing the clipboard is followed by an explicit update so that Paste reflects it. Copy
    // depends only on the selection and stays enabled.
    bar.updateMenus();
    EXPECT_TRUE(MenuBar1::EditCopym()->isEnabled());
    EXPECT_FALSE(MenuBar1::EditPaste()->isEnabled());

    MenuBar1::FileSave()->trigger();
    // The window has no file of its own: Save is passed on to its host, which counts the requests.
    EXPECT_EQ(host.saves, 1);
}

TEST_F(MonthlyWindowTest, ContextualMenuOffersItsFiveEntriesAndRunsTheChosenOne)
{
    TestHost host("A");
    host.setMonthly({monthly("05", "Rent", "500.00"), monthly("10", "Gym", "30.00")});
    WAutoMois *window = open(host);

    QMenu menu;
    window->ListOperation_ConstructContextualMenu(&menu);
    const QList<QAction *> entries = menu.actions();
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries.at(0)->text(), "Modify");
    EXPECT_EQ(entries.at(1)->text(), "Delete");
    EXPECT_TRUE(entries.at(2)->isSeparator());
    EXPECT_EQ(entries.at(3)->text(), "Copie");
    EXPECT_EQ(entries.at(4)->text(), "Paste");
    // The entries are enabled although nothing is selected yet; the commands themselves cope with
    // a missing selection.
    for (QAction *entry : entries)
        EXPECT_TRUE(entry->isEnabled());

    select(window, 1);
    window->ListOperation_ContextualMenuItemSelected(entries.at(3));
    EXPECT_TRUE(clipboard().startsWith(" \t10\tCard\tGym"));
    // The copied Gym has the same day as the original and goes in front of it, at row 1, which
    // becomes the selected row. Modify and Delete below therefore act on the copy.
    window->ListOperation_ContextualMenuItemSelected(entries.at(4));
    EXPECT_EQ(column(window, MonthlyList::Description), QStringList({"Rent", "Gym", "Gym"}));
    window->ListOperation_ContextualMenuItemSelected(entries.at(0));
    ASSERT_NE(SaisieAutoMois::existing(), nullptr);
    EXPECT_EQ(SaisieAutoMois::existing()->pNumOp(), 1);
    answerDelete("Save");
    window->ListOperation_ContextualMenuItemSelected(entries.at(1));
    EXPECT_EQ(window->listModel()->rowCount(), 2);
}

TEST_F(MonthlyWindowTest, TheAccountWritesTheEditedOperationsIntoItsLedger)
{
    TestHost host("A");
    // Sets the ledger to run from oldest to newest, which the row numbers checked below depend on:
    // the 5th comes before the 29th although it was entered second.
    host.account()->setTriListOperation(1);
    WAutoMois *window = open(host);
    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    // February 2024 has 29 days, so an operation due on the 31st is written on 29/02/2024.
    enter(SaisieAutoMois::existing(), "31", "Rent", "Cash", "500");
    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    // The tab in the description becomes a space, as tabs separate the fields of a line. The day 5
    // is written as 05 and "1,000" becomes "1,000.00".
    enter(SaisieAutoMois::existing(), "5", "Salary\tbonus", "Cash", "", "1,000");

    host.account()->EcritOpAutoMois("02", "2024");
    const LedgerModel *ledger = host.account()->ledger();
    ASSERT_EQ(ledger->rowCount(), 2);
    EXPECT_EQ(ledger->cells(0), (LedgerCells{"", "05/02/2024", "Auto Transf.", "Salary bonus", "Cash", "",
                                             "1,000.00", "", "1"}));
    EXPECT_EQ(ledger->cells(1),
              (LedgerCells{"", "29/02/2024", "Auto Transf.", "Rent", "Cash", "500.00", "", "", "1"}));
}

TEST(ColumnWidths, SharesTheWidthAmongPercentagesTheRestAndHiddenColumns)
{
    // Percentages are taken from the whole 1000: 30 + 100 + 90 + 130 + 100 + 100 = 550. The
    // starred column gets the remaining 450, and the final 0 hides its column.
    EXPECT_EQ(ColumnWidths::compute("3%,10%,9%,1*,13%,10%,10%,0", 1000, 8),
              (QList<int>{30, 100, 90, 450, 130, 100, 100, 0}));
    // Missing entries hide their columns; percentages above the width leave
    // nothing to the rest.
    EXPECT_EQ(ColumnWidths::compute("60%,1*,60%", 100, 4), (QList<int>{60, 0, 60, 0}));
    // A plain number is a width in itself: 20 is taken first, and the 300 left are shared two to
    // one, giving 200 and 100.
    EXPECT_EQ(ColumnWidths::compute("20,2*,1*", 320, 3), (QList<int>{20, 200, 100}));
}

TEST(ColumnWidths, NoWidthPassesWhatAScreenShowsWhateverTheTextHolds)
{
    // Upper bound for any one column. Both 16384 and 16385 come out as this width, as does a
    // single starred column with 40000 available.
    constexpr int kLargest = StoredGeometry::kLargestExtent;
    const struct
    {
        const char *widths;
        int available;
        // Its length also tells how many columns to ask for, so each case needs one expected width
        // per column.
        QList<int> expected;
    } cases[] = {
        {"1000001,-5,16384,16385", 1000, {kLargest, 0, kLargest, kLargest}},
        {"1000000%,1e308%,-50%,nan%", 1000, {kLargest, kLargest, 0, 0}},
        // Shares past counting take what the others leave, and no more.
        {"10,1e308*,1*", 1000, {10, 989, 0}},
        {"1*", 40000, {kLargest}},
    };
    // Negative and "nan" entries come out as 0, oversized ones as the largest width. With the huge
    // share, 10 + 989 + 0 = 999 stays within the 1000 available.
    for (const auto &c : cases)
        EXPECT_EQ(ColumnWidths::compute(QString::fromLatin1(c.widths), c.available, int(c.expected.size())),
                  c.expected)
            << c.widths;
}

// A full list takes no more operations, from a paste (all its lines or
// none) or from the entry dialog, and says so; texts stop at their limit.
TEST_F(MonthlyWindowTest, AFullListTakesNoMoreOperations)
{
    TestHost host("A");
    QList<QStringList> rows;
    // Stops one short of the limit, so that a single line still fits while two do not.
    for (int i = 0; i < Limits::kMaximumAutomaticOperations - 1; ++i)
        rows << monthly("05", QStringLiteral("Rent %1").arg(i), "1.00");
    host.setMonthly(rows);
    WAutoMois *window = open(host);

    // Two lines where there is room for one: neither goes in.
    setClipboard(ClipboardLine::write(monthly("01", "Pasted", "1.00"), " ", "automois").repeated(2));
    window->Paste4Clipboard(-1);
    // A full list and a shortened text have different messages. Each alert is dismissed before the
    // next step, so that the following check cannot read an old one.
    EXPECT_EQ(shownAlert(), Erreurs::Erreur24());
    dismissAlert();
    EXPECT_EQ(window->listModel()->rowCount(), Limits::kMaximumAutomaticOperations - 1);

    // One line of a description ten times too long fits, cut.
    const QString longText(10 * Limits::kMaximumInputLength, u'p');
    setClipboard(ClipboardLine::write(monthly("01", longText, "1.00"), " ", "automois"));
    window->Paste4Clipboard(-1);
    EXPECT_EQ(shownAlert(), Erreurs::Erreur23());
    dismissAlert();
    ASSERT_EQ(window->listModel()->rowCount(), Limits::kMaximumAutomaticOperations);
    // Day 01 precedes the day 05 rows, so the new operation is at row 0. Its text is the first
    // part of the long one, up to the limit.
    EXPECT_EQ(window->listModel()->cell(0, MonthlyList::Description), longText.left(Limits::kMaximumInputLength));

    // The list is now full, but Add still opens the dialog; the refusal comes only when the entry
    // is confirmed.
    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    SaisieAutoMois *dialog = SaisieAutoMois::existing();
    ASSERT_NE(dialog, nullptr);
    dialog->FieldLibelle()->setText(longText);
    // The field cuts the text as it is set, before any confirmation.
    EXPECT_EQ(dialog->FieldLibelle()->text(), longText.left(Limits::kMaximumInputLength));
    enter(dialog, "12", "Insurance", "Car", "45.5");
    EXPECT_EQ(shownAlert(), Erreurs::Erreur24());
    dismissAlert();
    // The refused entry stays on screen, so what was typed is not lost, while neither the window's
    // list nor the account's grows.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(window->listModel()->rowCount(), Limits::kMaximumAutomaticOperations);
    EXPECT_EQ(host.account()->FieldOpAutoMois()->rowCount(), Limits::kMaximumAutomaticOperations);
}
