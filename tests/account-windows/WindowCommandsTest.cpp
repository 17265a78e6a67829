// The account window's commands as a user drives them: selecting, pointing,
// deleting, the context menu, the initial balance and the search.
#include "WindowFixture.h"

#include "document/DocumentWriter.h"
#include "entry-windows/wSaisie.h"
#include "settings/SettingsStore.h"
#include "texts/TextTable.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace windowtests;

namespace {

// Shuts any question that comes up, and says whether one did.
std::shared_ptr<bool> refuseAnyQuestion()
{
    // Cancel is the answer that changes nothing, so a question that should not have come up leaves
    // the ledger as it was and the checks after it still mean something. The flag is shared
    // because it is read after the command has run, once an answer may have been given.
    return answerNextQuestion("Cancel");
}

QList<int> selectedRows(Fenetre1 *window)
{
    return window->selection().rows();
}

} // namespace

// The captions come from the topmost selected row and from how many rows are selected. In the
// ledger used here the marks are " ", "X", " ", "x", " ", " " for rows 0 to 5. Selecting {4, 1} is
// therefore decided by row 1, which is marked, and {0, 1, 5} by row 0, which is not, whatever the
// order in which the rows were selected.
TEST_F(AccountWindowTest, ButtonsAndCaptionsFollowTheSelection)
{
    struct Case { QList<int> rows; bool enabled; const char *pointing; const char *print; };
    const Case cases[] = {
        {{}, false, "Pointing", "Print"},
        {{0}, true, "Pointing", "Print"},
        {{1}, true, "Del. Pointing", "Print"},          // marked "X"
        {{3}, true, "Del. Pointing", "Print"},          // marked "x"
        {{4, 1}, true, "Del. Pointing", "Print the selection"}, // the lowest row decides
        {{0, 1, 5}, true, "Pointing", "Print the selection"},
    };
    // The cases run on one window without reopening it, so each selection has to replace the one
    // before. The empty selection comes first.
    for (const Case &c : cases) {
        selectRows(window, c.rows);
        EXPECT_EQ(window->ButtonModif()->isEnabled(), c.enabled) << c.rows.size();
        EXPECT_EQ(window->ButtonSup()->isEnabled(), c.enabled);
        EXPECT_EQ(window->ButtonPointage()->isEnabled(), c.enabled);
        EXPECT_EQ(window->ButtonPointage()->text(), QString::fromLatin1(c.pointing));
        EXPECT_EQ(window->BoutonPrint()->text(), QString::fromLatin1(c.print));
    }

    // By mouse: a click selects one row, a control-click adds another.
    QTableView *list = window->ListOperation();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, 2));
    EXPECT_EQ(selectedRows(window), QList<int>{2});
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(list, 4));
    EXPECT_EQ(selectedRows(window), (QList<int>{2, 4}));
    EXPECT_EQ(window->BoutonPrint()->text(), QStringLiteral("Print the selection"));
}

