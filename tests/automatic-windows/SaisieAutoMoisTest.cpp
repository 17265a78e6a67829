/*
 * Drives the entry dialog of the monthly list through the window that opens it, and reads the
 * outcome in the dialog's fields, the window's list and the account. A click on Boutonsaisie fills
 * the dialog from the account and the lists in routines. PushButton1 checks the fields, then
 * either hides the dialog and hands a row to the list, or shows an alert and leaves the dialog
 * open. One dialog object serves successive openings until it is closed. The lists in routines,
 * the clock and the sound record are shared state, so a test sets or clears them before the step
 * it measures.
 */
#include "AutoTestSupport.h"

#include "automatic/MonthlyList.h"
#include "automatic/MonthlyListModel.h"
#include "automatic-windows/SaisieAutoMois.h"
#include "widgets/UpDownArrows.h"
#include "automatic-windows/WAutoMois.h"
#include "settings/SettingsStore.h"
#include "widgets/ErreurWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Starts a test with one row, of day 10, in the list and the dialog open for a new operation, so
// that the body can fill fields and press OK at once.
class EntryDialogTest : public MonthlyWindowTest
{
protected:
    void SetUp() override
    {
        MonthlyWindowTest::SetUp();
        host.setMonthly({{" ", "10", "Card", "Gym", "Cash", "30.00", ""}});
        window = open(host);
        QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
        dialog = SaisieAutoMois::existing();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests may
        // use this pointer without checking it again.
        ASSERT_NE(dialog, nullptr);
        // Drops what opening the window and the dialog may have recorded, so that a test sees the
        // sounds of its own steps.
        sounds.lines.clear();
    }

    // Gives an empty string both when there is no alert and when one exists but is hidden, since
    // hiding the alert does not have to destroy it. The text alone therefore tells whether
    // something was reported.
    QString alertShown() const
    {
        ErreurWindow *alert = ErreurWindow::instance();
        if (!alert || !alert->isVisible())
            return QString();
        return alert->findChild<QLabel *>("STerreur")->text();
    }

    // The amount is in Qt's wheel units, where 120 is one notch of an ordinary wheel and a
    // positive value turns it away from the user.
    static void wheel(QWidget *target, int vertical) { turnWheel(target, 0, vertical); }

    TestHost host{"Household.tvr"};
    WAutoMois *window = nullptr;
    // Stays good while the dialog is merely hidden, as OK does. After close() the object is
    // deleted, so a test that closes it has to ask existing() for the next one.
    SaisieAutoMois *dialog = nullptr;
};

} // namespace

