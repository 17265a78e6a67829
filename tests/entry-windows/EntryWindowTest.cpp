/*
 * Checks the entry window from its bare design state through typing, validating, modifying and
 * closing. The layout tests build an unbound wSaisie on their own, while the others use EntryTest,
 * where an operation goes from the fields through OK into the ledger and the window is then made
 * ready for the next. Expected balances start from the fixture's 1,000.00, and rows are compared
 * after the ledger has put them in date order. Several tests depend on which field has the focus
 * when OK is pressed, since leaving a field may correct it. Deletions that Qt defers are carried
 * out by sending the posted events explicitly.
 */
#include "EntryFixtures.h"

#include "account-windows/Fenetre1.h"
#include "ledger/FullLedger.h"
#include "sounds/Sounds.h"
#include "texts/Limits.h"
#include "texts/TextTable.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QWindow>

using namespace entrytest;

namespace {

// From an initial 1,000.00 the balances run 500.00, 480.00, 2,480.00. Only Food is marked, so the
// bank balance is 980.00.
std::vector<LedgerCells> threeOperations()
{
    return {
        ledgerRow("01/03/2024", "Card", "Rent", "500.00"),
        ledgerRow("05/03/2024", "Card", "Food", "20.00", QString(), "X"),
        ledgerRow("20/03/2024", "Transfer", "Salary", QString(), "2,000.00"),
    };
}

} // namespace