// Pointing moves the bank balance and leaves the running balances alone. The bank balance is the
// initial balance plus the marked rows: 100.00 + 50.00 (row 1) - 5.00 (row 3) = 145.00. Marking
// row 2, a debit of 20.00, gives 125.00, and unmarking it gives 145.00 again.
TEST_F(AccountWindowTest, DoubleClickPointsThenUnpointsTheRow)
{
    QTableView *list = window->ListOperation();
    const QPoint cell = cellCentre(list, 2);
    // A real double click arrives as a plain click followed by the double click. The first one
    // selects the row, which the pointing command needs: without a selected row it would only
    // beep.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
    // The new mark is a small "x"; row 1 keeps its capital "X", which counts as marked as well.
    EXPECT_EQ(marks(), (QStringList{" ", "X", "x", "x", " ", " "}));
    EXPECT_EQ(sounds.lines, QStringList{QStringLiteral("sound Ping")});
    EXPECT_EQ(window->FieldSoldeBanque()->text(), QStringLiteral("125.00"));
    EXPECT_TRUE(account().bmodif());
    EXPECT_EQ(window->ButtonPointage()->text(), QStringLiteral("Del. Pointing"));
    // A mark set now shows red, except for the balance.
    const QModelIndex description = list->model()->index(2, LedgerColumn::Description);
    const QModelIndex balance = list->model()->index(2, LedgerColumn::Balance);
    EXPECT_EQ(description.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    // No colour of its own for the balance cell means that the view paints it in its default
    // colour.
    EXPECT_FALSE(balance.data(Qt::ForegroundRole).isValid());
    // Running balances do not depend on marks.
    EXPECT_EQ(account().ledger()->cell(2, LedgerColumn::Balance), QStringLiteral("100.00"));

    // The row is still selected, so the double click alone is enough to take the mark away.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(marks(), (QStringList{" ", "X", " ", "x", " ", " "}));
    EXPECT_EQ(window->FieldSoldeBanque()->text(), QStringLiteral("145.00"));
    EXPECT_EQ(window->ButtonPointage()->text(), QStringLiteral("Pointing"));
    EXPECT_EQ(sounds.lines.size(), 2);
}

// Deleting rows recomputes both balances from the rows kept. From 100.00, the debits of 30.00,
// 20.00 and 5.00 give 70.00, 50.00 and 45.00. The bank balance loses row 1, a marked credit of
// 50.00, and keeps only the marked Bakery: 100.00 - 5.00 = 95.00.
TEST_F(AccountWindowTest, DeleteRemovesExactlyTheSelectedRowsOnceConfirmed)
{
    selectRows(window, {1, 4, 5});
    // The answer is set up before the click, because the click is what brings the question up. The
    // results are read only after settle(), once the answer has been acted on.
    const auto asked = answerNextQuestion("Save"); // the "Delete" button
    QTest::mouseClick(window->ButtonSup(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(*asked);
    EXPECT_EQ(descriptions(), (QStringList{"Rent", "Grocer", "Bakery"}));
    EXPECT_EQ(fixtures::column(account(), LedgerColumn::Balance), (QStringList{"70.00", "50.00", "45.00"}));
    EXPECT_EQ(window->FieldSoldeBanque()->text(), QStringLiteral("95.00"));
    EXPECT_TRUE(account().bmodif());
    // Sosumi goes with the question and Basso with the deletion itself: a cancelled deletion plays
    // the first one only.
    EXPECT_EQ(sounds.lines, (QStringList{"sound Sosumi", "sound Basso"}));
    EXPECT_FALSE(window->ButtonSup()->isEnabled());
    // The selection must not pass to the rows that move up into the deleted places, or a second
    // press of the button would delete operations nobody chose.
    EXPECT_TRUE(window->selection().isEmpty());
}

// Many separate runs of rows, as control-clicks leave them: exactly those
// rows go, and the balances are those of the rows kept.
TEST_F(AccountWindowTest, DeletingASelectionOfManyPiecesRemovesExactlyThoseRows)
{
    const std::vector<LedgerCells> rows = largeLedger(600);
    openWindow(rows);
    QList<int> chosen;
    // Each piece is three rows followed by a gap of four: 10 to 12, 17 to 19, and so on up to 353
    // to 355. With the first and last rows of the ledger added below, 152 rows go and 448 stay.
    // Rows removed in the wrong order would shift the later pieces and take away neighbours
    // instead.
    for (int piece = 0; piece < 50; ++piece) {
        for (int row = 0; row < 3; ++row)
            chosen << 10 + piece * 7 + row;
    }
    chosen << 0 << 599;
    selectRows(window, chosen);
    // Stops here if the selection did not take in all the rows, since the comparison further down
    // would then blame the deletion.
    ASSERT_EQ(window->selection().count(), chosen.size());

    std::vector<LedgerCells> kept;
    for (int row = 0; row < int(rows.size()); ++row) {
        if (!chosen.contains(row))
            kept.push_back(rows[size_t(row)]);
    }
    // The expected result is a second account loaded with only the kept rows and computed from
    // scratch. Its initial balance has to be the one openWindow() gives the window by default, or
    // all the balances compared below would differ.
    Account expected;
    fixtures::load(expected, kept, 1, QStringLiteral("100.00"));
    expected.CalcSolde();
    expected.CalcSoldeBanque();

    const auto asked = answerNextQuestion("Save");
    window->SupOperations();
    settle();
    EXPECT_TRUE(*asked);
    EXPECT_EQ(descriptions(), fixtures::column(expected, LedgerColumn::Description));
    EXPECT_EQ(fixtures::column(account(), LedgerColumn::Balance), fixtures::column(expected, LedgerColumn::Balance));
    EXPECT_EQ(account().soldeBanque(), expected.soldeBanque());
    EXPECT_TRUE(window->selection().isEmpty());
}

// The sound belongs to the question, so it is heard even when the answer is Cancel. The document
// must not count as modified, or closing it would ask to save a change that was never made.
TEST_F(AccountWindowTest, CancelledDeleteChangesNothingButTheAlertSound)
{
    selectRows(window, {2});
    const auto asked = answerNextQuestion("Cancel");
    window->SupOperations();
    settle();
    EXPECT_TRUE(*asked);
    EXPECT_EQ(account().ledger()->rowCount(), 6);
    EXPECT_FALSE(account().bmodif());
    EXPECT_EQ(sounds.lines, QStringList{QStringLiteral("sound Sosumi")});
}

// The beep comes in place of the question, not after it: the flag must stay false for each
// command. The double click handler is called directly here, since a mouse double click on a row
// would select it first.
TEST_F(AccountWindowTest, DeletingOrPointingWithoutASelectedRowOnlyBeeps)
{
    const std::function<void()> commands[] = {
        [this] { window->EditClear_Action(); },
        [this] { window->SupOperations(); },
        [this] { window->PointageOperations(); },
        [this] { window->ListOperation_DoublePressed(); },
    };
    for (const auto &command : commands) {
        // Sounds and selection are reset on each pass, so that the single beep expected below is
        // the one of this command.
        sounds.lines.clear();
        window->ListOperation()->clearSelection();
        const auto asked = refuseAnyQuestion();
        command();
        settle();
        EXPECT_FALSE(*asked);
        EXPECT_EQ(sounds.lines, QStringList{QStringLiteral("beep")});
        EXPECT_EQ(account().ledger()->rowCount(), 6);
        EXPECT_EQ(marks(), (QStringList{" ", "X", " ", "x", " ", " "}));
        EXPECT_FALSE(account().bmodif());
    }
}

// The whole selection takes one mark, chosen from its topmost row; the rows are not toggled one by
// one. With {0, 1}, row 0 is unmarked, so both end "x" and row 1 loses its capital. The bank
// balance becomes 100.00 - 30.00 + 50.00 - 5.00 = 115.00. With {3, 4}, row 3 is marked, so both
// end " " and its debit of 5.00 comes back: 120.00.
TEST_F(AccountWindowTest, PointingTheSelectionFollowsItsFirstRow)
{
    // First row unmarked: every selected row ends "x", "X" included.
    selectRows(window, {0, 1});
    QTest::mouseClick(window->ButtonPointage(), Qt::LeftButton);
    EXPECT_EQ(marks(), (QStringList{"x", "x", " ", "x", " ", " "}));
    EXPECT_EQ(window->ButtonPointage()->text(), QStringLiteral("Del. Pointing"));
    EXPECT_EQ(window->FieldSoldeBanque()->text(), QStringLiteral("115.00"));
    EXPECT_TRUE(account().bmodif());
    EXPECT_EQ(sounds.lines, QStringList{QStringLiteral("sound Ping")});

    // First row pointed: every selected row ends " ".
    selectRows(window, {3, 4});
    QTest::mouseClick(window->ButtonPointage(), Qt::LeftButton);
    EXPECT_EQ(marks(), (QStringList{"x", "x", " ", " ", " ", " "}));
    EXPECT_EQ(window->ButtonPointage()->text(), QStringLiteral("Pointing"));
    EXPECT_EQ(window->FieldSoldeBanque()->text(), QStringLiteral("120.00"));
}

// The window recognises a chosen command by the action object of the menu it built last, not by
// its text or place. Building another menu therefore makes the actions of the earlier one
// meaningless, even while that menu still exists.
TEST_F(AccountWindowTest, ContextMenuOffersItsFiveCommandsWhateverTheSelection)
{
    window->ListOperation()->clearSelection();
    QMenu menu;
    window->ListOperation_ConstructContextualMenu(menu);
    QStringList texts;
    for (QAction *item : menu.actions())
        texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(texts, (QStringList{"Pointing", "Modify", "Delete", "-", "Copie", "Paste"}));

    // The chosen command, found by identity.
    selectRows(window, {2});
    window->ListOperation_ContextualMenuItemSelected(menu.actions().at(0));
    EXPECT_EQ(marks().at(2), QStringLiteral("x"));

    QMenu again;
    window->ListOperation_ConstructContextualMenu(again);
    const auto asked = answerNextQuestion("Save");
    // Index 2 is Delete, after Pointing and Modify; the separator comes later and does not shift
    // it.
    window->ListOperation_ContextualMenuItemSelected(again.actions().at(2));
    settle();
    EXPECT_TRUE(*asked);
    EXPECT_EQ(account().ledger()->rowCount(), 5);

    // An action of an older menu, or none, does nothing.
    sounds.lines.clear();
    // The deletion above left nothing selected, so a Delete that got through would beep. The empty
    // list of sounds shows that the old action is dropped before it reaches any command.
    window->ListOperation_ContextualMenuItemSelected(menu.actions().at(2));
    window->ListOperation_ContextualMenuItemSelected(nullptr);
    settle();
    EXPECT_EQ(account().ledger()->rowCount(), 5);
    EXPECT_TRUE(sounds.lines.isEmpty());
}

// Both buttons reuse the entry window the account already has and show it again. They differ in
// the sound and in the modified flag: Add leaves the document unmodified until an operation is
// entered, while Modify marks it as soon as the button is pressed.
TEST_F(AccountWindowTest, AddAndModifyOpenTheEntryWindowWithTheirSounds)
{
    // A stand-in for the account's entry window, hidden since a minimise.
    QWidget entry;
    window->myWsaisie = &entry;
    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    EXPECT_EQ(sounds.lines, QStringList{QStringLiteral("sound Pop")});
    EXPECT_TRUE(entry.isVisible());
    EXPECT_FALSE(account().bmodif());

    entry.hide();
    selectRows(window, {3, 1});
    QTest::mouseClick(window->ButtonModif(), Qt::LeftButton);
    EXPECT_EQ(sounds.lines.last(), QStringLiteral("sound Tink"));
    EXPECT_TRUE(entry.isVisible());
    EXPECT_TRUE(account().bmodif());
    // The widget is local to this test, so the window lets go of it before it is destroyed.
    window->myWsaisie = nullptr;
}

// A press is quick when it comes at most 20 clock units after the press before it: 20 unlocks, 21
// does not. The gap is measured from the latest press, not the first, so {0, 30, 10} unlocks on
// its third press with a single beep, and {0, 5, 5} beeps on its second and third.
TEST_F(AccountWindowTest, TwoQuickPressesUnlockTheInitialBalance)
{
    struct Case { QList<qint64> gaps; bool unlocked; int beeps; };
    const Case cases[] = {
        {{0}, false, 0},           // the first press never unlocks
        {{0, 21}, false, 0},
        {{0, 20}, true, 1},
        {{0, 5, 5}, true, 2},      // every quick press beeps again
        {{0, 30, 10}, true, 1},
    };
    for (const Case &c : cases) {
        openWindow(smallLedger());
        for (const qint64 gap : c.gaps) {
            clock.advance(gap);
            QTest::mouseClick(window->FieldSoldeInit(), Qt::LeftButton);
        }
        // The lock shows in three ways that must agree: the window's own state, the read-only
        // field and its red or white background.
        EXPECT_EQ(window->isSoldeInitUnlocked(), c.unlocked) << c.gaps.size();
        EXPECT_EQ(!window->FieldSoldeInit()->isReadOnly(), c.unlocked);
        EXPECT_EQ(window->FieldSoldeInit()->palette().color(QPalette::Base),
                  c.unlocked ? QColor(255, 0, 0) : QColor(255, 255, 255));
        EXPECT_EQ(sounds.lines.count(QStringLiteral("beep")), c.beeps);
        // Puts a long gap after the last press, so that the first press of the next case cannot
        // count as quick.
        clock.advance(1000);
    }
}

// Return recomputes both balances from the amount typed: the first row becomes 200.00 - 30.00 =
// 170.00, and the bank balance 200.00 + 50.00 - 5.00 = 245.00.
TEST_F(AccountWindowTest, ReturnLocksTheNewInitialBalanceAndRecomputesBothBalances)
{
    QLineEdit *field = window->FieldSoldeInit();
    // The test clock is not advanced between the two clicks, so the second is a quick press and
    // unlocks the field. The tests below open the field in the same way.
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_FALSE(field->isReadOnly());
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("200.00"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_FALSE(field->hasSelectedText());
    EXPECT_EQ(account().soldeInit(), QStringLiteral("200.00"));
    EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Balance), QStringLiteral("170.00"));
    EXPECT_EQ(window->FieldSoldeBanque()->text(), QStringLiteral("245.00"));
    // A new initial balance is a change to save.
    EXPECT_TRUE(account().bmodif());
    // The Return went on to the window, which recomputed once more.
    EXPECT_FALSE(account().bModifSoldeInit);
}

// Checks that the whole amount is replaced. If only the figures before the decimal point were
// selected, typing 1000 over 123456.78 would leave 1000.78. The account keeps the text as typed,
// "1000", while the balance computed from it is written with its cents: 970.00.
TEST_F(AccountWindowTest, ATripleClickOrADoubleClickAndCtrlAGiveTheWholeInitialBalanceToWhatIsTyped)
{
    // A double click alone opens the field with the figures before the
    // decimal point selected: typing would keep the cents.
    struct Case { const char *gesture; std::function<void(QLineEdit *)> select; };
    const Case cases[] = {
        {"triple click", [](QLineEdit *field) {
             QTest::mouseClick(field, Qt::LeftButton);
             QTest::mouseDClick(field, Qt::LeftButton);
             // A press soon after a double click is a triple click for QLineEdit, which then
             // selects the whole line.
             QTest::mouseClick(field, Qt::LeftButton);
         }},
        {"double click, then Ctrl+A", [](QLineEdit *field) {
             QTest::mouseClick(field, Qt::LeftButton);
             QTest::mouseDClick(field, Qt::LeftButton);
             QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gesture);
        openWindow(smallLedger(), 1, QStringLiteral("123456.78"));
        QLineEdit *field = window->FieldSoldeInit();
        c.select(field);
        EXPECT_FALSE(field->isReadOnly());
        QTest::keyClicks(field, QStringLiteral("1000"));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(account().soldeInit(), QStringLiteral("1000"));
        EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Balance), QStringLiteral("970.00"));
        clock.advance(1000);
    }
}

// Leaving the field takes in the new amount and marks the document modified, but the running
// balances wait for a recomputation. The first row stays at 100.00 - 30.00 = 70.00 until
// CalculSoldes_Action() makes it 300.00 - 30.00 = 270.00.
TEST_F(AccountWindowTest, LeavingTheInitialBalanceLocksItWithoutRecomputing)
{
    QLineEdit *field = window->FieldSoldeInit();
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("300.00"));
    QTest::mouseClick(window->ListOperation()->viewport(), Qt::LeftButton, {}, cellCentre(window->ListOperation(), 0));
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->text(), QStringLiteral("300.00"));
    EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Balance), QStringLiteral("70.00"));
    EXPECT_TRUE(account().bmodif());
    window->CalculSoldes_Action();
    EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Balance), QStringLiteral("270.00"));

    // Unlocked and locked again without a change: nothing to save.
    account().setBmodif(false);
    clock.advance(1000);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_FALSE(account().bmodif());
}

