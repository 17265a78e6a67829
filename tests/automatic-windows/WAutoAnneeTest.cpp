/*
 * Runs the window of yearly operations on test accounts and follows rows from the account into the
 * list and back. Opening loads FieldOpAutoAnnee, then computes the month marks, the annual totals
 * and the recap; entering, deleting, pasting and dragging write the rows back at once and mark the
 * account as changed. One window and one entry dialog serve whichever account is shown, so several
 * tests change the list or the account while an entry is open. The clipboard, the clock and the
 * sound record are shared as well, and are set or cleared before the step under test.
 */
#include "AutoTestSupport.h"

#include "automatic-windows/SaisieAutoAnnee.h"
#include "automatic-windows/WAutoAnnee.h"
#include "automatic-windows/WAutoMois.h"
#include "automatic/YearlyList.h"
#include "document/DocumentReader.h"
#include "document/DocumentWriter.h"
#include "exchange/ClipboardLine.h"
#include "support/WindowTestSupport.h"
#include "texts/TextTable.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <iterator>
#include <memory>
#include <ostream>

// Kept outside the unnamed namespace: GoogleTest finds PrintTo through the namespace of the
// argument's type, which for QString is the global one. A failed comparison then shows the text in
// quotes.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Stands in the first cell of a row whose beep is on; other rows have a blank there, or nothing
// once the dialog has written them with the box unticked.
const QString kBeep = QStringLiteral(u"\u266A");

// A yearly row as an account keeps it; its date cell holds no marks, which
// the window computes again.
QStringList yearly(const QString &day, const QString &months, const QString &description,
                   const QString &debit = QString(), const QString &credit = QString(),
                   const QString &mark = QStringLiteral(" "))
{
    // Months are two digits each, run together: "0106" is January and June. The total, just before
    // them, is left empty too, for the window to work out.
    return {mark, day + " ............", "Card", description, "Taxes", debit, credit, "", months};
}

void setClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// Drops a row of the list before another, as a drag in the list does.
void drag(WAutoAnnee *window, int row, int before)
{
    AutoListModel *list = window->listModel();
    // mimeData hands its object over to the caller, hence the unique_ptr.
    const std::unique_ptr<QMimeData> dragged(list->mimeData({list->index(row, 0)}));
    // The row numbers are those before the move: in a list of three, row 0 dropped before 3 ends
    // up last. The model moves the row itself, so nothing has to be removed afterwards.
    list->dropMimeData(dragged.get(), Qt::MoveAction, before, 0, QModelIndex());
}

// Gives the ticked months in calendar order, whatever the order in which they were ticked.
QStringList checkedMonths(SaisieAutoAnnee *dialog)
{
    QStringList months;
    for (int month = 1; month <= 12; ++month) {
        if (dialog->monthBox(month)->isChecked())
            months << QString::number(month);
    }
    return months;
}

} // namespace