TEST(EntryWindowLayout, AWindowNotYetBoundShowsItsDesignState)
{
    routines::resetSettingsToLoadValues();
    // Lives on the stack although it has WA_DeleteOnClose, so it must not be closed here: Qt would
    // then delete an object it does not own.
    wSaisie window;
    EXPECT_EQ(window.parentWidget(), nullptr);
    EXPECT_TRUE(window.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(window.windowTitle(), "Seizure / Modification");
    EXPECT_EQ(window.size(), QSize(422, 289));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(window.FieldJour()->text(), "15");
    EXPECT_EQ(window.FieldMois()->text(), "12");
    EXPECT_EQ(window.FieldAnnee()->text(), "2000");
    EXPECT_EQ(window.LabelCompte()->text(), "Untitled");
    EXPECT_TRUE(window.FieldDebit()->text().isEmpty());
    EXPECT_TRUE(window.FieldCheque()->text().isEmpty());
    EXPECT_TRUE(window.FieldLibelle()->currentText().isEmpty());
    EXPECT_FALSE(window.CBpointage()->isChecked());
    EXPECT_EQ(window.MenuType()->count(), 0);
    EXPECT_EQ(window.MenuLibelle()->count(), 0);
    EXPECT_FALSE(window.FieldPointage()->isEnabled());
    EXPECT_TRUE(window.FieldPointage()->isHidden());
    EXPECT_TRUE(window.EcritOpMens()->isEnabled());

    // Every control answers to its name, at its place.
    struct Place { const char *name; QRect bounds; };
    // Controls are found by object name, so this table also fixes the names that other tests look
    // up. Bounds are x, y, width and height inside the window.
    const Place places[] = {
        {"FieldJour", {13, 56, 27, 22}},     {"FieldMois", {70, 56, 27, 22}},
        {"FieldAnnee", {127, 56, 48, 22}},   {"ArrowsJour", {41, 54, 13, 23}},
        {"MenuType", {216, 54, 186, 25}},    {"FieldCheque", {300, 87, 93, 25}},
        {"MenuCategorie", {221, 120, 189, 25}}, {"MenuLibelle", {12, 152, 195, 25}},
        {"BouttonOK", {336, 247, 71, 20}},   {"PushButtonToday", {41, 86, 117, 20}},
        {"CBpointage", {40, 198, 100, 20}},  {"FieldLibelle", {10, 118, 197, 22}},
        {"EcritOpMens", {16, 248, 304, 20}}, {"LabelCompte", {52, 0, 336, 20}},
        {"FieldDebit", {308, 164, 80, 25}},  {"FieldCredit", {308, 201, 80, 25}},
        {"FieldPointage", {6, 238, 80, 22}},
    };
    for (const Place &place : places) {
        auto *control = window.findChild<QWidget *>(QString::fromLatin1(place.name));
        ASSERT_NE(control, nullptr) << place.name;
        EXPECT_EQ(control->geometry(), place.bounds) << place.name;
    }
    // The cheque's caption keeps its place and takes what its text needs of
    // the room before the cheque field.
    const QRect cheque = window.StaticText4()->geometry();
    EXPECT_EQ(cheque.topLeft(), QPoint(221, 91));
    EXPECT_GE(cheque.width(), 67);
    // The caption starts at 221 and the field at 300, so with right() being the last pixel covered
    // the width may be 67 to 79.
    EXPECT_LT(cheque.right(), window.FieldCheque()->geometry().left());
}

TEST(EntryWindowLayout, CaptionsAndHelpTexts)
{
    routines::resetSettingsToLoadValues();
    wSaisie window;
    EXPECT_EQ(window.StaticText1()->text(), "Day");
    EXPECT_EQ(window.StaticText4()->text(), "Bank Check");
    EXPECT_EQ(window.StaticText6()->text(), "Credit");
    EXPECT_EQ(window.PushButtonToday()->text(), "Today");
    EXPECT_EQ(window.CBpointage()->text(), "Pointing");
    EXPECT_EQ(window.BouttonOK()->text(), "OK");
    EXPECT_EQ(window.EcritOpMens()->text(), "Writing monthly auto operations");
    EXPECT_EQ(window.FieldJour()->toolTip(), "Click on the arrows or scroll up / down to increase or decrease.");
    EXPECT_EQ(window.FieldCheque()->toolTip(), "Number of next bank check");
    EXPECT_EQ(window.MenuLibelle()->toolTip(),
              "Select the item that you want or enter directly in top field. If You want to add, del or modify "
              "some items, choose \"Preferences\" in menu application.");
    EXPECT_TRUE(window.FieldLibelle()->toolTip().isEmpty());
    // The help text's carriage return becomes a line break on screen.
    const QString help = window.EcritOpMens()->toolTip();
    // Qt breaks a tool tip's line at a line feed, so no carriage return may be left in the text.
    EXPECT_FALSE(help.contains(u'\r'));
    EXPECT_TRUE(help.contains(QStringLiteral("will write. \nTo edit automatic operations")));
}

TEST(EntryWindowLayout, ChequeNumberingSettingIsTakenWhenTheWindowIsMade)
{
    routines::resetSettingsToLoadValues();
    routines::gPrefCheque = 0;
    wSaisie without;
    EXPECT_FALSE(without.FieldCheque()->isEnabled());
    EXPECT_EQ(without.StaticText4()->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    // Changing the setting must not reach the window already made; only the next one built takes
    // it.
    routines::gPrefCheque = 1;
    EXPECT_FALSE(without.FieldCheque()->isEnabled());
    wSaisie with;
    EXPECT_TRUE(with.FieldCheque()->isEnabled());
    EXPECT_EQ(with.StaticText4()->palette().color(QPalette::WindowText), QColor(Qt::black));
    // No fixture restores the settings after a plain TEST, so the changed one is put back here.
    routines::resetSettingsToLoadValues();
}

TEST_F(EntryTest, BindingProposesTheAccountsDateAndNextChequeWithNothingChosen)
{
    // 29 February exists only in a leap year. If a field were checked against a half-written date,
    // the day could be cut to 28 while the three fields are being filled.
    account().joursaisie = QStringLiteral("29");
    account().moissaisie = QStringLiteral("02");
    account().anneesaisie = QStringLiteral("2024");
    account().LbIndex = {QStringLiteral("Food"), QStringLiteral("Rent")};
    // Opened by hand instead of through openEntry, so that the state is checked straight after Get
    // and before the window is known to be active.
    window = new wSaisie;
    window->Set(host);
    window->show();
    window->Get(-1);

    EXPECT_EQ(window->host(), host.data());
    EXPECT_EQ(window->LabelCompte()->text(), "Household.tvr");
    EXPECT_EQ(window->geometry().topLeft(), QPoint(120, 140));
    EXPECT_FALSE(account().bmodif()) << "placing the window is not a move by the user";
    // The link between the native windows keeps the entry window above its account window.
    EXPECT_EQ(window->windowHandle()->transientParent(), host->windowHandle());
    // Another month and a year that is not leap while the fields were being
    // written: the date still comes out as stored.
    EXPECT_EQ(window->FieldJour()->text(), "29");
    EXPECT_EQ(window->FieldMois()->text(), "02");
    EXPECT_EQ(window->FieldAnnee()->text(), "2024");
    EXPECT_EQ(window->NbreJoursDuMoisSaisie(), 29);
    EXPECT_EQ(window->FieldCheque()->text(), "0000125");
    // The menus are filled without choosing anything: no preset is applied.
    EXPECT_EQ(window->MenuType()->count(), 5);
    EXPECT_EQ(window->MenuType()->currentIndex(), -1);
    EXPECT_EQ(window->MenuCategorie()->currentIndex(), -1);
    // Filling a combo box normally makes its first row current, which would apply the first
    // preset. Index -1 and the empty description and debit show that this did not happen.
    EXPECT_EQ(window->MenuLibelle()->count(), 9);
    EXPECT_EQ(window->MenuLibelle()->currentIndex(), -1);
    EXPECT_TRUE(window->FieldLibelle()->currentText().isEmpty());
    EXPECT_TRUE(window->FieldDebit()->text().isEmpty());
    EXPECT_EQ(window->FieldLibelle()->count(), 2);
    EXPECT_EQ(window->FieldLibelle()->itemText(0), "Food");
    // A window just bound shows one blank as the mark of a new operation; once the box has been
    // unticked, the mark is an empty text instead.
    EXPECT_EQ(window->FieldPointage()->text(), " ");
    EXPECT_EQ(window->pNumOp(), -1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), window->FieldJour());
    // The day is selected, so the first digit typed replaces it.
    EXPECT_EQ(window->FieldJour()->selectedText(), "29");
}

TEST_F(EntryTest, TypingAFullOperationEntersItAtItsPlaceByDateWithBothBalances)
{
    loadLedger(account(), threeOperations());
    openEntry();
    fill("12", "3", "2024", "Card", "Bakery", "Ordinary spent", "12.50");
    QTest::mouseClick(window->CBpointage(), Qt::LeftButton);
    pressOk();

    EXPECT_EQ(shownAlert(), QString());
    ASSERT_EQ(account().ledger()->rowCount(), 4);
    // 12 March falls between Food on the 5th and Salary on the 20th, so the new row is number 2.
    const LedgerCells entered = account().ledger()->cells(2);
    EXPECT_EQ(entered[LedgerColumn::Mark], "x");
    EXPECT_EQ(entered[LedgerColumn::Date], "12/03/2024");
    EXPECT_EQ(entered[LedgerColumn::Type], "Card");
    EXPECT_EQ(entered[LedgerColumn::Description], "Bakery");
    EXPECT_EQ(entered[LedgerColumn::Category], "Ordinary spent");
    EXPECT_EQ(entered[LedgerColumn::Debit], "12.50");
    EXPECT_EQ(entered[LedgerColumn::Credit], "");
    // 1,000.00 less 500.00, 20.00 and 12.50 gives 500.00, 480.00 and 467.50; the salary then
    // brings it to 2,467.50.
    EXPECT_EQ(columnOf(account(), LedgerColumn::Balance),
              (QStringList{"500.00", "480.00", "467.50", "2,467.50"}));
    // Pointed: the food row ("X") and the new one ("x").
    EXPECT_EQ(account().soldeBanque(), "967.50");
    EXPECT_TRUE(account().bmodif());

    // The window stays open for the next one: same date and type, the rest
    // cleared, the new description offered.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->FieldJour()->text(), "12");
    // The month was typed as 3 and comes back in two digits, in the field and in the account's
    // proposed date alike.
    EXPECT_EQ(window->FieldMois()->text(), "03");
    EXPECT_EQ(window->FieldAnnee()->text(), "2024");
    EXPECT_EQ(window->MenuType()->currentText(), "Card");
    EXPECT_EQ(window->MenuCategorie()->currentIndex(), -1);
    EXPECT_TRUE(window->FieldLibelle()->currentText().isEmpty());
    EXPECT_TRUE(window->FieldDebit()->text().isEmpty());
    EXPECT_FALSE(window->CBpointage()->isChecked());
    EXPECT_FALSE(window->DebitSaisie());
    // The new description goes to the front of the list and of the account's index.
    EXPECT_EQ(window->FieldLibelle()->findText("Bakery"), 0);
    EXPECT_EQ(account().LbIndex.first(), "Bakery");
    EXPECT_EQ(account().joursaisie, "12");
    EXPECT_EQ(account().moissaisie, "03");
    EXPECT_EQ(account().anneesaisie, "2024");
    // Comparing the whole list also shows that no alert sound came before the validation sound.
    EXPECT_EQ(sounds.lines, QStringList{"sound Glass"});
}

TEST_F(EntryTest, ReturnPressesOkFromAnyFieldAndEscapeClosesNothing)
{
    openEntry();
    fill("2", "4", "2024", "Card", "Cinema", "Holidays", QString(), "8");
    // From the credit field, where the typing ended.
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    ASSERT_EQ(account().ledger()->rowCount(), 1);
    EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Credit), "8.00");

    // From the description list, which must not keep the text as a row.
    fill("3", "4", "2024", "Card", QString(), "Holidays", "5");
    // fill ends in the credit field, so the focus has to be moved before the description can be
    // typed by keys.
    window->FieldLibelle()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(window->FieldLibelle(), "Museum");
    QTest::keyClick(window->windowHandle(), Qt::Key_Enter);
    ASSERT_EQ(account().ledger()->rowCount(), 2);
    EXPECT_EQ(account().ledger()->cell(1, LedgerColumn::Description), "Museum");
    // Cinema and Museum, one row each. An editable combo box may add its text as a row on Return,
    // which would make a third.
    EXPECT_EQ(window->FieldLibelle()->count(), 2);

    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(EntryTest, OneReturnInAnyTextFieldPressesOk)
{
    loadLedger(account(), {ledgerRow("01/03/2024", "Card", "Rent", "500.00")});
    openEntry();
    struct Case {
        const char *field;
        const char *typed;
    };
    // Typed last in each field, so that Return comes while the user is there.
    const Case cases[] = {{"FieldJour", "5"},  {"FieldMois", "3"},     {"FieldAnnee", "2024"}, {"FieldCheque", "77"},
                          {"FieldDebit", "4"}, {"FieldCredit", ""},    {"FieldLibelle", "Re"}};
    int rows = account().ledger()->rowCount();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        fill("5", "3", "2024", "Card", "Bus", "Holidays", "4");
        QWidget *found = window->findChild<QWidget *>(QString::fromLatin1(c.field));
        ASSERT_NE(found, nullptr);
        auto *combo = qobject_cast<QComboBox *>(found);
        // The description is a combo box, whose keys go to the line edit inside it; the other
        // names are line edits themselves.
        QLineEdit *field = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(found);
        ASSERT_NE(field, nullptr);
        // For the description, Re is completed to Rent from the ledger. An empty text for the
        // credit only sends a Backspace, which leaves that field empty.
        typeInto(field, QString::fromLatin1(c.typed));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(shownAlert(), QString());
        // Each case must add exactly one row. A Return handled twice would add a second one or
        // raise an alert about the cleared description.
        EXPECT_EQ(account().ledger()->rowCount(), ++rows);
        hideAlert();
    }
}