// Uses the base fixture on purpose: with no window opening the dialog, no account has filled it,
// and the day 15 and the name "Untitled" are still there to be seen.
TEST_F(MonthlyWindowTest, AFreshEntryDialogShowsItsDesignValues)
{
    SaisieAutoMois *dialog = SaisieAutoMois::instance();
    EXPECT_EQ(dialog->windowTitle(), "Seizure / Modif montly automatic operations");
    EXPECT_EQ(dialog->size(), QSize(415, 266));
    EXPECT_EQ(dialog->FieldJour()->text(), "15");
    EXPECT_TRUE(dialog->FieldLibelle()->text().isEmpty());
    EXPECT_TRUE(dialog->FieldDebit()->text().isEmpty());
    EXPECT_TRUE(dialog->FieldCredit()->text().isEmpty());
    EXPECT_EQ(dialog->LabelCompte()->text(), "Untitled");
    // The dialog is not on screen, so isVisible() would be false for an ordinary field too.
    // isVisibleTo tells whether this one would stay hidden once the dialog is shown.
    EXPECT_FALSE(dialog->FieldPointage()->isVisibleTo(dialog));
    // Filled with the settings, nothing chosen.
    EXPECT_EQ(dialog->MenuType()->count(), routines::nbNature);
    EXPECT_EQ(dialog->MenuCategorie()->count(), routines::NbCategories);
    EXPECT_EQ(dialog->MenuLibelle()->count(), routines::NbLibelles);
    EXPECT_EQ(dialog->MenuLibelle()->itemText(1), "Personnel cash");
    for (QComboBox *menu : {dialog->MenuType(), dialog->MenuCategorie(), dialog->MenuLibelle()})
        EXPECT_EQ(menu->currentIndex(), -1);
    EXPECT_TRUE(dialog->FieldDebit()->text().isEmpty());
    // With TabFocus a click on OK leaves the keyboard focus where it was, and the arrows take none
    // at all, so stepping the day does not pull the cursor out of a field.
    EXPECT_EQ(dialog->PushButton1()->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(dialog->ArrowsJour()->focusPolicy(), Qt::NoFocus);
}

TEST_F(EntryDialogTest, ANewOperationOpensOnTheEntryDayWithTheFifthType)
{
    // A widget has the keyboard focus only in an active window; without this wait the focus check
    // below could fail for reasons outside the dialog.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(dialog->LabelCompte()->text(), "Household.tvr");
    // -1 stands for a new operation; when an existing one is modified, this holds a row of the
    // list instead.
    EXPECT_EQ(dialog->pNumOp(), -1);
    EXPECT_EQ(dialog->FieldJour()->text(), "14");
    EXPECT_TRUE(dialog->FieldJour()->hasFocus());
    EXPECT_EQ(dialog->FieldJour()->selectedText(), "14");
    EXPECT_EQ(dialog->MenuType()->currentText(), "Auto Transf.");
    EXPECT_EQ(dialog->MenuCategorie()->currentIndex(), -1);
    // One blank, not an empty text: it becomes the first cell of the row that OK hands over.
    EXPECT_EQ(dialog->FieldPointage()->text(), " ");
    EXPECT_EQ(dialog->geometry().topLeft(), QPoint(50, 50));
}

// The order is day, description, category, then amounts. The case with neither description nor
// category shows it: the description alone is reported. A good debit does not excuse a bad credit,
// as "1" with "1-" shows.
TEST_F(EntryDialogTest, OkChecksTheFieldsInOrderAndStopsAtTheFirstFault)
{
    struct Case { QString day, description, category, debit, credit, message; };
    const Case cases[] = {
        {"0", "Rent", "Cash", "1", "", "Incorrect day"},
        {"32", "Rent", "Cash", "1", "", "Incorrect day"},
        {"", "Rent", "Cash", "1", "", "Incorrect day"},
        {"x", "Rent", "Cash", "1", "", "Incorrect day"},
        {"5", "", "", "1", "", "The wording is empty"},
        {"5", "Rent", "", "1", "", "Select one category"},
        {"5", "Rent", "Cash", "", "", "Debit and credit are empty"},
        {"5", "Rent", "Cash", "12a", "", "Incorrect numeric value."},
        {"5", "Rent", "Cash", "1", "1-", "Incorrect numeric value."},
        {"5", "Rent", "Cash", "99999999999999999", "", "Incorrect numeric value."},
    };
    for (const Case &c : cases) {
        sounds.lines.clear();
        enter(dialog, c.day, c.description, c.category, c.debit, c.credit);
        EXPECT_EQ(alertShown(), c.message) << c.day.toStdString() << "/" << c.description.toStdString();
        EXPECT_EQ(sounds.lines, QStringList({"sound Sosumi"}));
        EXPECT_TRUE(dialog->isVisible());
        // The alert is hidden before the next case, or a text left from this one could pass for a
        // new report.
        ErreurWindow::instance()->hide();
    }
    // Past the day check, the field already shows two digits.
    EXPECT_EQ(dialog->FieldJour()->text(), "05");
    // Ten refused entries have added no row beside the one from the setup, nor marked the account
    // as changed.
    EXPECT_EQ(window->listModel()->rowCount(), 1);
    EXPECT_FALSE(host.account()->bmodif());
}

TEST_F(EntryDialogTest, OkHandsBackTheCleanedOperation)
{
    struct Case { QString day, debit, credit; QStringList cells; };
    // Commas are dropped wherever they stand, so "1234,5" is 12345 and not 1234.5. A debit of two
    // blanks passes the check for empty amounts and gives an empty cell. Near 1.2e15 a double
    // moves in steps of 0.25 and would turn .78 into .75, so the last case shows that cents are
    // kept exactly.
    const Case cases[] = {
        {"7", "1234,5", "", {" ", "07", "Auto Transf.", "Rent ", "Cash", "12,345.00", "", ""}},
        {"31", "  ", "", {" ", "31", "Auto Transf.", "Rent ", "Cash", "", "", ""}},
        {"1", "1,234.5", "2", {" ", "01", "Auto Transf.", "Rent ", "Cash", "1,234.50", "2.00", ""}},
        {"2", "1234567890123456.78", "9000000000000000",
         {" ", "02", "Auto Transf.", "Rent ", "Cash", "1,234,567,890,123,456.78", "9,000,000,000,000,000.00", ""}},
    };
    for (const Case &c : cases) {
        // Emptied first, so that the operation of this case is the single row, at index 0.
        window->listModel()->clear();
        window->CopyOpAuto();
        // OK hid the dialog in the case before, so it has to be opened again; in the first case it
        // is still open and this click just fills it afresh.
        QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
        enter(dialog, c.day, "Rent\n", "Cash", c.debit, c.credit);
        EXPECT_FALSE(dialog->isVisible()) << c.day.toStdString();
        ASSERT_EQ(window->listModel()->rowCount(), 1);
        // A line break typed or pasted into the description became a blank.
        EXPECT_EQ(window->listModel()->rowCells(0), c.cells);
        EXPECT_EQ(dialog->FieldJour()->text(), c.cells.at(1));
    }
}

TEST_F(EntryDialogTest, TheDayStepsAndWrapsWithArrowsAndWheel)
{
    struct Case { QString start; const char *how; QString result; };
    // An empty day counts as 0: up gives 1, and down falls below 1 and wraps to 31. Going down
    // from 45 gives 44, with no jump to 31. The wheel counts by its direction: 600, five notches,
    // is still one step, and 0 is none. Results have no leading zero.
    const Case cases[] = {
        {"31", "up", "1"},   {"1", "down", "31"},  {"", "up", "1"},      {"", "down", "31"},
        {"45", "down", "44"}, {"14", "up", "15"},  {"14", "wheel+", "15"}, {"14", "wheel-", "13"},
        {"14", "wheel0", "14"}, {"14", "wheel+600", "15"}, {"14", "arrowwheel+", "15"},
        {"14", "click-up", "15"}, {"1", "click-down", "31"},
    };
    for (const Case &c : cases) {
        dialog->FieldJour()->setText(c.start);
        const QString how = QString::fromLatin1(c.how);
        if (how == "up")
            dialog->JourUp();
        else if (how == "down")
            dialog->Jourdown();
        else if (how == "wheel+")
            wheel(dialog->FieldJour(), 120);
        else if (how == "wheel-")
            wheel(dialog->FieldJour(), -120);
        else if (how == "wheel0")
            wheel(dialog->FieldJour(), 0);
        else if (how == "wheel+600")
            wheel(dialog->FieldJour(), 600);
        else if (how == "arrowwheel+")
            wheel(dialog->ArrowsJour()->upButton(), 120);
        else if (how == "click-up")
            QTest::mouseClick(dialog->ArrowsJour()->upButton(), Qt::LeftButton);
        else if (how == "click-down")
            QTest::mouseClick(dialog->ArrowsJour()->downButton(), Qt::LeftButton);
        EXPECT_EQ(dialog->FieldJour()->text(), c.result) << c.start.toStdString() << " " << c.how;
    }
}

TEST_F(EntryDialogTest, TheDayFieldTakesTwoCharactersAndTodayWritesThePlainDay)
{
    dialog->FieldJour()->clear();
    QTest::keyClicks(dialog->FieldJour(), "123");
    EXPECT_EQ(dialog->FieldJour()->text(), "12");
    // A fixed date keeps the result free of the day the test runs. The button writes "5"; the
    // second digit comes later, when OK passes the day check.
    clock.setToday(QDate(2024, 3, 5));
    QTest::mouseClick(dialog->PushButton2(), Qt::LeftButton);
    EXPECT_EQ(dialog->FieldJour()->text(), "5");
}

TEST_F(EntryDialogTest, APresetFillsWhatTheUserHasNotTyped)
{
    // The index is set by the program, and QComboBox sends activated only for a choice made by the
    // user, so the dialog has to answer the change of index itself.
    dialog->MenuLibelle()->setCurrentIndex(dialog->MenuLibelle()->findText("Personnel cash"));
    EXPECT_EQ(dialog->FieldLibelle()->text(), "Personnel cash");
    EXPECT_EQ(dialog->MenuCategorie()->currentText(), "Cash");
    EXPECT_EQ(dialog->MenuType()->currentText(), "Card");
    EXPECT_EQ(dialog->FieldDebit()->text(), "60.00");
    EXPECT_EQ(dialog->FieldCredit()->text(), "");

    dialog->FieldDebit()->setText("75");
    dialog->FieldCredit()->setText("3");
    // Category written in other letters still finds its entry; a preset
    // without amounts leaves the typed ones.
    dialog->MenuLibelle()->setCurrentIndex(dialog->MenuLibelle()->findText("Gasoline"));
    EXPECT_EQ(dialog->FieldLibelle()->text(), "Gasoline");
    EXPECT_EQ(dialog->MenuCategorie()->currentText(), "Car");
    EXPECT_EQ(dialog->FieldDebit()->text(), "75");
    EXPECT_EQ(dialog->FieldCredit()->text(), "3");

    // A turn of the wheel over a menu applies nothing.
    wheel(dialog->MenuLibelle(), -120);
    // A QComboBox left to itself would step to its next row on this turn, and the preset of that
    // row would overwrite the fields.
    EXPECT_EQ(dialog->MenuLibelle()->currentText(), "Gasoline");
}

TEST_F(EntryDialogTest, APresetAmountThatRoundsToZeroIsOfferedAsNone)
{
    // Under half a cent a preset's amount would show as "0.00".
    routines::ListeLibelles = QStringList{"Refund\tCash\tCard\t0.001\t12.50", "Fee\tCash\tCard\t3\t0.004"};
    // The number of presets is held apart from the list, so both must be changed together. A
    // preset is one line with description, category, type, debit and credit parted by tabs.
    routines::NbLibelles = 2;
    struct Case
    {
        const char *preset, *debit, *credit;
    };
    const Case cases[] = {{"Refund", "", "12.50"}, {"Fee", "3.00", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.preset);
        // Opening again loads the new presets and clears the fields. Without the clearing, the
        // credit 12.50 from Refund would still stand under Fee, because a preset without an amount
        // leaves that field alone.
        QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
        dialog->MenuLibelle()->setCurrentIndex(dialog->MenuLibelle()->findText(c.preset));
        EXPECT_EQ(dialog->FieldDebit()->text(), c.debit);
        EXPECT_EQ(dialog->FieldCredit()->text(), c.credit);
    }
}

TEST_F(EntryDialogTest, ReturnPressesOkAndEscapeDoesNothing)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // Escape ordinarily dismisses a dialog; here it must not throw away an entry under way.
    QTest::keyClick(dialog->FieldJour(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    dialog->FieldLibelle()->setText("Rent");
    // The day and the type keep the values the dialog opened with, so description, category and
    // one amount are enough for OK to accept.
    dialog->MenuCategorie()->setCurrentIndex(0);
    dialog->FieldDebit()->setText("5");
    QTest::keyClick(dialog->FieldDebit(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(window->listModel()->rowCount(), 2);
}

TEST_F(EntryDialogTest, ThePositionIsStoredAsTheDialogMovesAndWhenItCloses)
{
    Account *account = host.account();
    account->SaisieAutoMensLeft = 300;
    account->SaisieAutoMensTop = 120;
    // The dialog is already open here: the click moves it to the stored place, so the position is
    // read at an opening and not just when the object is made.
    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    EXPECT_EQ(dialog->geometry().topLeft(), QPoint(300, 120));

    // Moved, then OK: the account keeps where it was moved, and the next use
    // shows it there.
    dialog->setGeometry(QRect(QPoint(60, 70), dialog->size()));
    EXPECT_EQ(QPoint(account->SaisieAutoMensLeft, account->SaisieAutoMensTop), QPoint(60, 70));
    // Moving the dialog stores its place without marking the account as changed, so the user is
    // not asked to save for it.
    EXPECT_FALSE(account->bmodif());
    enter(dialog, "3", "Rent", "Cash", "5");
    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    EXPECT_EQ(dialog->geometry().topLeft(), QPoint(60, 70));

    dialog->setGeometry(QRect(QPoint(80, 90), dialog->size()));
    // A QPointer turns null when its object is destroyed, which the plain pointer in the fixture
    // cannot tell.
    const QPointer<SaisieAutoMois> closed(dialog);
    dialog->close();
    EXPECT_EQ(SaisieAutoMois::existing(), nullptr);
    EXPECT_EQ(account->SaisieAutoMensLeft, 80);
    EXPECT_EQ(account->SaisieAutoMensTop, 90);
    // existing() forgets the dialog as soon as it closes, but the object itself may wait for the
    // event loop; this runs the pending deletions.
    flushDeletes();
    EXPECT_TRUE(closed.isNull());

    // The next use makes a fresh dialog at the stored place.
    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    ASSERT_NE(SaisieAutoMois::existing(), nullptr);
    EXPECT_EQ(SaisieAutoMois::existing()->geometry().topLeft(), QPoint(80, 90));
}

TEST_F(EntryDialogTest, MenusFollowTheSettingsAtEachOpening)
{
    routines::ListeNature = QStringList{"Cheque", "Card", "Cash"};
    routines::nbNature = 3;
    routines::ListeCategories = QStringList{"Home", "Food"};
    routines::NbCategories = 2;
    routines::ListeLibelles = QStringList{"Bread\tFood\tCash\t2.50\t "};
    routines::NbLibelles = 1;
    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    EXPECT_EQ(dialog->MenuType()->count(), 3);
    // No fifth type: nothing chosen.
    EXPECT_EQ(dialog->MenuType()->currentIndex(), -1);
    EXPECT_EQ(dialog->MenuCategorie()->count(), 2);
    // Bread has a debit of 2.50 and a blank for its credit, and its category and type are looked
    // up by name in the shortened menus.
    dialog->MenuLibelle()->setCurrentIndex(0);
    EXPECT_EQ(dialog->MenuCategorie()->currentText(), "Food");
    EXPECT_EQ(dialog->MenuType()->currentText(), "Cash");
    EXPECT_EQ(dialog->FieldDebit()->text(), "2.50");

    // A modified operation whose category left the settings opens with none.
    select(window, 0);
    window->ModifOperation();
    // The row holds category Cash and type Card. The categories are now Home and Food, so Cash has
    // no match and must not fall back on the first row, while Card is still among the types.
    EXPECT_EQ(dialog->MenuCategorie()->currentIndex(), -1);
    EXPECT_EQ(dialog->MenuType()->currentText(), "Card");
}

TEST_F(EntryDialogTest, SettingsChangedWhileTheDialogIsOpenNeverChooseAnotherRow)
{
    // The preferences insert a category, a type and a preset at the top of
    // their lists while the dialog shows the lists as they were.
    routines::ListeCategories.prepend("Aaa");
    // After the insertions a row number read from the menu is one short of its place in the
    // settings: the row of "Personnel cash" would lead to the preset that stood above it. The
    // choice must therefore go by what the menu shows.
    ++routines::NbCategories;
    routines::ListeNature.prepend("Bbb");
    ++routines::nbNature;
    routines::ListeLibelles.prepend("Ccc\tAaa\tBbb\t1.00\t ");
    ++routines::NbLibelles;

    // The preset shown as "Personnel cash" fills Personnel cash, in the
    // category and type of that name.
    dialog->MenuLibelle()->setCurrentIndex(dialog->MenuLibelle()->findText("Personnel cash"));
    EXPECT_EQ(dialog->FieldLibelle()->text(), "Personnel cash");
    EXPECT_EQ(dialog->MenuCategorie()->currentText(), "Cash");
    EXPECT_EQ(dialog->MenuType()->currentText(), "Card");
    EXPECT_EQ(dialog->FieldDebit()->text(), "60.00");

    dialog->FieldJour()->setText("3");
    QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
    ASSERT_FALSE(dialog->isVisible());
    // Day 03 goes in ahead of the row of day 10, so the new operation is row 0.
    EXPECT_EQ(window->listModel()->rowCells(0),
              QStringList({" ", "03", "Card", "Personnel cash", "Cash", "60.00", "", ""}));
}