TEST_F(YearlyWindowTest, OpensOnTheAccountWithItsRowsRecapTitleAndBounds)
{
    TestHost host("Household.tvr");
    host.setYearly({yearly("05", "0106", "Tax", "", "50.00", kBeep), yearly("12", "03", "Insurance", "120.00"),
                    yearly("20", "12", "Gift", "", "15.50")});
    Account *account = host.account();
    // These bounds are read when the window opens on the account, so they must be set before
    // openYearly.
    account->wAutoAnneeLeft = 20;
    account->wAutoAnneeTop = 150;
    account->wAutoAnneeWidth = 760;
    account->wAutoAnneeHeight = 400;

    WAutoAnnee *window = openYearly(host);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Yearly automatic operations");
    EXPECT_EQ(window->geometry(), QRect(20, 150, 760, 400));
    EXPECT_EQ(window->LabelCompte()->text(), "Household.tvr");
    // A mark is twelve places, January to December, with the initial of a chosen month and a dot
    // elsewhere: "0106" becomes "J....J......".
    EXPECT_EQ(column(window, YearlyList::Date),
              QStringList({"05 J....J......", "12 ..M.........", "20 ...........D"}));
    // An annual total is the amount times the number of months, with debits negative: a credit of
    // 50.00 in two months gives 100.00, a debit of 120.00 in one gives -120.00.
    EXPECT_EQ(column(window, YearlyList::AnnualTotal), QStringList({"100.00", "-120.00", "15.50"}));
    EXPECT_EQ(column(window, YearlyList::Beep), QStringList({kBeep, " ", " "}));
    // The last row loaded is selected; loading wrote nothing back.
    EXPECT_EQ(window->selectedRow(), 2);
    EXPECT_TRUE(window->ButtonModif()->isEnabled());
    EXPECT_TRUE(window->ButtonSup()->isEnabled());
    // The account still has the dots without marks: opening computes them for the list and leaves
    // the stored row alone until something is written back.
    EXPECT_EQ(account->FieldOpAutoAnnee()->cell(0, YearlyList::Date), "05 ............");
    EXPECT_FALSE(account->bmodif());

    QTableView *list = window->ListOperation();
    // The month numbers stay in the row for the computations and for copying; the user sees them
    // as the marks in the date column.
    EXPECT_TRUE(list->isColumnHidden(YearlyList::Months));
    EXPECT_EQ(list->model()->headerData(7, Qt::Horizontal).toString(), "Annual Total");
    EXPECT_EQ(list->dragDropMode(), QAbstractItemView::InternalMove);

    // The recap: two rows of fourteen cells, labels and year in bold.
    const AutoListModel *recap = window->totalModel();
    EXPECT_TRUE(window->TotalOperation()->horizontalHeader()->isVisible());
    EXPECT_EQ(recap->headerData(1, Qt::Horizontal).toString(), "Jan");
    EXPECT_EQ(recap->headerData(13, Qt::Horizontal).toString(), "Total");
    ASSERT_EQ(recap->rowCount(), 2);
    EXPECT_EQ(recap->rowCells(0),
              QStringList({"Debit", "", "", "120.00", "", "", "", "", "", "", "", "", "", "120.00"}));
    // Cells 1 to 12 are the months and cell 13 is the year: 50.00 in January, 50.00 in June and
    // 15.50 in December make 115.50.
    EXPECT_EQ(recap->rowCells(1),
              QStringList({"Credit", "50.00", "", "", "", "", "50.00", "", "", "", "", "", "15.50", "115.50"}));
    for (int row : {0, 1}) {
        for (int cell = 0; cell < 14; ++cell) {
            const bool bold = recap->data(recap->index(row, cell), Qt::FontRole).value<QFont>().bold();
            EXPECT_EQ(bold, cell == 0 || cell == 13) << row << "," << cell;
        }
    }

    // Another account without yearly operations: nothing listed, no recap.
    TestHost empty("Empty.tvr");
    // The same window is bound to the second account, which is why the recap pointer taken above
    // can still be used.
    EXPECT_EQ(openYearly(empty), window);
    EXPECT_EQ(window->listModel()->rowCount(), 0);
    EXPECT_EQ(recap->rowCount(), 0);
    EXPECT_EQ(window->LabelCompte()->text(), "Empty.tvr");
    EXPECT_FALSE(window->ButtonModif()->isEnabled());
}