TEST_F(EntryTest, TheDescriptionStoredIsTheOneShownWhicheverWayOkIsPressed)
{
    loadLedger(account(), {ledgerRow("01/03/2024", "Card", "Rent", "500.00"),
                           ledgerRow("02/03/2024", "Card", "Food", "20.00")});
    openEntry();
    struct Case {
        const char *typed;
        const char *shown; // the typed text completed from the account's descriptions
        bool byReturn;
    };
    // Re is extended to Rent, while food keeps its own small letter although the account knows
    // Food: completion adds what is missing and does not change what was typed.
    const Case cases[] = {
        {"Re", "Rent", true},
        {"Re", "Rent", false},
        {"food", "food", true},
        {"food", "food", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.byReturn ? " Return" : " OK"));
        fill("5", "3", "2024", "Card", QString(), "Holidays", "4");
        QLineEdit *description = window->FieldLibelle()->lineEdit();
        description->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(description, QString::fromLatin1(c.typed));
        ASSERT_EQ(description->text(), QString::fromLatin1(c.shown));
        const QStringList before = columnOf(account(), LedgerColumn::Description);
        if (c.byReturn)
            QTest::keyClick(description, Qt::Key_Return);
        else
            pressOk();
        EXPECT_EQ(shownAlert(), QString());
        // Removes one occurrence for each earlier row. Rent is already in the ledger, so dropping
        // all equal texts would lose the new row as well.
        QStringList added = columnOf(account(), LedgerColumn::Description);
        for (const QString &text : before)
            added.removeOne(text);
        EXPECT_EQ(added, QStringList{QString::fromLatin1(c.shown)});
    }
}