// An initial balance beyond 25 digits does not come in (the sums made from
// it must stay within the 26 digits that are read and written): Return or
// leaving the field gives back the balance it had, and says so. Up to 25
// digits, what is shown is what counts and what is saved.
TEST_F(AccountWindowTest, AnInitialBalanceBeyondTheLargestIsRefusedAndTheOldOneStays)
{
    QLineEdit *field = window->FieldSoldeInit();
    struct Case
    {
        const char *typed;
        bool byReturn;
    };
    const Case cases[] = {
        {"10000000000000000000000000", true},
        {"-10,000,000,000,000,000,000,000,000.00", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // The flag is cleared for each case so that a refused amount can be seen to leave the
        // document unmodified.
        account().setBmodif(false);
        clock.advance(1000);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        if (c.byReturn)
            QTest::keyClick(field, Qt::Key_Return);
        else
            QTest::mouseClick(window->ListOperation()->viewport(), Qt::LeftButton, {},
                              cellCentre(window->ListOperation(), 0));
        EXPECT_EQ(shownAlert(), Erreurs::erreur10());
        dismissAlert();
        EXPECT_TRUE(field->isReadOnly());
        EXPECT_EQ(field->text(), QStringLiteral("100.00"));
        EXPECT_EQ(account().soldeInit(), QStringLiteral("100.00"));
        EXPECT_FALSE(account().bmodif());
        // Recomputing shows that the refused amount is not kept anywhere: the first row still
        // comes out at 100.00 - 30.00.
        window->CalculSoldes_Action();
        EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Balance), QStringLiteral("70.00"));
        // The line breaks around the text make the match cover a whole line of the document, so an
        // amount that merely ends in 100.00 would not pass.
        EXPECT_TRUE(DocumentWriter::wholeDocument(account()).contains("\n100.00\t// Initial balance\n"));
    }

    clock.advance(1000);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    // The largest amount taken in: 25 nines before the decimal point. Less the first row's 30.00
    // it ends in 969.99, with no digit lost to rounding. The document holds it without separators,
    // as it was typed.
    QTest::keyClicks(field, QStringLiteral("9999999999999999999999999.99"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(shownAlert(), QString());
    EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Balance),
              QStringLiteral("9,999,999,999,999,999,999,999,969.99"));
    EXPECT_TRUE(account().bmodif());
    EXPECT_TRUE(DocumentWriter::wholeDocument(account()).contains("\n9999999999999999999999999.99\t// Initial balance\n"));
}