// The new operation has day 5 and still goes below days 20 and 25: this list keeps the order of
// entry and does not sort by day.
TEST_F(YearlyWindowTest, AddEntersANewOperationAfterTheLastRow)
{
    TestHost host("A");
    host.setYearly({yearly("20", "03", "Insurance", "120.00"), yearly("25", "12", "Gift", "", "15.50")});
    WAutoAnnee *window = openYearly(host);

    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    SaisieAutoAnnee *dialog = SaisieAutoAnnee::existing();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(sounds.lines, QStringList({"sound Pop"}));
    // The account's entry date: its day, and its month ticked.
    EXPECT_EQ(dialog->pNumOp(), -1);
    EXPECT_EQ(dialog->FieldJour()->text(), "14");
    // March comes ticked from the entry date. The row checked further down has 0107 alone, so the
    // months entered replace this tick and do not add to it.
    EXPECT_EQ(checkedMonths(dialog), QStringList({"3"}));
    EXPECT_FALSE(dialog->cbBeep()->isChecked());
    EXPECT_EQ(dialog->MenuType()->currentText(), "Auto Transf.");
    EXPECT_EQ(dialog->MenuCategorie()->currentIndex(), -1);

    sounds.lines.clear();
    dialog->cbBeep()->setChecked(true);
    // The tab in the description has to become a blank, since tabs part the cells in the saved
    // document and on the clipboard. The months are given as 7, 1 and stored as 0107.
    enterYearly(dialog, "5", {7, 1}, "Car\ttax", "Car", "45.5");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(sounds.lines, QStringList({"sound Glass"}));
    EXPECT_EQ(column(window, YearlyList::Description), QStringList({"Insurance", "Gift", "Car tax"}));
    // A debit of 45.50 in two months makes the total -91.00.
    EXPECT_EQ(window->listModel()->rowCells(2), QStringList({kBeep, "05 J.....J.....", "Auto Transf.", "Car tax",
                                                             "Car", "45.50", "", "-91.00", "0107"}));
    EXPECT_EQ(window->selectedRow(), 2);
    EXPECT_EQ(host.account()->FieldOpAutoAnnee()->rows(), window->listModel()->rows());
    EXPECT_TRUE(host.account()->bmodif());
    EXPECT_EQ(window->totalModel()->cell(0, 1), "45.50");
    // The debits of the year: 120.00 for Insurance and 91.00 for Car tax make 211.00.
    EXPECT_EQ(window->totalModel()->cell(0, 13), "211.00");
}

TEST_F(YearlyWindowTest, ModifyFillsTheOperationWhereItStands)
{
    TestHost host("A");
    host.setYearly({yearly("05", "01", "Rent", "500.00"), yearly("10", "02", "Gym", "30.00"),
                    yearly("15", "0601", "Car", "90.00", "", kBeep)});
    WAutoAnnee *window = openYearly(host);
    select(window, 2);
    QTest::mouseClick(window->ButtonModif(), Qt::LeftButton);
    SaisieAutoAnnee *dialog = SaisieAutoAnnee::existing();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(sounds.lines, QStringList({"sound Tink"}));
    // Here the dialog holds the row it was opened on, where a new operation has -1.
    EXPECT_EQ(dialog->pNumOp(), 2);
    EXPECT_EQ(dialog->FieldJour()->text(), "15");
    EXPECT_EQ(checkedMonths(dialog), QStringList({"1", "6"}));
    // The field keeps the months as the account had them, June first; they are put in calendar
    // order when OK writes them.
    EXPECT_EQ(dialog->FieldMois()->text(), "0601");
    EXPECT_TRUE(dialog->cbBeep()->isChecked());
    EXPECT_EQ(dialog->MenuType()->currentText(), "Card");
    EXPECT_EQ(dialog->MenuCategorie()->currentText(), "Taxes");
    EXPECT_EQ(dialog->FieldDebit()->text(), "90.00");

    // A smaller day, another month, no beep: filled in place, months in
    // calendar order.
    dialog->FieldJour()->setText("1");
    dialog->monthBox(12)->setChecked(true);
    dialog->cbBeep()->setChecked(false);
    QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(column(window, YearlyList::Description), QStringList({"Rent", "Gym", "Car"}));
    // Three months at 90.00 make -270.00. Day 01 does not move the row up, and the first cell is
    // empty, not a blank, once the beep is unticked.
    EXPECT_EQ(window->listModel()->rowCells(2), QStringList({"", "01 J....J.....D", "Card", "Car", "Taxes", "90.00",
                                                             "", "-270.00", "010612"}));
    EXPECT_EQ(host.account()->FieldOpAutoAnnee()->rows(), window->listModel()->rows());
    EXPECT_TRUE(host.account()->bmodif());
}