TEST_F(EntryTest, EveryRefusalShowsItsMessageAndWritesNothing)
{
    struct Case
    {
        const char *jour, *mois, *annee, *type, *description, *category, *debit, *credit;
        const char *message;
        const char *monthShown; // what the month field shows afterwards
        const char *proposedMonth; // the account's proposed month afterwards
    };
    // The day and month are typed last, so that nothing corrects them on
    // leaving: OK is pressed while the user is still in the month field,
    // or else in the day field.
    const Case cases[] = {
        {"10", "13", "2024", "Card", "A", "Cash", "1", "", "Incorrect month", "13", "3"},
        {"10", "0", "2024", "Card", "A", "Cash", "1", "", "Incorrect month", "0", "3"},
        {"10", "3", "1899", "Card", "A", "Cash", "1", "", "Incorrect year", "03", "03"},
        {"10", "3", "2101", "Card", "A", "Cash", "1", "", "Incorrect year", "03", "03"},
        // A month already in two digits is not written back, so the day is
        // not brought into range before it is judged.
        {"0", "05", "2024", "Card", "A", "Cash", "1", "", "Incorrect day", "05", "05"},
        {"10", "5", "2024", "", "A", "Cash", "1", "", "No selected nature", "05", "05"},
        {"10", "5", "2024", "Card", "", "Cash", "1", "", "The wording is empty", "05", "05"},
        {"10", "5", "2024", "Card", "A", "", "1", "", "Select one category", "05", "05"},
        {"10", "5", "2024", "Card", "A", "Cash", "", "", "Debit and credit are empty", "05", "05"},
        {"10", "5", "2024", "Card", "A", "Cash", " ", "", "Debit and credit are empty", "05", "05"},
        {"10", "5", "2024", "Card", "A", "Cash", "12-", "3", "Incorrect numeric value.", "05", "05"},
        {"10", "5", "2024", "Card", "A", "Cash", "12", "abc", "Incorrect numeric value.", "05", "05"},
        // Beyond the largest amount kept, 9,000,000,000,000,000.00.
        {"10", "5", "2024", "Card", "A", "Cash", "99999999999999999", "", "Incorrect numeric value.", "05", "05"},
        {"10", "5", "2024", "Card", "A", "Cash", "", "-9000000000000000.01", "Incorrect numeric value.", "05", "05"},
    };
    loadLedger(account(), threeOperations());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // Set again for each case, because a refusal that comes after the month was accepted still
        // moves the proposed month, as the last column of the table shows.
        account().moissaisie = QStringLiteral("3");
        account().setBmodif(false);
        // The same window serves all cases; loading a new operation clears what the refused one
        // left in the fields.
        openEntry();
        fill(c.jour, c.mois, c.annee, c.type, c.description, c.category, c.debit, c.credit);
        // fill ends in the credit field, and the day and month were left on the way there. Typing
        // them again puts the uncorrected text and the focus back before OK.
        typeInto(window->FieldJour(), QString::fromLatin1(c.jour));
        if (QByteArray(c.message) == "Incorrect month")
            typeInto(window->FieldMois(), QString::fromLatin1(c.mois));
        pressOk();
        EXPECT_EQ(shownAlert(), QString::fromLatin1(c.message));
        EXPECT_EQ(sounds.lines, QStringList{"sound Basso"});
        EXPECT_EQ(account().ledger()->rowCount(), 3);
        EXPECT_FALSE(account().bmodif());
        // A month that was accepted is written back in two digits, 3 as 03, even if something else
        // is refused afterwards. A refused month stays as typed.
        EXPECT_EQ(window->FieldMois()->text(), QString::fromLatin1(c.monthShown));
        EXPECT_EQ(account().moissaisie, QString::fromLatin1(c.proposedMonth));
        // The fields stay for the user to correct.
        EXPECT_EQ(window->FieldLibelle()->currentText(), QString::fromLatin1(c.description));
        // An accepted amount would be rewritten with two decimals; a refused entry keeps the
        // credit exactly as typed.
        EXPECT_EQ(window->FieldCredit()->text(), QString::fromLatin1(c.credit));
        EXPECT_EQ(window->pNumOp(), -1);
        if (QByteArray(c.debit) == " ") {
            EXPECT_TRUE(window->FieldDebit()->text().isEmpty()) << "one blank is no amount";
        }
        hideAlert();
    }
}

TEST_F(EntryTest, BoundaryValuesThatAreAccepted)
{
    struct Case
    {
        const char *jour, *mois, *annee, *description, *debit, *credit;
        const char *date, *storedDebit, *storedCredit;
    };
    // These go with the refusals above: the years 1900 and 2100 are the first and last accepted,
    // and a credit of exactly -9,000,000,000,000,000 passes where one cent beyond it does not. An
    // amount of 0 counts as filled in but is stored empty, and a description of one blank is not
    // empty.
    const Case cases[] = {
        {"1", "1", "1900", "Old", "1", "", "01/01/1900", "1.00", ""},
        {"31", "12", "2100", "Late", "1", "", "31/12/2100", "1.00", ""},
        {"29", "02", "2024", "Leap", "1", "", "29/02/2024", "1.00", ""},
        {"5", "5", "2024", " ", "1", "", "05/05/2024", "1.00", ""},
        {"6", "5", "2024", "Both", "10", "5", "06/05/2024", "10.00", "5.00"},
        {"7", "5", "2024", "Nothing", "0", "", "07/05/2024", "", ""},
        {"8", "5", "2024", "Grouped", "1,234.5", "", "08/05/2024", "1,234.50", ""},
        {"9", "5", "2024", "Largest", "1234567890123456.78", "-9,000,000,000,000,000", "09/05/2024",
         "1,234,567,890,123,456.78", "-9,000,000,000,000,000.00"},
    };
    openEntry();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        fill(c.jour, c.mois, c.annee, "Card", c.description, "Cash", c.debit, c.credit);
        // Keeps the focus in the day field at OK, with the day as the last thing typed.
        typeInto(window->FieldJour(), QString::fromLatin1(c.jour));
        pressOk();
        ASSERT_EQ(shownAlert(), QString());
        bool found = false;
        // The row is searched by its description, because the ledger is in date order: the
        // operation of 1900 comes first and that of 2100 goes after the later cases.
        for (int r = 0; r < account().ledger()->rowCount(); ++r) {
            if (account().ledger()->cell(r, LedgerColumn::Description) != QString::fromLatin1(c.description))
                continue;
            found = true;
            EXPECT_EQ(account().ledger()->cell(r, LedgerColumn::Date), QString::fromLatin1(c.date));
            EXPECT_EQ(account().ledger()->cell(r, LedgerColumn::Debit), QString::fromLatin1(c.storedDebit));
            EXPECT_EQ(account().ledger()->cell(r, LedgerColumn::Credit), QString::fromLatin1(c.storedCredit));
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(EntryTest, ClickingOkJudgesTheDayAsTypedWithoutCorrectingItFirst)
{
    openEntry();
    // The month has two digits on purpose. A single 2 would be written back as 02 at OK and bring
    // the day into range, as the next test shows.
    fill("10", "02", "2023", "Card", "Gift", "Cash", "5");
    // The user is still in the day field when OK is clicked: leaving the
    // field would pull 29 down to 28 and hide the mistake.
    typeInto(window->FieldJour(), "29");
    pressOk();
    EXPECT_EQ(shownAlert(), "Incorrect day");
    EXPECT_EQ(window->FieldJour()->text(), "29");
    // The click on OK does not take the focus, so the user can correct the day at once.
    EXPECT_EQ(QApplication::focusWidget(), window->FieldJour());
    EXPECT_EQ(account().ledger()->rowCount(), 0);
}

TEST_F(EntryTest, AMonthTypedWithOneDigitBringsTheDayIntoThatMonthAtOk)
{
    openEntry();
    // Rewriting 2 as 02 counts as a change of month, so the 30 is brought down to 28, the last day
    // of February 2023, before the day is judged.
    fill("10", "2", "2023", "Card", "Gift", "Cash", "5");
    // Typed after the month, so nothing corrected it yet.
    typeInto(window->FieldJour(), "30");
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(shownAlert(), QString());
    ASSERT_EQ(account().ledger()->rowCount(), 1);
    EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Date), "28/02/2023");
}