// Losing the focus normally locks the field, as a click in the list does. A popup menu also takes
// the focus, and must be the exception, or the field would be read-only by the time Paste is
// chosen.
TEST_F(AccountWindowTest, TheFieldsOwnMenuLeavesTheInitialBalanceUnlocked)
{
    QLineEdit *field = window->FieldSoldeInit();
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("250.00"));

    // The field's own menu (to paste an amount) takes the focus for a
    // moment only: the field stays open for the amount.
    QContextMenuEvent request(QContextMenuEvent::Mouse, field->rect().center(),
                              field->mapToGlobal(field->rect().center()));
    QApplication::sendEvent(field, &request);
    QWidget *menu = QApplication::activePopupWidget();
    // Stops the test if no menu came up: the checks below would pass without having tested
    // anything, and menu->close() would use a null pointer.
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_TRUE(window->isSoldeInitUnlocked());
    menu->close();
    settle();

    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Balance), QStringLiteral("220.00"));
    EXPECT_TRUE(account().bmodif());
}

// Return recomputes whatever the state of the lock. The account's amount is set directly, without
// going through the field, so the balances are out of date until then: they become 0.00 - 30.00 =
// -30.00 and 0.00 + 50.00 - 5.00 = 45.00. Recomputing alone does not mark the document modified.
TEST_F(AccountWindowTest, ReturnInTheLockedFieldRecomputesAllTheSame)
{
    account().setSoldeInit(QStringLiteral("0.00"));
    window->FieldSoldeInit()->setFocus();
    QTest::keyClick(window->FieldSoldeInit(), Qt::Key_Return);
    EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Balance), QStringLiteral("-30.00"));
    EXPECT_EQ(window->FieldSoldeBanque()->text(), QStringLiteral("45.00"));
    EXPECT_FALSE(account().bmodif());
}