TEST_F(YearlyWindowTest, OpeningAnOperationAndPressingOkKeepsEveryMonthTheListMarks)
{
    // Months written otherwise than the dialog writes them, as a paste from
    // another program or an older document may hold them.
    struct Case
    {
        QString months, marks, written;
    };
    // OK writes the months again from the ticked boxes, so a month that failed to tick its box
    // would be lost without a word. "3" and " 6" are read as single months, "1203" is put in
    // order, and 13 in "0313" is no month and is dropped.
    const Case cases[] = {
        {"3", "..M.........", "03"},
        {"1203", "..M........D", "0312"},
        {"0313", "..M.........", "03"},
        {" 6", ".....J......", "06"},
    };
    TestHost host("A");
    QList<QStringList> rows;
    for (const Case &c : cases)
        rows << yearly("10", c.months, "Op " + c.months, "5.00");
    host.setYearly(rows);
    WAutoAnnee *window = openYearly(host);
    const AutoListModel *list = window->listModel();
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const Case &c = cases[row];
        // Ensures that the case and the row belong together before the dialog changes the row.
        ASSERT_EQ(list->cell(row, YearlyList::Description), "Op " + c.months);
        EXPECT_EQ(list->cell(row, YearlyList::Date), "10 " + c.marks);
        SaisieAutoAnnee *dialog = modifyYearly(window, row);
        // OK is pressed with no field touched, so whatever differs afterwards comes from opening
        // and writing back alone.
        QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
        ASSERT_FALSE(dialog->isVisible()) << c.months.toStdString() << ": " << shownAlert().toStdString();
        // The marks must be the same as before, while the month cell takes the form of two digits
        // each.
        EXPECT_EQ(list->cell(row, YearlyList::Date), "10 " + c.marks) << c.months.toStdString();
        EXPECT_EQ(list->cell(row, YearlyList::Months), c.written);
    }
}

TEST_F(YearlyWindowTest, DeleteAsksFirstAndDropsAnEntryUnderWay)
{
    TestHost host("A");
    host.setYearly({yearly("05", "01", "Rent", "500.00"), yearly("10", "02", "Gym", "30.00")});
    WAutoAnnee *window = openYearly(host);
    SaisieAutoAnnee *dialog = modifyYearly(window, 0);
    ASSERT_NE(dialog, nullptr);
    dialog->FieldLibelle()->setText("Changed");

    select(window, 1);
    sounds.lines.clear();
    // The answer is arranged before the click, because the click is what asks the question and the
    // test gets control back after it is answered.
    answerDelete("Cancel");
    QTest::mouseClick(window->ButtonSup(), Qt::LeftButton);
    EXPECT_EQ(sounds.lines, QStringList({"sound Sosumi"}));
    EXPECT_EQ(window->listModel()->rowCount(), 2);
    // After Cancel the entry on the other row must go on undisturbed, and the account counts as
    // unchanged.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(host.account()->bmodif());

    sounds.lines.clear();
    // "Save" is the name of the button that confirms the deletion.
    answerDelete("Save");
    QTest::mouseClick(window->ButtonSup(), Qt::LeftButton);
    EXPECT_EQ(sounds.lines, QStringList({"sound Sosumi", "sound Basso"}));
    EXPECT_EQ(column(window, YearlyList::Description), QStringList({"Rent"}));
    EXPECT_EQ(host.account()->FieldOpAutoAnnee()->rows(), window->listModel()->rows());
    EXPECT_TRUE(host.account()->bmodif());
    // No row is selected after a deletion, so a second press cannot take the row that moved up.
    EXPECT_FALSE(window->ButtonSup()->isEnabled());
    // The entry under way in the dialog is dropped with it.
    EXPECT_FALSE(dialog->isVisible());
    // Called directly, since the button is on a hidden dialog. The dialog was filled from Rent, a
    // row that is still there, and yet "Changed" must not reach it: deleting another row has ended
    // the entry.
    dialog->PushButton1_Pressed();
    EXPECT_EQ(column(window, YearlyList::Description), QStringList({"Rent"}));

    // The last one gone, the recap has no row left.
    select(window, 0);
    answerDelete("Save");
    window->SupOperations();
    EXPECT_EQ(window->listModel()->rowCount(), 0);
    // With no operation there are no recap rows, rather than two rows of empty amounts.
    EXPECT_EQ(window->totalModel()->rowCount(), 0);
    EXPECT_EQ(host.account()->FieldOpAutoAnnee()->rowCount(), 0);
}