TEST_F(EntryTest, TabsAndLineBreaksPastedIntoTextsBecomeBlanks)
{
    openEntry();
    fill("4", "3", "2024", "Cheque", QString(), "House", "80");
    window->FieldLibelle()->setEditText(QStringLiteral("Rent\tMarch\r\nflat"));
    window->FieldCheque()->setText(QStringLiteral("77\t1"));
    pressOk();
    ASSERT_EQ(account().ledger()->rowCount(), 1);
    // Each character becomes one blank: the tab gives one, the carriage return and line feed give
    // two.
    EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Description), "Rent March  flat");
    // For the cheque type the ledger stores the number in place of the type's name, cleaned in the
    // same way as the description.
    EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Type), "77 1");
    EXPECT_EQ(account().LbIndex, QStringList{"Rent March  flat"});
}

TEST_F(EntryTest, LoadingARowFillsTheFieldsAndTheTypeOrCheque)
{
    struct Case
    {
        const char *type;
        bool removeChequeType;
        const char *typeShown; // "" for none
        const char *chequeShown;
    };
    // A text found in the type list, whatever its letter case, selects that type and leaves the
    // account's next cheque number in the field. Of the others, those beginning with a digit are
    // shown as cheque numbers, even 3x Card; Obsolete selects nothing.
    const Case cases[] = {
        {"Card", false, "Card", "0000125"},
        {"card", false, "Card", "0000125"},
        {"0001234", false, "Cheque", "0001234"},
        {"0001234", true, "", "0001234"},
        {"3x Card", false, "Cheque", "3x Card"},
        {"Obsolete", false, "", "0000125"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // Puts back the cheque type that an earlier case may have removed.
        routines::applyBuiltInDefaults();
        if (c.removeChequeType) {
            routines::ListeNature.removeFirst();
            // The count is kept apart from the list, so both have to change together.
            --routines::nbNature;
        }
        loadLedger(account(), {ledgerRow("05/11/2023", QString::fromLatin1(c.type), "Boots", "45.90", "",
                                         "X", "Extra spent")});
        // A new window is needed because the menus are filled from the settings when it is bound.
        if (window)
            delete window.data();
        openEntry(0);
        EXPECT_EQ(window->pNumOp(), 0);
        // 0 stands for no operation being modified, so a loaded row must have another id.
        EXPECT_NE(window->modifiedId(), 0u);
        EXPECT_EQ(window->FieldJour()->text(), "05");
        EXPECT_EQ(window->FieldMois()->text(), "11");
        EXPECT_EQ(window->FieldAnnee()->text(), "2023");
        EXPECT_EQ(window->MenuType()->currentText(), QString::fromLatin1(c.typeShown));
        EXPECT_EQ(window->FieldCheque()->text(), QString::fromLatin1(c.chequeShown));
        EXPECT_EQ(window->FieldLibelle()->currentText(), "Boots");
        // Categories are looked up ignoring letter case.
        EXPECT_EQ(window->MenuCategorie()->currentText(), "Extra Spent");
        EXPECT_EQ(window->FieldDebit()->text(), "45.90");
        EXPECT_TRUE(window->FieldCredit()->text().isEmpty());
        EXPECT_TRUE(window->CBpointage()->isChecked());
        // The mark is kept as it was loaded, in capitals, apart from the one the box itself gives.
        EXPECT_EQ(window->PointageSave(), "X");
    }
}

TEST_F(EntryTest, AddAfterAModificationReturnsToAnEmptyNewOperation)
{
    loadLedger(account(), threeOperations());
    // Food, the marked row, is loaded so that the box, the amount and the type all have something
    // to lose.
    openEntry(1);
    ASSERT_TRUE(window->CBpointage()->isChecked());
    openEntry(-1);
    EXPECT_EQ(window->pNumOp(), -1);
    // The account's proposed date again, not the 05/03 of the row loaded before.
    EXPECT_EQ(window->FieldJour()->text(), "10");
    EXPECT_EQ(window->FieldMois()->text(), "3");
    EXPECT_EQ(window->MenuType()->currentIndex(), -1);
    EXPECT_EQ(window->MenuCategorie()->currentIndex(), -1);
    EXPECT_EQ(window->FieldCheque()->text(), "0000125");
    EXPECT_TRUE(window->FieldLibelle()->currentText().isEmpty());
    EXPECT_TRUE(window->FieldDebit()->text().isEmpty());
    EXPECT_FALSE(window->CBpointage()->isChecked());
    // Empty and not one blank: loading the new operation unticked the box, and unticking empties
    // the mark.
    EXPECT_TRUE(window->FieldPointage()->text().isEmpty());
}

TEST_F(EntryTest, ThePointingBoxGivesTheSmallMark)
{
    loadLedger(account(), threeOperations());
    // Loading a row marked "X" while the box is unticked ticks it, and the
    // mark becomes the small one; while ticked, "X" stays.
    openEntry(1);
    EXPECT_EQ(window->FieldPointage()->text(), "x");
    openEntry(1);
    EXPECT_EQ(window->FieldPointage()->text(), "X");
    openEntry(0);
    EXPECT_FALSE(window->CBpointage()->isChecked());
    EXPECT_TRUE(window->FieldPointage()->text().isEmpty());

    // New operations: ticked and unticked again stores an empty mark.
    openEntry(-1);
    fill("6", "3", "2024", "Card", "Toggled", "Cash", "1");
    window->CBpointage()->setChecked(true);
    window->CBpointage()->setChecked(false);
    pressOk();
    // indexOf gives -1 when the text is absent, which the next check catches before the row is
    // used.
    const int row = int(columnOf(account(), LedgerColumn::Description).indexOf("Toggled"));
    ASSERT_GE(row, 0);
    // An operation whose box was never touched takes the blank mark shown at opening; toggling
    // leaves an empty one.
    EXPECT_EQ(account().ledger()->cell(row, LedgerColumn::Mark), "");
}

TEST_F(EntryTest, AModificationReplacesItsOwnOperationAfterTheLedgerWasResorted)
{
    loadLedger(account(), threeOperations());
    openEntry(0); // Rent, 01/03/2024
    // The id stays with the operation while its row number changes, so it is what can find Rent
    // again after the sort.
    const quint64 rent = window->modifiedId();
    // Meanwhile the user sorts the ledger on the description: row 0 now
    // holds Food.
    account().headerClicked(LedgerColumn::Description);
    ASSERT_EQ(account().ledger()->cell(0, LedgerColumn::Description), "Food");
    typeInto(window->FieldDebit(), "550");
    pressOk();

    ASSERT_EQ(shownAlert(), QString());
    // Back in date order; Food untouched, Rent replaced.
    EXPECT_EQ(columnOf(account(), LedgerColumn::Description), (QStringList{"Rent", "Food", "Salary"}));
    // Replacing row 0 by its number would have overwritten Food, which stood there when OK was
    // pressed.
    EXPECT_EQ(columnOf(account(), LedgerColumn::Debit), (QStringList{"550.00", "20.00", ""}));
    // The replacement carries the id of the operation it replaces.
    EXPECT_EQ(account().ledger()->rowOfId(rent), 0);
    // 1,000.00 less 550.00, less 20.00, plus 2,000.00.
    EXPECT_EQ(columnOf(account(), LedgerColumn::Balance), (QStringList{"450.00", "430.00", "2,430.00"}));
    EXPECT_EQ(window->pNumOp(), -1);
    EXPECT_EQ(window->modifiedId(), 0u);
}

TEST_F(EntryTest, AnOperationModifiedFromTheAccountWindowSurvivesASortOfItsList)
{
    // The real account window: Modif. on its selected row, then a click on
    // the header of the description column before OK.
    QPointer<Fenetre1> accountWindow = new Fenetre1;
    loadLedger(*accountWindow->account(), threeOperations());
    accountWindow->show();
    QTableView *list = accountWindow->ListOperation();
    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The button makes the entry window, binds it and loads the selected row; the test only picks
    // up the result.
    QTest::mouseClick(accountWindow->ButtonModif(), Qt::LeftButton);
    QPointer<wSaisie> entry = qobject_cast<wSaisie *>(accountWindow->myWsaisie.data());
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->FieldLibelle()->currentText(), "Rent");

    QHeaderView *header = list->horizontalHeader();
    // The section's position is given in viewport coordinates, hence the click goes to the
    // header's viewport, five pixels inside the column.
    const QPoint description(header->sectionViewportPosition(LedgerColumn::Description) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, description);
    const Account &account = *accountWindow->account();
    ASSERT_EQ(columnOf(account, LedgerColumn::Description), (QStringList{"Food", "Rent", "Salary"}));

    typeInto(entry->FieldDebit(), "550");
    QTest::mouseClick(entry->BouttonOK(), Qt::LeftButton);
    EXPECT_EQ(shownAlert(), QString());
    ASSERT_EQ(account.ledger()->rowCount(), 3);
    // The list may still be sorted on the description, so amounts are matched by text and not by
    // row number.
    for (int row = 0; row < 3; ++row) {
        const QString text = account.ledger()->cell(row, LedgerColumn::Description);
        EXPECT_EQ(account.ledger()->cell(row, LedgerColumn::Debit),
                  text == "Rent" ? "550.00" : text == "Food" ? "20.00" : "")
            << text.toStdString();
    }
    // Balances in date order whatever the order shown; the bank balance
    // counts the pointed Food only.
    const int salary = int(columnOf(account, LedgerColumn::Description).indexOf("Salary"));
    // 1,000.00 less 550.00 and 20.00, plus 2,000.00. Salary has the latest date, so its balance
    // takes in all three.
    EXPECT_EQ(account.ledger()->cell(salary, LedgerColumn::Balance), "2,430.00");
    EXPECT_EQ(accountWindow->FieldSoldeBanque()->text(), "980.00");
    EXPECT_EQ(entry->pNumOp(), -1);

    delete accountWindow.data();
    // The entry window is only scheduled for deletion, and no event loop runs here to carry it
    // out.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(entry.isNull()) << "the entry window goes with its account window";
}

