/*
 * Drives the yearly entry dialog from outside: the tests fill it, press OK, and read the outcome
 * from the list window's first row or from the alert. The fixture puts one operation in a host
 * account, opens the list on it and presses Add, so a test starts with the dialog up. Loading a
 * record for row 0 puts the dialog in the state of Modify, and an accepted OK then changes that
 * row and hides the dialog. A refused OK leaves the dialog open behind an alert, which has to be
 * dismissed before the next case runs.
 */
#include "AutoTestSupport.h"

#include "automatic-windows/SaisieAutoAnnee.h"
#include "widgets/UpDownArrows.h"
#include "automatic-windows/WAutoAnnee.h"
#include "automatic/YearlyList.h"
#include "support/WindowTestSupport.h"
#include "widgets/ErreurWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the global
// namespace with QString. Inside the unnamed namespace it would not be found, and failures would
// show a string as a container of characters.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The mark of the beep cell: loading it ticks the beep box, and OK hands it back while the box is
// ticked.
const QString kBeep = QStringLiteral(u"\u266A");

class YearlyEntryTest : public YearlyWindowTest
{
protected:
    // A fatal failure here keeps the test body from running, so the tests use the dialog without
    // checking it again.
    void SetUp() override
    {
        YearlyWindowTest::SetUp();
        // The F in second place of the date cell and the "02" at the end both say February; one
        // month at a debit of 30.00 gives the annual total of -30.00.
        host.setYearly({{" ", "10 .F..........", "Card", "Gym", "Cash", "30.00", "", "-30.00", "02"}});
        window = openYearly(host);
        QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
        dialog = SaisieAutoAnnee::existing();
        ASSERT_NE(dialog, nullptr);
        // Cleared last, so that a test comparing the whole list of sounds sees none from the
        // opening.
        sounds.lines.clear();
    }

    // Loads a record into the dialog as Modify would.
    void load(const QString &mark, const QString &months)
    {
        oLigne ligne;
        ligne.pointage = mark;
        ligne.jour = QStringLiteral("10");
        ligne.mois = months;
        ligne.nature = QStringLiteral("Card");
        ligne.description = QStringLiteral("Gym");
        ligne.code = QStringLiteral("Cash");
        ligne.debit = QStringLiteral("30.00");
        // An accepted OK in an earlier pass has hidden the dialog, so it is shown again before the
        // record goes in.
        dialog->show();
        dialog->Get(window, 0, ligne);
    }

    // The numbers of the ticked boxes in calendar order, without leading zeros: boxes 1 and 6 give
    // "1,6", and no box gives an empty string.
    QString checkedMonths() const
    {
        QStringList months;
        for (int month = 1; month <= 12; ++month) {
            if (dialog->monthBox(month)->isChecked())
                months << QString::number(month);
        }
        return months.join(u',');
    }

    // The host owns the account; the two pointers only refer to windows that are open and own
    // nothing.
    TestHost host{"Household.tvr"};
    WAutoAnnee *window = nullptr;
    SaisieAutoAnnee *dialog = nullptr;
};

} // namespace

// Runs on the plain window fixture, because the entry fixture's Add would already have filled the
// fields.
TEST_F(YearlyWindowTest, AFreshYearlyEntryDialogShowsItsDesignValues)
{
    SaisieAutoAnnee *dialog = SaisieAutoAnnee::instance();
    EXPECT_EQ(dialog->windowTitle(), "Seizure / modif. Yearly automatic operation");
    EXPECT_EQ(dialog->size(), QSize(415, 266));
    EXPECT_EQ(dialog->FieldJour()->text(), "15");
    EXPECT_EQ(dialog->LabelCompte()->text(), "Untitled");
    EXPECT_EQ(dialog->FieldMois()->text(), "12");
    // Asks about the field's own state relative to the dialog, so the answer does not depend on
    // the dialog being on screen.
    EXPECT_FALSE(dialog->FieldMois()->isVisibleTo(dialog));
    EXPECT_FALSE(dialog->FieldMois()->isEnabled());
    EXPECT_EQ(dialog->cbBeep()->text(), "Play a beep when is writing.");
    EXPECT_FALSE(dialog->cbBeep()->isChecked());
    QString letters;
    for (int month = 1; month <= 12; ++month) {
        letters += dialog->monthLetter(month)->text();
        EXPECT_FALSE(dialog->monthBox(month)->isChecked());
        EXPECT_EQ(dialog->monthBox(month)->geometry(), QRect(112 + 20 * (month - 1), 56, 20, 20));
    }
    EXPECT_EQ(letters, "JFMAMJJASOND");
    EXPECT_EQ(dialog->findChild<QLabel *>("StaticText16"), dialog->monthLetter(12));
    EXPECT_EQ(dialog->findChild<QCheckBox *>("cb12"), dialog->monthBox(12));

    // The keyboard goes through the fields, OK, the menus, the months, the
    // beep and Today.
    QStringList order;
    QWidget *at = dialog->FieldJour();
    // Each step notes the current widget, then skips those that Tab cannot reach. FieldMois,
    // hidden and disabled, therefore never appears among the 22 names.
    for (int step = 0; step < 22; ++step) {
        order << at->objectName();
        do
            at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisibleTo(dialog) || !at->isEnabled());
    }
    EXPECT_EQ(order, QStringList({"FieldJour", "FieldLibelle", "FieldDebit", "FieldCredit", "PushButton1",
                                  "MenuLibelle", "MenuCategorie", "MenuType", "cb01", "cb02", "cb03", "cb04", "cb05",
                                  "cb06", "cb07", "cb08", "cb09", "cb10", "cb11", "cb12", "cbBeep", "PushButton2"}));
}