TEST_F(YearlyWindowTest, CopyPutsTheRowWithItsMonthsAndPastingItBackAddsACopy)
{
    TestHost host("A");
    host.setYearly({yearly("05", "0106", "Tax", "", "50.00", kBeep)});
    WAutoAnnee *window = openYearly(host);
    select(window, 0);
    EXPECT_TRUE(window->runMenuHandler("EditCopym"));
    // The line has the cells parted by tabs, without the annual total, then the months, the name
    // of the list and a carriage return. The name is what lets a paste tell where a line comes
    // from.
    const QString line = kBeep + "\t05 J....J......\tCard\tTax\tTaxes\t\t50.00\t0106\tautoannee\r";
    EXPECT_EQ(clipboard(), line);

    sounds.lines.clear();
    EXPECT_TRUE(window->runMenuHandler("EditPaste"));
    ASSERT_EQ(window->listModel()->rowCount(), 2);
    // The copy comes back without its beep. Its total is computed anew, 50.00 in two months, as
    // the line does not carry it.
    EXPECT_EQ(window->listModel()->rowCells(1),
              QStringList({" ", "05 J....J......", "Card", "Tax", "Taxes", "", "50.00", "100.00", "0106"}));
    EXPECT_EQ(window->selectedRow(), 1);
    // Both rows now credit 50.00 in January and in June: 100.00 a month and 200.00 for the year.
    EXPECT_EQ(window->totalModel()->cell(1, 1), "100.00");
    EXPECT_EQ(window->totalModel()->cell(1, 13), "200.00");
    // Written back at once, and a change to save.
    EXPECT_EQ(host.account()->FieldOpAutoAnnee()->rows(), window->listModel()->rows());
    EXPECT_TRUE(host.account()->bmodif());
    EXPECT_TRUE(sounds.lines.isEmpty());

    // The contextual menu's Copy with no row selected empties the clipboard.
    QMenu menu;
    window->ListOperation_ConstructContextualMenu(&menu);
    select(window, -1);
    // Position 3 is Copy in the order in which the menu is built. QMenu counts separators among
    // its actions, so a change to that order moves the number.
    window->ListOperation_ContextualMenuItemSelected(menu.actions().at(3));
    EXPECT_EQ(clipboard(), QString());
}

TEST_F(YearlyWindowTest, PasteTakesLinesOfEveryListUpToTheFirstForeignOne)
{
    // A line from the monthly list names a day but no month, and takes that of the current date;
    // fixing the date in May puts Loan in month 05.
    clock.setToday(QDate(2024, 5, 2));
    TestHost host("A");
    host.setYearly({yearly("10", "02", "Gym", "30.00")});
    WAutoAnnee *window = openYearly(host);

    // The date of a ledger line is day first: 07/03/2025 gives day 07 and month 03, and the year
    // is dropped.
    const QString ledger = ClipboardLine::write({"X", "07/03/2025", "Card", "Books", "Holidays", "12.00", ""}, " ",
                                                "general");
    const QString monthly = ClipboardLine::write({" ", "28", "Transfer", "Loan", "House", "300.00", ""}, " ",
                                                 "automois");
    const QString yearlyLine = ClipboardLine::write(
        {kBeep, "01 J...........", "Card", "New\tyear", "Taxes", "", "1.00"}, "01", "autoannee");
    const QString dayZero = ClipboardLine::write({" ", "00", "Card", "Nowhere", "Taxes", "1.00", ""}, " ",
                                                 "automois");
    // Ends in a name that is none of the three lists. The ledger line that follows it went in at
    // the head of the clipboard, so its absence the second time shows that the paste stopped here.
    const QString stranger = " \t01\tCard\tAfter stop\tCash\t1.00\t\t \tother\r";
    setClipboard(ledger + monthly + yearlyLine + dayZero + stranger + ledger);

    window->Paste4Clipboard(-1);
    // The line of day 00 leaves no row either, and the tab in "New\tyear" has become a blank.
    EXPECT_EQ(column(window, YearlyList::Description), QStringList({"Gym", "Books", "Loan", "New year"}));
    EXPECT_EQ(column(window, YearlyList::Date),
              QStringList({"10 .F..........", "07 ..M.........", "28 ....M.......", "01 J..........."}));
    EXPECT_EQ(column(window, YearlyList::Months), QStringList({"02", "03", "05", "01"}));
    // The yearly line carried the beep sign, and a paste does not take it over.
    EXPECT_EQ(column(window, YearlyList::Beep), QStringList({" ", " ", " ", " "}));
    EXPECT_EQ(window->selectedRow(), 3);
    EXPECT_EQ(host.account()->FieldOpAutoAnnee()->rows(), window->listModel()->rows());
    EXPECT_TRUE(host.account()->bmodif());

    // Text of another program pastes nothing and changes nothing.
    host.account()->setBmodif(false);
    // A text without tabs, a line with too few cells, and an empty clipboard.
    for (const QString &text : {QString("A plain sentence"), QString("a\tb\tc\r"), QString()}) {
        setClipboard(text);
        window->Paste4Clipboard(0);
    }
    // The first paste left four rows and a recap of two, and they are still as they were.
    EXPECT_EQ(window->listModel()->rowCount(), 4);
    EXPECT_EQ(window->totalModel()->rowCount(), 2);
    EXPECT_FALSE(host.account()->bmodif());
}