// Typing and the two buttons start from different places. Typing includes the selected row, so
// that lengthening "groc" to "grocer" stays on row 2; Next and Previous begin beyond it, or they
// would find the same row again. Both buttons wrap round the ends: with matches at rows 2 and 5,
// Next from 5 gives 2, and Previous from 2 gives 5.
TEST_F(AccountWindowTest, SearchStepsThroughMatchesWithWrapAndBeepsWhenNone)
{
    QLineEdit *search = window->SearchField1();
    // Typing searches from the selected row, itself first; no selection:
    // from the first row. Letter case does not count.
    QTest::keyClicks(search, QStringLiteral("groc"));
    EXPECT_EQ(selectedRows(window), QList<int>{2});
    QTest::keyClicks(search, QStringLiteral("er"));
    EXPECT_EQ(selectedRows(window), QList<int>{2});
    EXPECT_TRUE(sounds.lines.isEmpty());

    struct Step { bool next; int selected; };
    const Step steps[] = {{true, 5}, {true, 2}, {false, 5}, {false, 2}};
    for (const Step &step : steps) {
        if (step.next)
            QTest::mouseClick(window->SearchNext(), Qt::LeftButton);
        else
            QTest::mouseClick(window->SearchPrevious(), Qt::LeftButton);
        EXPECT_EQ(selectedRows(window), QList<int>{step.selected});
    }
    EXPECT_TRUE(sounds.lines.isEmpty());

    // Without a selection, Previous starts from the last row.
    window->ListOperation()->clearSelection();
    // The date text matches the first and the last row alike, so the row found depends only on
    // where the search starts.
    search->setText(QStringLiteral("/02/2025"));
    EXPECT_EQ(selectedRows(window), QList<int>{0});
    window->ListOperation()->clearSelection();
    window->SearchPrevious_Pressed();
    EXPECT_EQ(selectedRows(window), QList<int>{5});
    // Several selected: from the first of them.
    selectRows(window, {3, 1});
    window->SearchNext_Pressed();
    EXPECT_EQ(selectedRows(window), QList<int>{2});

    // No match: a beep at each keystroke, the selection left alone.
    QTest::keyClicks(search, QStringLiteral("zz"));
    EXPECT_EQ(sounds.lines, (QStringList{"beep", "beep"}));
    window->SearchNext_Pressed();
    EXPECT_EQ(sounds.lines.size(), 3);
    EXPECT_EQ(selectedRows(window), QList<int>{2});

    // An empty search does nothing.
    search->clear();
    window->SearchNext_Pressed();
    window->SearchPrevious_Pressed();
    EXPECT_EQ(sounds.lines.size(), 3);
}