TEST_F(YearlyEntryTest, TheMonthBoxesShowTheMonthsTheListMarksAndOkWritesThemInOrder)
{
    // The text is cut into pairs of characters, and OK rebuilds it from the boxes. So "1203" ticks
    // 12 and 3 and comes back as "0312", a repeated month collapses into one, and the lone "0"
    // ending "010" ticks nothing.
    struct Case
    {
        QString months, ticked, handedBack;
    };
    const Case cases[] = {
        {"0601", "1,6", "0106"},
        {"0101", "1", "01"},
        {"010", "1", "01"},
        {"12", "12", "12"},
        // Chunks read as the list reads them: a month in one digit is that
        // month, and OK writes it in two.
        {"3", "3", "03"},
        {"1203", "3,12", "0312"},
        {" 9", "9", "09"},
        // No box for chunks that name no month.
        {"0013", "", ""},
        {"ab", "", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        load(" ", c.months);
        // Loading leaves the text as it came; only OK rewrites it.
        EXPECT_EQ(dialog->FieldMois()->text(), c.months);
        EXPECT_EQ(checkedMonths(), c.ticked) << c.months.toStdString();
        QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
        // The field is rewritten even when OK is refused: "0013" ticks no box, so the field is
        // empty by the time the alert shows.
        EXPECT_EQ(dialog->FieldMois()->text(), c.handedBack);
        if (c.handedBack.isEmpty()) {
            EXPECT_EQ(shownAlert(), "Incorrect month") << c.months.toStdString();
            EXPECT_TRUE(dialog->isVisible());
            dismissAlert();
        } else {
            EXPECT_EQ(window->listModel()->cell(0, YearlyList::Months), c.handedBack);
        }
    }
}

TEST_F(YearlyEntryTest, OkChecksTheFieldsInOrderAndStopsAtTheFirstFault)
{
    // Several rows hold later faults too, and only the first in the order day, month, wording,
    // category, amounts is reported. The first row is wrong everywhere yet names just the day.
    struct Case
    {
        QString day;
        bool month;
        QString description, category, debit, credit, message;
    };
    const Case cases[] = {
        {"0", false, "", "", "", "", "Incorrect day"},
        {"32", true, "Rent", "Cash", "1", "", "Incorrect day"},
        {"5", false, "", "", "", "", "Incorrect month"},
        {"5", true, "", "", "", "", "The wording is empty"},
        {"5", true, "Rent", "", "", "", "Select one category"},
        {"5", true, "Rent", "Cash", "", "", "Debit and credit are empty"},
        {"5", true, "Rent", "Cash", "12a", "", "Incorrect numeric value."},
        {"5", true, "Rent", "Cash", "1", "1-", "Incorrect numeric value."},
        {"5", true, "Rent", "Cash", "", "99999999999999999", "Incorrect numeric value."},
    };
    for (const Case &c : cases) {
        sounds.lines.clear();
        enterYearly(dialog, c.day, c.month ? QList<int>{4} : QList<int>{}, c.description, c.category, c.debit,
                    c.credit);
        EXPECT_EQ(shownAlert(), c.message) << c.day.toStdString() << "/" << c.description.toStdString();
        EXPECT_EQ(sounds.lines, QStringList({"sound Sosumi"}));
        EXPECT_TRUE(dialog->isVisible());
        dismissAlert();
    }
    // Past the day check, the field already shows two digits.
    EXPECT_EQ(dialog->FieldJour()->text(), "05");
    // The dialog was opened by Add, so a refused entry that slipped through would show here as a
    // second row.
    EXPECT_EQ(window->listModel()->rowCount(), 1);
    EXPECT_FALSE(host.account()->bmodif());
}

TEST_F(YearlyEntryTest, OkHandsBackTheBeepMarkAndTheCleanedAmounts)
{
    // Commas only group digits, so "1234,5" is read as 12345. Blanks and a zero come back as empty
    // cells, a mark other than the note comes back empty, and the longest amount keeps all its
    // digits, more than a double could hold.
    struct Case
    {
        QString mark;
        bool beep;
        QString debit, credit;
        QStringList handedBack; // beep mark, debit, credit
    };
    const Case cases[] = {
        {" ", false, "   ", "", {"", "", ""}},          // the mark of a new operation is no beep
        {kBeep, true, "0", "", {kBeep, "", ""}},        // loading ticks the beep again
        {"X", false, "1234,5", "12", {"", "12,345.00", "12.00"}},
        {"X", false, "1234567890123456.78", "", {"", "1,234,567,890,123,456.78", ""}},
    };
    for (const Case &c : cases) {
        load(c.mark, "03");
        EXPECT_EQ(dialog->cbBeep()->isChecked(), c.beep) << c.mark.toStdString();
        dialog->FieldDebit()->setText(c.debit);
        dialog->FieldCredit()->setText(c.credit);
        QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
        // Stops the test on a refusal, since row 0 would still hold the values of an earlier pass.
        ASSERT_FALSE(dialog->isVisible()) << shownAlert().toStdString();
        const AutoListModel *list = window->listModel();
        EXPECT_EQ(QStringList({list->cell(0, YearlyList::Beep), list->cell(0, YearlyList::Debit),
                               list->cell(0, YearlyList::Credit)}),
                  c.handedBack);
    }
}

TEST_F(YearlyEntryTest, TheWheelAnywhereOverTheDialogStepsTheDayOnce)
{
    // From 14, a turn up gives 15 and a turn down 13. A turn of 600 still counts as one step, and
    // a purely horizontal one changes nothing.
    struct Case
    {
        const char *over;
        int horizontal, vertical;
        QString result;
    };
    const Case cases[] = {
        {"FieldJour", 0, 120, "15"},    {"ArrowsJour", 0, -120, "13"}, {"Up", 0, 600, "15"},
        {"FieldLibelle", 0, 120, "15"}, {"cb03", 0, -120, "13"},       {"MenuType", 0, 120, "15"},
        {"dialog", 0, 120, "15"},       {"dialog", 120, 0, "14"},      {"FieldJour", -120, 0, "14"},
    };
    for (const Case &c : cases) {
        dialog->FieldJour()->setText("14");
        const QString name = QString::fromLatin1(c.over);
        // findChild looks only among descendants, so the dialog itself needs a name of its own.
        QWidget *target = name == "dialog" ? static_cast<QWidget *>(dialog) : dialog->findChild<QWidget *>(name);
        ASSERT_NE(target, nullptr) << c.over;
        // A combo box normally changes its choice with the wheel; here the turn must reach the day
        // alone.
        const int type = dialog->MenuType()->currentIndex();
        turnWheel(target, c.horizontal, c.vertical);
        EXPECT_EQ(dialog->FieldJour()->text(), c.result) << c.over << " " << c.vertical;
        EXPECT_EQ(dialog->MenuType()->currentIndex(), type);
    }
}

TEST_F(YearlyEntryTest, ANewOperationTicksTheEntryMonthAlsoWhenItHasOneDigit)
{
    // Set after the fixture's Add, so the button is pressed again to make the dialog read the new
    // month.
    host.account()->moissaisie = "3";
    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    EXPECT_EQ(checkedMonths(), "3");
    EXPECT_EQ(dialog->FieldMois()->text(), "3");
}

TEST_F(YearlyEntryTest, ThePositionIsStoredInTheAccountAsTheDialogMovesAndWhenItCloses)
{
    Account *account = host.account();
    account->SaisieAutoAnneeLeft = 300;
    account->SaisieAutoAnneeTop = 120;
    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    EXPECT_EQ(dialog->geometry(), QRect(300, 120, 415, 266));

    // The new place is in the account at once, before any close.
    dialog->setGeometry(QRect(QPoint(80, 90), dialog->size()));
    EXPECT_EQ(account->SaisieAutoAnneeLeft, 80);
    EXPECT_EQ(account->SaisieAutoAnneeTop, 90);
    dialog->setGeometry(QRect(QPoint(85, 95), dialog->size()));
    dialog->setGeometry(QRect(QPoint(80, 90), dialog->size()));
    dialog->close();
    EXPECT_EQ(SaisieAutoAnnee::existing(), nullptr);
    EXPECT_EQ(account->SaisieAutoAnneeLeft, 80);
    EXPECT_EQ(account->SaisieAutoAnneeTop, 90);
    EXPECT_EQ(account->SaisieAutoMensLeft, 50);
    // Moving the dialog is not a change to save, so it must not make closing the account ask.
    EXPECT_FALSE(account->bmodif());
}