TEST_F(YearlyWindowTest, ARowDraggedElsewhereIsWrittenBackAtOnce)
{
    TestHost host("A");
    host.setYearly({yearly("05", "01", "Rent"), yearly("10", "02", "Gym"), yearly("15", "03", "Car")});
    WAutoAnnee *window = openYearly(host);
    select(window, 0);

    // Row 0 is dropped past the last of three rows. The selection goes along with the row and does
    // not stay at its old number.
    drag(window, 0, 3);
    EXPECT_EQ(column(window, YearlyList::Description), QStringList({"Gym", "Car", "Rent"}));
    EXPECT_EQ(window->selectedRow(), 2);
    EXPECT_EQ(host.account()->FieldOpAutoAnnee()->rows(), window->listModel()->rows());
    EXPECT_TRUE(host.account()->bmodif());

    // Opened again: the order given stays.
    EXPECT_EQ(openYearly(host), window);
    // Rows are loaded in the order the account keeps: Rent, day 05, stays below Car, day 15.
    EXPECT_EQ(column(window, YearlyList::Description), QStringList({"Gym", "Car", "Rent"}));
}

TEST_F(YearlyWindowTest, AnEntryFindsItsOperationAgainWhereverTheListMovedIt)
{
    TestHost host("A");
    host.setYearly({yearly("05", "01", "Rent", "500.00"), yearly("10", "02", "Gym", "30.00")});
    WAutoAnnee *window = openYearly(host);
    SaisieAutoAnnee *dialog = modifyYearly(window, 0);
    ASSERT_NE(dialog, nullptr);

    // While the dialog is open: the row is dragged last, a line is pasted,
    // and the window is opened again on the same account.
    drag(window, 0, 2);
    setClipboard(ClipboardLine::write({" ", "01", "Card", "Pasted", "Taxes", "1.00", ""}, " ", "automois"));
    window->Paste4Clipboard(-1);
    openYearly(host);
    ASSERT_EQ(column(window, YearlyList::Description), QStringList({"Gym", "Rent", "Pasted"}));
    // Opening the window on the account it already shows must leave the entry open, unlike opening
    // it on another account.
    ASSERT_TRUE(dialog->isVisible());

    dialog->FieldLibelle()->setText("Rent of the flat");
    QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
    // OK fills Rent in row 1, its place after the drag, and leaves Gym and the pasted line alone.
    EXPECT_EQ(column(window, YearlyList::Description), QStringList({"Gym", "Rent of the flat", "Pasted"}));
    EXPECT_EQ(host.account()->FieldOpAutoAnnee()->rows(), window->listModel()->rows());
}