// A sort reorders the account's own rows, and so marks the document modified. Each operation takes
// its balance along: Rent shows 70.00 wherever it lands, because balances follow the order of
// dates and not the order shown. The sort is kept as a column number, negative when descending: a
// second press on Date turns 1 into -1.
TEST_F(AccountWindowTest, HeaderPressesSortTheLedgerItself)
{
    QHeaderView *header = window->ListOperation()->horizontalHeader();
    const auto press = [header](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                 header->height() / 2));
    };
    const QStringList balances = fixtures::column(account(), LedgerColumn::Balance);

    press(LedgerColumn::Description);
    EXPECT_EQ(account().TriListOperation(), 2);
    EXPECT_EQ(descriptions(), (QStringList{"Bakery", "Grocer", "grocer", "Refund", "Rent", "Salary"}));
    EXPECT_EQ(account().ledger()->cell(4, LedgerColumn::Balance), QStringLiteral("70.00")); // Rent's own
    EXPECT_TRUE(account().bmodif());
    EXPECT_EQ(header->sortIndicatorSection(), LedgerColumn::Description);

    press(LedgerColumn::Date);
    EXPECT_EQ(account().TriListOperation(), 1);
    EXPECT_EQ(fixtures::column(account(), LedgerColumn::Balance), balances);
    press(LedgerColumn::Date);
    EXPECT_EQ(account().TriListOperation(), -1);
    EXPECT_EQ(descriptions().first(), QStringLiteral("grocer"));
    // The latest operation now comes first and shows the final balance of the account.
    EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Balance), QStringLiteral("100.25"));
    EXPECT_EQ(header->sortIndicatorSection(), LedgerColumn::Date);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // The selection follows its operation through a sort.
    selectRows(window, {0});
    press(LedgerColumn::Description);
    EXPECT_EQ(account().ledger()->cell(window->selection().first(), LedgerColumn::Description),
              QStringLiteral("grocer"));
}