TEST_F(EntryTest, AModificationWhoseOperationWasDeletedIsEnteredAsNew)
{
    loadLedger(account(), threeOperations());
    openEntry(1); // Food
    // The loaded id no longer names a row, so OK has nothing to replace. The operation goes in at
    // its date, between Rent and Salary, and the count is three again.
    account().deleteOperations({1});
    typeInto(window->FieldDebit(), "25");
    pressOk();
    EXPECT_EQ(columnOf(account(), LedgerColumn::Description), (QStringList{"Rent", "Food", "Salary"}));
    EXPECT_EQ(columnOf(account(), LedgerColumn::Debit), (QStringList{"500.00", "25.00", ""}));

    // Deleted down to an empty ledger: no row to remove, none removed.
    openEntry(0);
    // Rent is still in the fields when all rows go, so OK brings back Rent alone.
    account().deleteOperations({0, 1, 2});
    pressOk();
    EXPECT_EQ(columnOf(account(), LedgerColumn::Description), QStringList{"Rent"});
}

TEST_F(EntryTest, ChequeNumbersFollowOneAnotherAndModificationsLeaveThemAlone)
{
    openEntry();
    fill("4", "3", "2024", "Cheque", "Plumber", "House", "120");
    // fill leaves the cheque field alone, so the number is typed afterwards.
    typeInto(window->FieldCheque(), "0000041");
    pressOk();
    EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Type), "0000041");
    EXPECT_EQ(account().numerocheque, "0000042");
    EXPECT_EQ(window->FieldCheque()->text(), "0000042");
    // The type stays the cheque type for the next one.
    EXPECT_EQ(window->MenuType()->currentText(), "Cheque");

    // Typed short: stored as typed, numbered on with seven digits.
    fill("5", "3", "2024", "Cheque", "Baker", "House", "3");
    typeInto(window->FieldCheque(), "41");
    pressOk();
    EXPECT_EQ(account().ledger()->cell(1, LedgerColumn::Type), "41");
    // 41 plus 1, padded to seven digits. The ledger keeps the 41 as typed.
    EXPECT_EQ(account().numerocheque, "0000042");

    // Another type: the number shown becomes the account's, the field keeps
    // its text.
    fill("6", "3", "2024", "Card", "Books", "House", "9");
    typeInto(window->FieldCheque(), "500");
    pressOk();
    // With a type other than Cheque the number is not used up: 500 is padded but not raised to
    // 501.
    EXPECT_EQ(account().numerocheque, "0000500");
    EXPECT_EQ(window->FieldCheque()->text(), "500");

    // Modifying a cheque does not move the next number.
    openEntry(0);
    // Loading a cheque shows its own number in the field; the account's next number is kept aside
    // until OK.
    ASSERT_EQ(window->FieldCheque()->text(), "0000041");
    typeInto(window->FieldDebit(), "130");
    pressOk();
    EXPECT_EQ(account().numerocheque, "0000500");
    // The field goes back from the modified cheque's number to the account's next one, now in
    // seven digits.
    EXPECT_EQ(window->FieldCheque()->text(), "0000500");
    EXPECT_EQ(window->pNumOp(), -1);
    EXPECT_EQ(account().ledger()->rowCount(), 3);
}