TEST_F(YearlyWindowTest, RebindingHidesTheEntryDialogAndItsOkWritesNowhere)
{
    TestHost first("First");
    TestHost second("Second");
    first.setYearly({yearly("05", "01", "Rent", "500.00"), yearly("10", "02", "Gym", "30.00")});
    // Both accounts have a row 1, the number the dialog is opened on, so an entry kept by mistake
    // would find a row to overwrite in either of them.
    second.setYearly({yearly("07", "03", "Loan", "300.00"), yearly("09", "04", "Music", "10.00")});
    first.account()->wAutoAnneeLeft = 20;
    second.account()->wAutoAnneeLeft = 30;
    second.account()->wAutoAnneeTop = 90;
    second.account()->wAutoAnneeWidth = 760;
    second.account()->wAutoAnneeHeight = 420;

    WAutoAnnee *window = openYearly(first);
    SaisieAutoAnnee *dialog = modifyYearly(window, 1);
    ASSERT_NE(dialog, nullptr);
    dialog->FieldLibelle()->setText("Changed");

    EXPECT_EQ(openYearly(second), window);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(window->LabelCompte()->text(), "Second");
    EXPECT_EQ(column(window, YearlyList::Description), QStringList({"Loan", "Music"}));
    EXPECT_EQ(window->geometry(), QRect(30, 90, 760, 420));

    // The hidden dialog still holds "Changed" for row 1. Pressing OK must not put it over Music,
    // which now has that row, nor over Gym in the account left behind.
    dialog->PushButton1_Pressed();
    EXPECT_EQ(column(window, YearlyList::Description), QStringList({"Loan", "Music"}));
    EXPECT_EQ(first.account()->FieldOpAutoAnnee()->cell(1, YearlyList::Description), "Gym");
    EXPECT_EQ(second.account()->FieldOpAutoAnnee()->cell(1, YearlyList::Description), "Music");
    EXPECT_FALSE(first.account()->bmodif());
    EXPECT_FALSE(second.account()->bmodif());

    // Closing stores the bounds in the account shown, and closes the dialog.
    window->setGeometry(40, 95, 750, 430);
    window->close();
    EXPECT_EQ(WAutoAnnee::existing(), nullptr);
    EXPECT_EQ(SaisieAutoAnnee::existing(), nullptr);
    const Account *shown = second.account();
    // The bounds go to the account bound last, as they stood at the moment of closing.
    EXPECT_EQ(QRect(shown->wAutoAnneeLeft, shown->wAutoAnneeTop, shown->wAutoAnneeWidth, shown->wAutoAnneeHeight),
              QRect(40, 95, 750, 430));
    // The first keeps the place the window opened at for it.
    EXPECT_EQ(first.account()->wAutoAnneeLeft, 20);
    EXPECT_EQ(first.account()->wAutoAnneeWidth, 750);
}

TEST_F(YearlyWindowTest, ClosingWritesBackMarksAndTotalsThatTheAccountHadWrong)
{
    TestHost host("A");
    host.setYearly({yearly("05", "0106", "Tax", "", "50.00")});
    WAutoAnnee *window = openYearly(host);
    window->close();
    flushDeletes();
    // Opening leaves the stored row alone, so these marks and this total, 50.00 in two months,
    // reach the account through the close.
    EXPECT_EQ(host.account()->FieldOpAutoAnnee()->rowCells(0),
              QStringList({" ", "05 J....J......", "Card", "Tax", "Taxes", "", "50.00", "100.00", "0106"}));
    // The list's own form of what the account held is no change of the
    // user's.
    EXPECT_FALSE(host.account()->bmodif());

    // Right as they are: closing changes nothing and marks nothing.
    host.account()->setBmodif(false);
    openYearly(host)->close();
    flushDeletes();
    EXPECT_FALSE(host.account()->bmodif());
}

// The Edit items follow the selection and the clipboard as in the monthly
// window (the same code); what differs is the command that is disabled.
TEST_F(YearlyWindowTest, WhileInFrontItDisablesTheCommandThatOpensItAndSavesItsAccount)
{
    TestHost host("A");
    host.setYearly({yearly("05", "01", "Rent", "500.00")});
    WAutoAnnee *window = openYearly(host);
    // What the menus offer depends on the window in front, so the checks below mean nothing unless
    // it is this one.
    ASSERT_EQ(DocumentWindow::frontWindow(), window);
    // The items are brought up to date by this call; without it they could still show the state
    // for an earlier window.
    MenuBar1::instance().updateMenus();
    EXPECT_FALSE(MenuBar1::OpAutoAnnee()->isEnabled());
    EXPECT_TRUE(MenuBar1::FileSave()->isEnabled());
    // The command reaches the account through the front window, and the host counts the request.
    MenuBar1::FileSave()->trigger();
    EXPECT_EQ(host.saves, 1);
}