// The operation goes to its place by date, here between rows 2 and 3, and not to the end. The
// window has to select it where it landed.
TEST_F(AccountWindowTest, AnOperationWrittenIntoTheLedgerIsSelected)
{
    oLigne ligne = fixtures::operation(QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("2025"),
                                       QStringLiteral("Books"), QStringLiteral("9.00"));
    account().EcritOperation(ligne);
    EXPECT_EQ(selectedRows(window), QList<int>{3});
    EXPECT_TRUE(window->ButtonSup()->isEnabled());
}

TEST_F(AccountWindowTest, TheEntryWindowIsMadeOnceAndEntersItsOperationsIntoThisAccount)
{
    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    // A QPointer turns null when its window is destroyed, which is how the end of the test tells a
    // window that is gone from one that is only hidden.
    QPointer<wSaisie> entry = qobject_cast<wSaisie *>(window->myWsaisie.data());
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->host(), static_cast<AccountHost *>(window.data()));
    EXPECT_EQ(entry->pNumOp(), -1);

    // An operation typed there lands in this ledger, selected.
    const auto type = [](QLineEdit *field, const QString &text) {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    type(entry->FieldMois(), QStringLiteral("2"));
    type(entry->FieldAnnee(), QStringLiteral("2025"));
    type(entry->FieldJour(), QStringLiteral("12"));
    entry->MenuType()->setCurrentIndex(1);
    entry->FieldLibelle()->setEditText(QStringLiteral("Books"));
    entry->MenuCategorie()->setCurrentIndex(0);
    type(entry->FieldDebit(), QStringLiteral("9"));
    QTest::mouseClick(entry->BouttonOK(), Qt::LeftButton);
    ASSERT_EQ(account().ledger()->rowCount(), 7);
    EXPECT_EQ(descriptions().at(3), QStringLiteral("Books"));
    EXPECT_EQ(selectedRows(window), QList<int>{3});
    // Row 2 stands at 100.00, so a debit of 9.00 entered just after it gives 91.00.
    EXPECT_EQ(account().ledger()->cell(3, LedgerColumn::Balance), QStringLiteral("91.00"));
    EXPECT_TRUE(account().bmodif());

    // Modif. loads the first selected row into the same window.
    selectRows(window, {4, 1});
    QTest::mouseClick(window->ButtonModif(), Qt::LeftButton);
    EXPECT_EQ(window->myWsaisie, entry.data());
    // The operation is held by its id and not by its row number, which a sort or an insertion
    // would change. Row 1 is the topmost of the two selected.
    EXPECT_EQ(entry->modifiedId(), account().ledger()->rowId(1));

    // Closed by the user, it lets go; the next Add makes a new one.
    entry->close();
    settle();
    EXPECT_TRUE(entry.isNull());
    EXPECT_FALSE(window->myWsaisie);
    window->Boutonsaisie_Pressed();
    EXPECT_TRUE(qobject_cast<wSaisie *>(window->myWsaisie.data()));
}