TEST_F(EntryTest, ADescriptionIsAddedToTheIndexOnce)
{
    openEntry();
    for (int i = 0; i < 2; ++i) {
        // RENT differs from Rent only in letter case: the operation is entered, but the index
        // keeps the first spelling.
        fill("4", "3", "2024", "Card", i == 0 ? "Rent" : "RENT", "House", "1");
        pressOk();
    }
    EXPECT_EQ(account().LbIndex, QStringList{"Rent"});
    EXPECT_EQ(window->FieldLibelle()->count(), 1);
    // Two OKs in a row without typing: the description was cleared.
    pressOk();
    EXPECT_EQ(shownAlert(), "The wording is empty");
}

TEST_F(EntryTest, TodayFillsTheDateOfTheClockEvenOnALeapDay)
{
    clock.setToday(QDate(2024, 2, 29));
    openEntry();
    // 2023 is no leap year and its February ends on the 28th. The button must not let the 29th be
    // cut against the year or month still shown.
    typeInto(window->FieldMois(), "3");
    typeInto(window->FieldAnnee(), "2023");
    typeInto(window->FieldJour(), "15");
    QTest::mouseClick(window->PushButtonToday(), Qt::LeftButton);
    EXPECT_EQ(window->FieldJour()->text(), "29");
    // Today writes the month without a leading zero, unlike the two digits shown after OK.
    EXPECT_EQ(window->FieldMois()->text(), "2");
    EXPECT_EQ(window->FieldAnnee()->text(), "2024");
    EXPECT_FALSE(account().bmodif());
}

TEST_F(EntryTest, TabGoesThroughTheFieldsInTheirOrderPassingOverTheArrows)
{
    openEntry();
    window->FieldAnnee()->setFocus(Qt::TabFocusReason);
    QStringList visited;
    // Six steps from the year: past the arrows to the description and amounts, then on through the
    // box and the cheque number to the type menu.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, (QStringList{"FieldLibelle", "FieldDebit", "FieldCredit", "CBpointage", "FieldCheque",
                                    "MenuType"}));
    for (QWidget *unfocusable : {static_cast<QWidget *>(window->ArrowsJour()->upButton()),
                                 static_cast<QWidget *>(window->ArrowsAnnee())})
        EXPECT_EQ(unfocusable->focusPolicy(), Qt::NoFocus);
    // With Qt::TabFocus a click does not move the focus. The refusal tests rely on this: the field
    // being edited is not left, and so not corrected, before OK judges it.
    for (QPushButton *button : {window->BouttonOK(), window->PushButtonToday(), window->EcritOpMens()})
        EXPECT_EQ(button->focusPolicy(), Qt::TabFocus) << button->objectName().toStdString();
}

TEST_F(EntryTest, MovingStoresThePlaceAndMarksTheAccountClosingStoresItOnly)
{
    openEntry();
    window->move(window->pos() + QPoint(30, 20));
    QApplication::processEvents();
    EXPECT_TRUE(account().bmodif());
    EXPECT_EQ(account().SaisieLeft, window->geometry().left());
    EXPECT_EQ(account().SaisieTop, window->geometry().top());
    // The window opened at 120 and was moved by 30.
    EXPECT_EQ(account().SaisieLeft, 150);

    account().setBmodif(false);
    window->setGeometry(QRect(QPoint(200, 210), window->size()));
    // The change of geometry may have marked the account, so the flag is cleared again to show
    // what closing does alone.
    account().setBmodif(false);
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "a closed entry window ends";
    EXPECT_EQ(account().SaisieLeft, 200);
    EXPECT_EQ(account().SaisieTop, 210);
    EXPECT_FALSE(account().bmodif());
}

// Minimised, maximised or full screen, the window is not where the user laid
// it out: neither its moves (those of a minimised window, or its moving to
// the screen's corner) nor its closing keep a place or mark the account, and
// back to normal it keeps its moves again.
TEST_F(EntryTest, AWindowMinimisedMaximisedOrFullScreenKeepsNoPlaceAndMarksNothing)
{
    for (const Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(int(state));
        // The window of the previous state was closed and deleted, so each state starts with a new
        // one placed from the account.
        openEntry();
        // The place stored before the state changes is what must still be stored afterwards.
        const QPoint kept(account().SaisieLeft, account().SaisieTop);
        account().setBmodif(false);
        window->setWindowState(state);
        QApplication::processEvents();
        // Maximised or full screen, the window moved to the screen's corner
        // (a move of the program's own would bring it back to normal); a
        // minimised one is moved as a window manager may.
        if (state == Qt::WindowMinimized) {
            window->move(window->pos() + QPoint(40, 30));
            QApplication::processEvents();
        }
        EXPECT_EQ(QPoint(account().SaisieLeft, account().SaisieTop), kept);
        EXPECT_FALSE(account().bmodif());

        window->setWindowState(Qt::WindowNoState);
        QApplication::processEvents();
        window->move(kept + QPoint(25, 15));
        QApplication::processEvents();
        // Once the window is normal again, its moves are stored and mark the account as before.
        EXPECT_EQ(QPoint(account().SaisieLeft, account().SaisieTop), window->geometry().topLeft());
        EXPECT_TRUE(account().bmodif());

        const QPoint moved = window->geometry().topLeft();
        // Closing in this state must leave the last normal place alone, not store where the window
        // stands now.
        window->setWindowState(state);
        QApplication::processEvents();
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(QPoint(account().SaisieLeft, account().SaisieTop), moved) << "closed as it stood";
    }
}