// In either list, an amount beyond the largest kept would be shown as
// pasted and saved as one its own reader calls damage: a paste that holds
// one adds no row, says so, and leaves the account as it was. The largest
// amount goes in, and the totals shown are what is saved.
TEST_F(YearlyWindowTest, APasteHoldingAnAmountBeyondTheLargestAddsNothingToEitherList)
{
    TestHost host("A");
    host.setMonthly({{" ", "10", "Card", "Gym", "Cash", "30.00", ""}});
    host.setYearly({yearly("10", "02", "Tax", "30.00")});
    // A good line goes first on purpose: had the paste added lines as it read them, this one would
    // be in the list by the time the huge one is refused.
    const QString fine = ClipboardLine::write({" ", "05", "Card", "Fine", "Cash", "1.00", ""}, " ", "automois");
    // 10,000,000,000,000,000 lies above 9,000,000,000,000,000, the largest amount kept.
    const QString huge =
        ClipboardLine::write({" ", "06/03/2024", "Card", "Huge", "Cash", "10000000000000000", ""}, " ", "general");
    const QString largest =
        ClipboardLine::write({" ", "07", "Card", "Largest", "Cash", "", "9,000,000,000,000,000.00"}, " ", "automois");
    struct Case
    {
        const char *what;
        std::function<AutoListWindow *()> open;
        QPoint creditTotal; // row, column of the total of credits shown
    };
    const Case cases[] = {
        {"monthly", [&] { return static_cast<AutoListWindow *>(open(host)); }, QPoint(0, 6)},
        {"yearly", [&] { return static_cast<AutoListWindow *>(openYearly(host)); }, QPoint(1, 13)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AutoListWindow *window = c.open();
        // The two cases share one account, and the one before has marked it as changed.
        host.account()->setBmodif(false);
        // The saved bytes and the rows are taken after opening, so that the comparison covers the
        // paste alone.
        const QByteArray before = DocumentWriter::wholeDocument(*host.account());
        const QList<QStringList> rows = window->listModel()->rows();
        const QList<QStringList> totals = window->totalModel()->rows();
        setClipboard(fine + huge);
        window->Paste4Clipboard(-1);
        EXPECT_EQ(shownAlert(), Erreurs::erreur10());
        // Dismissed here so that the empty alert text checked after the second paste speaks for
        // that paste.
        dismissAlert();
        EXPECT_EQ(window->listModel()->rows(), rows);
        EXPECT_EQ(window->totalModel()->rows(), totals);
        EXPECT_FALSE(host.account()->bmodif());
        // Compared inside EXPECT_TRUE, so that a failure does not print two whole documents.
        EXPECT_TRUE(DocumentWriter::wholeDocument(*host.account()) == before);

        setClipboard(largest);
        window->Paste4Clipboard(-1);
        EXPECT_EQ(shownAlert(), QString());
        EXPECT_TRUE(host.account()->bmodif());
        // The row already there is a debit, so the credit total is the pasted amount alone; in the
        // yearly list the line falls in one month and counts once.
        EXPECT_EQ(window->totalModel()->cell(c.creditTotal.x(), c.creditTotal.y()), "9,000,000,000,000,000.00");
        const QByteArray saved = DocumentWriter::wholeDocument(*host.account());
        // The document writes amounts without commas, and an empty debit as 0.00.
        EXPECT_TRUE(saved.contains("\tLargest\tCash\t0.00\t9000000000000000.00\t"));
        Account reread;
        // Reading the saved bytes into a new account shows that the reader accepts the largest
        // amount as well as the paste does.
        EXPECT_EQ(DocumentReader::read(saved, reread, ReadContext::current()).status, DocumentStatus::Read);
        window->close();
    }
}