TEST_F(EntryTest, TheEntryWindowEndsWithItsAccountWindow)
{
    openEntry();
    fill("4", "3", "2024", "Card", "Late", "House", "1");
    // The host's end hides the entry window at once but deletes it later. The pointer is therefore
    // still valid on the next line and null only after the deferred deletion has run.
    delete host.data();
    EXPECT_FALSE(window->isVisible());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(EntryTest, AWindowWithoutAnAccountWritesNothing)
{
    wSaisie unbound;
    unbound.FieldLibelle()->setEditText(QStringLiteral("Nowhere"));
    unbound.FieldDebit()->setText(QStringLiteral("1"));
    QTest::mouseClick(unbound.BouttonOK(), Qt::LeftButton);
    // Called directly, since without an account the point is that the handler itself does nothing.
    unbound.EcritOpMens_Pressed();
    unbound.Get(0);
    // The three actions together give one beep and no alert window.
    EXPECT_EQ(sounds.lines, QStringList{"beep"});
    EXPECT_EQ(shownAlert(), QString());
}

TEST_F(EntryTest, TheDescriptionCompletesFromTheAccountsDescriptions)
{
    loadLedger(account(), threeOperations());
    openEntry();
    window->FieldLibelle()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(window->FieldLibelle(), "Sa");
    EXPECT_EQ(window->FieldLibelle()->currentText(), "Salary");
    // Food, Rent and Salary from the ledger; typing and completing add no row.
    EXPECT_EQ(window->FieldLibelle()->count(), 3);
}

// An account holds no more operations than its document is read back
// with: at that many, OK and "write this month" add nothing and say so.
TEST_F(EntryTest, AFullAccountTakesNoOperationFromTheEntryWindow)
{
    fixtures::fillToTheLimit(*account().ledger());
    account().FieldOpAutoMois()->appendRow({" ", "05", "Card", "Rent", "House", "500.00", "", ""});
    // Puts the mark before March, so that the button is enabled for the month filled in below.
    account().gDateAuto = 202402;
    openEntry();
    // A description stops at the length every stored text has.
    fill("12", "3", "2024", "Card", QString(Limits::kMaximumInputLength + 44, u'b'), "Ordinary spent", "12.50");
    // The text set is 44 characters longer than allowed, and the field itself cuts it.
    EXPECT_EQ(window->FieldLibelle()->currentText(), QString(Limits::kMaximumInputLength, u'b'));
    pressOk();
    EXPECT_EQ(shownAlert(), Erreurs::Erreur22());
    hideAlert();
    ASSERT_TRUE(window->EcritOpMens()->isEnabled());
    QTest::mouseClick(window->EcritOpMens(), Qt::LeftButton);
    EXPECT_EQ(shownAlert(), Erreurs::Erreur22());
    hideAlert();
    // Neither refusal added a row or dropped one to make room.
    EXPECT_EQ(account().ledger()->rowCount(), Limits::kMaximumOperations);
}

// An operation is being typed from the first change of any field until OK
// takes it, or until the window loads an operation again: while it is, a
// quit asked by the system waits for the window instead of closing it.
TEST_F(EntryTest, AnyFieldChangedSinceLoadingOrTheLastOkIsAnOperationBeingTyped)
{
    loadLedger(account(), threeOperations());
    struct Change
    {
        const char *what;
        std::function<void(wSaisie &)> make;
    };
    // Every change gives a value that neither the new operation, 10/3/2024 with empty fields, nor
    // the loaded Food row already has. Otherwise it would be no change and the test would fail for
    // the wrong reason.
    const Change changes[] = {
        {"the day", [](wSaisie &w) { typeInto(w.FieldJour(), "11"); }},
        {"the month", [](wSaisie &w) { typeInto(w.FieldMois(), "4"); }},
        {"the year", [](wSaisie &w) { typeInto(w.FieldAnnee(), "2023"); }},
        {"the day's arrow", [](wSaisie &w) { w.JourUp(); }},
        {"Today", [](wSaisie &w) { QTest::mouseClick(w.PushButtonToday(), Qt::LeftButton); }},
        {"the type", [](wSaisie &w) { choose(w.MenuType(), "Transfer"); }},
        {"the cheque number", [](wSaisie &w) { typeInto(w.FieldCheque(), "0000200"); }},
        {"the description", [](wSaisie &w) { QTest::keyClicks(w.FieldLibelle()->lineEdit(), "Bread"); }},
        {"the category", [](wSaisie &w) { choose(w.MenuCategorie(), "Holidays"); }},
        {"a preset",
         [](wSaisie &w) {
             // Chosen, also when the menu still shows it from before.
             w.MenuLibelle()->setCurrentIndex(0);
             // setCurrentIndex stays silent when the row is already current and does not emit
             // activated at all, so the user's choice is signalled explicitly.
             emit w.MenuLibelle()->activated(0);
         }},
        {"the debit", [](wSaisie &w) { typeInto(w.FieldDebit(), "5"); }},
        {"the credit", [](wSaisie &w) { typeInto(w.FieldCredit(), "5"); }},
        {"the pointing box", [](wSaisie &w) { QTest::mouseClick(w.CBpointage(), Qt::LeftButton); }},
    };
    // Runs each change on a new operation and on the loaded Food row.
    for (const int row : {-1, 1}) {
        for (const Change &change : changes) {
            SCOPED_TRACE(std::string(change.what) + (row < 0 ? ", new operation" : ", modification"));
            openEntry(row);
            // Loading writes to the same fields as the user does, so this also shows that filling
            // them does not count as typing.
            EXPECT_FALSE(window->holdsTypedOperation());
            change.make(*window);
            EXPECT_TRUE(window->holdsTypedOperation());
            // Loading again drops what was typed, and is what is held.
            openEntry(row);
            EXPECT_FALSE(window->holdsTypedOperation());
        }
    }

    // A change typed back is no change.
    openEntry();
    typeInto(window->FieldDebit(), "5");
    typeInto(window->FieldDebit(), QString());
    // The fields are back to what was loaded, so what counts is the difference from that state and
    // not the mere fact of typing.
    EXPECT_FALSE(window->holdsTypedOperation());

    // OK refused keeps the operation being typed; OK taken starts the next.
    fill("12", "3", "2024", QString(), "Bakery", "Cash", "12.50");
    pressOk();
    ASSERT_EQ(shownAlert(), Erreurs::erreur05());
    hideAlert();
    EXPECT_TRUE(window->holdsTypedOperation());
    choose(window->MenuType(), "Card");
    pressOk();
    ASSERT_EQ(shownAlert(), QString());
    ASSERT_EQ(account().ledger()->rowCount(), 4);
    // The day, month and type stay filled in after OK, so the state left by OK becomes the new
    // starting point for comparison.
    EXPECT_FALSE(window->holdsTypedOperation());
    typeInto(window->FieldDebit(), "3");
    EXPECT_TRUE(window->holdsTypedOperation());

    // A window bound to no account holds nothing.
    wSaisie unbound;
    typeInto(unbound.FieldDebit(), "3");
    EXPECT_FALSE(unbound.holdsTypedOperation());
}
