// The window as a whole: what it shows when it opens, OK, Cancel, the Close
// command, the keys, its place and its frame.
#include "PreferencesFixture.h"

#include "preferences-windows/ColourSwatch.h"
#include "windows/MenuBar1.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace preferencestest;

namespace {

// Fills the global store with values that differ from one another. The six colours are all
// distinct and the flags alternate between true and false, so a control wired to its neighbour's
// setting shows the wrong value.
void storeDistinctSettings()
{
    // The list holds one entry more than its count: three strings for two categories. The count
    // says how many entries are real, and the lists of types and presets below follow the same
    // rule.
    routines::ListeCategories = {QStringLiteral("Food"), QStringLiteral("Car"), QString()};
    routines::NbCategories = 2;
    routines::ListeNature = {QStringLiteral("Card"), QStringLiteral("Cheque"), QStringLiteral("Auto Transf."),
                             QString()};
    routines::nbNature = 3;
    // As the preferences file reader leaves them: a TAB after the credit.
    routines::ListeLibelles = {QStringLiteral("Rent\tHouse\tCheque\t1250.5\t \t"),
                               QStringLiteral("Pay\tJob\tTransfer\t0.00\t2000\t"), QString()};
    // The TAB-separated fields are description, category, type, debit and credit. House, Job and
    // Transfer stand in neither list above, so these presets also check that unlisted names are
    // shown and stored unchanged.
    routines::NbLibelles = 2;
    routines::gColorCredit = QColor(200, 220, 255);
    routines::gColorDebit = QColor(255, 200, 200);
    routines::gColorPaires = QColor(240, 240, 240);
    routines::gColorPointees = QColor(220, 255, 220);
    routines::gColorSoldeNegatif = QColor(255, 150, 150);
    routines::gColorSoldePositif = QColor(150, 255, 150);
    // 100 is the stored form of the choice rbNonPointee, as the table in
    // OkStoresTheChosenOptionsAndListPosition shows.
    routines::gDebutOrFin = 100;
    routines::gSaisieDateJour = true;
    routines::gSauvegardeAuto = false;
    routines::gLignesHori = true;
    routines::gLignesVerti = false;
    routines::gNoPrintColor = true;
    routines::gRepereDateJour = false;
    // Entries 0 to 5 belong to the six sound pop-ups and entry 6 is the path of the music. "tink"
    // is in the wrong case and "Nothing" names no sound, which exercises both ways a stored name
    // can fail to match exactly.
    routines::gSonorisation = {QStringLiteral("Glass"), QStringLiteral("---"), QStringLiteral("tink"),
                               QStringLiteral("Pop"), QStringLiteral("Nothing"), QString(),
                               QStringLiteral("/music/My\\ song.mp3")};
}

} // namespace

TEST_F(PreferencesTest, OpensShowingTheStoredSettingsAndPlaysNothing)
{
    // The store must be filled before open(), because the window reads it when it opens.
    storeDistinctSettings();
    open();

    EXPECT_EQ(names(window->ListTypes()), (QStringList{"Card", "Cheque", "Auto Transf."}));
    EXPECT_EQ(names(window->ListCategories()), (QStringList{"Food", "Car"}));
    // Amounts are reformatted for display: 1250.5 becomes 1,250.50, 2000 becomes 2,000.00, and the
    // zero debit 0.00 becomes a blank.
    EXPECT_EQ(rows(window->ListLibelles()),
              (QList<QStringList>{{"Rent", "House", "Cheque", "1,250.50", " "}, {"Pay", "Job", "Transfer", " ", "2,000.00"}}));
    for (ReorderableList *list : {window->ListTypes(), window->ListCategories(), window->ListLibelles()})
        EXPECT_EQ(list->selectedCount(), 0);
    for (QPushButton *button : {window->ButTypeNew(), window->ButTypeModif(), window->ButTypeDel(),
                                window->ButCatNew(), window->ButCatModif(), window->ButCatDel(),
                                window->ButLibNew(), window->ButLibModif(), window->ButLibDel()})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // The list already holds "Cheque", so there is nothing to put back.
    EXPECT_FALSE(window->ButAjoutCheque()->isEnabled());

    // Each pop-up has a blank row ahead of the names, so row n of a list is row n + 1 here.
    EXPECT_EQ(popupRows(window->MenuCategories()), (QStringList{" ", "Food", "Car"}));
    EXPECT_EQ(popupRows(window->MenuTypes()), (QStringList{" ", "Card", "Cheque", "Auto Transf."}));
    // No row at all is chosen at first. This differs from the blank row being chosen, which would
    // read as a single space.
    EXPECT_EQ(chosen(window->MenuCategories()), QString());
    EXPECT_EQ(chosen(window->MenuTypes()), QString());

    EXPECT_EQ(window->RectCredit()->fillColour(), QColor(200, 220, 255));
    EXPECT_EQ(window->RectDebit()->fillColour(), QColor(255, 200, 200));
    EXPECT_EQ(window->RectPaires()->fillColour(), QColor(240, 240, 240));
    EXPECT_EQ(window->RectPointees()->fillColour(), QColor(220, 255, 220));
    EXPECT_EQ(window->RectSoldeNegatif()->fillColour(), QColor(255, 150, 150));
    EXPECT_EQ(window->RectSoldePositif()->fillColour(), QColor(150, 255, 150));

    EXPECT_TRUE(window->rbNonPointee()->isChecked());
    EXPECT_FALSE(window->rbDebutListe()->isChecked() || window->rbFinListe()->isChecked()
                 || window->rbDateJour()->isChecked());
    EXPECT_TRUE(window->CbSaisieDateJour()->isChecked());
    EXPECT_FALSE(window->cbSaveAuto()->isChecked());
    EXPECT_TRUE(window->CbLignesHori()->isChecked());
    EXPECT_FALSE(window->CbLignesVerti()->isChecked());
    EXPECT_TRUE(window->CbNoPrintColor()->isChecked());
    EXPECT_FALSE(window->CbRepereDateJour()->isChecked());

    // The sounds are in place before any tab is looked at; letter case is
    // ignored and an unknown name shows as no sound.
    const QStringList shown = {"Glass", "---", "Tink", "Pop", "---", "---"};
    // Slot 2 turns "tink" into "Tink", and slot 4 turns the unknown "Nothing" into "---". The 15
    // rows are the same for all six pop-ups.
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(window->Son(slot)->currentText(), shown.at(slot)) << slot;
        EXPECT_EQ(window->Son(slot)->count(), 15);
    }
    // The escaped literal stands for a single backslash. The path must appear exactly as stored,
    // without being converted or shortened.
    EXPECT_EQ(window->efMusiqueIntro()->text(), QStringLiteral("/music/My\\ song.mp3"));
    EXPECT_TRUE(window->efMusiqueIntro()->isReadOnly());
    EXPECT_FALSE(window->pInitialisation());
    EXPECT_TRUE(window->TypeOfColor().isEmpty());
    // Filling the pop-ups while opening changes their current rows, and that must not play the
    // sounds as a user's choice might.
    EXPECT_TRUE(takeSounds().isEmpty());
}

// Checks the round trip from store to window and back. Displayed forms such as 1,250.50 must not
// leak into the store, and nothing may be lost where a list holds more than its count.
TEST_F(PreferencesTest, OkWithoutChangesStoresWhatWasThere)
{
    storeDistinctSettings();
    open();
    press(window->ButtonOK());
    // The window is expected to be gone only after settle(), so the checks on it and on the store
    // follow this call.
    settle();

    EXPECT_FALSE(Preferences::existing());
    EXPECT_EQ(routines::nbNature, 3);
    EXPECT_EQ(routines::ListeNature.mid(0, 3), (QStringList{"Card", "Cheque", "Auto Transf."}));
    // Three types plus the extra last entry, as in the list that was read.
    EXPECT_EQ(routines::ListeNature.size(), 4);
    EXPECT_EQ(routines::NbCategories, 2);
    EXPECT_EQ(routines::ListeCategories.mid(0, 2), (QStringList{"Food", "Car"}));
    // Amounts come back to file notation, a zero amount as a blank.
    EXPECT_EQ(routines::NbLibelles, 2);
    // The group separator shown in the window is gone again, and so is the TAB that followed the
    // credit: 1250.5 goes in, 1,250.50 is shown and 1250.50 is stored.
    EXPECT_EQ(routines::ListeLibelles.mid(0, 2),
              (QStringList{"Rent\tHouse\tCheque\t1250.50\t ", "Pay\tJob\tTransfer\t \t2000.00"}));
    EXPECT_EQ(routines::gDebutOrFin, 100);
    EXPECT_TRUE(routines::gSaisieDateJour && routines::gLignesHori && routines::gNoPrintColor);
    EXPECT_FALSE(routines::gSauvegardeAuto || routines::gLignesVerti || routines::gRepereDateJour);
    // The flag follows from the stored list, which contains "Cheque".
    EXPECT_EQ(routines::gPrefCheque, 1);
    // The sounds as shown: known names in their own spelling, the music as
    // it was.
    EXPECT_EQ(routines::gSonorisation,
              (QStringList{"Glass", "---", "Tink", "Pop", "---", "---", "/music/My\\ song.mp3"}));
    // OK plays the sound of a validated entry.
    EXPECT_EQ(takeSounds(), QStringList{"sound Glass"});
}

TEST_F(PreferencesTest, OkStoresTheChosenOptionsAndListPosition)
{
    // The accessor is held as a pointer to member because each pass has a new window, so a button
    // pointer taken beforehand would not last.
    struct Case { QRadioButton *(Preferences::*choice)() const; int stored; };
    const Case cases[] = {
        {&Preferences::rbDebutListe, 0},
        {&Preferences::rbNonPointee, 100},
        {&Preferences::rbDateJour, 1000},
        {&Preferences::rbFinListe, 2147483647},
    };
    for (const Case &c : cases) {
        // 5 is none of the four stored values, and the window shows it as rbDebutListe. Starting
        // from 0 instead, the first case would pass even if OK stored nothing.
        routines::gDebutOrFin = 5;
        // Both flags are set again on each pass, to the opposite of what is expected at the end,
        // since the previous pass left them flipped.
        routines::gSaisieDateJour = false;
        routines::gRepereDateJour = true;
        open();
        showTab(4);
        EXPECT_TRUE(window->rbDebutListe()->isChecked());
        // The outer parentheses are required: a call binds more tightly than ->*.
        press((window->*c.choice)());
        // One choice at a time.
        int checked = 0;
        for (QRadioButton *r : {window->rbDebutListe(), window->rbNonPointee(), window->rbFinListe(),
                                window->rbDateJour()})
            checked += r->isChecked() ? 1 : 0;
        // rbDebutListe was checked on opening, so any other choice must have unchecked it to leave
        // a total of one.
        EXPECT_EQ(checked, 1);
        press(window->CbSaisieDateJour());
        press(window->CbRepereDateJour());
        press(window->ButtonOK());
        settle();
        EXPECT_EQ(routines::gDebutOrFin, c.stored);
        EXPECT_TRUE(routines::gSaisieDateJour);
        EXPECT_FALSE(routines::gRepereDateJour);
    }
}

// Makes the same edits before each of four ways of closing, and expects the store to be untouched
// every time.
TEST_F(PreferencesTest, CancelCloseAndEscapeKeepTheStoreAsItWas)
{
    routines::gSonorisation = {QStringLiteral("Glass"), QStringLiteral("Pop"), QStringLiteral("Tink"),
                               QStringLiteral("Basso"), QStringLiteral("Ping"), QStringLiteral("Sosumi"),
                               QStringLiteral("---")};
    // These are copies by value taken before any edit, so later changes to the store cannot alter
    // them.
    const QStringList types = routines::ListeNature;
    const QStringList sounds = routines::gSonorisation;
    // Touches types, a check box, the list position and a sound. Row 0 is the cheque type, so
    // storing the edited list would also turn gPrefCheque to 0.
    const auto edit = [this] {
        showTab(1);
        typeInto(window->EditTypes(), QStringLiteral("Voucher"));
        press(window->ButTypeNew());
        selectRows(window->ListTypes(), {0});
        press(window->ButTypeDel());
        showTab(4);
        press(window->CbLignesVerti());
        press(window->rbFinListe());
        showTab(5);
        window->Son(0)->setCurrentIndex(4);
    };
    const std::function<void()> closings[] = {
        [this] { press(window->ButtonAnnuler()); },
        [this] { QTest::keyClick(window->ListTypes(), Qt::Key_Escape); },
        [this] { QTest::keyClick(window->EditTypes(), Qt::Key_Escape); },
        [] {
            // The menu states are refreshed first, so that the enabled state checked next takes
            // the open window into account.
            MenuBar1::instance().updateMenus();
            // A failed ASSERT leaves only this lambda, not the test; the loop then goes on to its
            // own checks.
            ASSERT_TRUE(MenuBar1::instance().item(QStringLiteral("FileFermer"))->isEnabled());
            MenuBar1::instance().item(QStringLiteral("FileFermer"))->trigger();
        },
    };
    int closing = 0;
    for (const auto &close : closings) {
        open();
        edit();
        // edit() ends on tab 5, while these two closings send Escape to widgets of the Type tab,
        // which must be shown to receive it.
        if (closing == 1 || closing == 2)
            showTab(1);
        close();
        settle();
        EXPECT_FALSE(Preferences::existing()) << closing;
        EXPECT_EQ(routines::ListeNature, types) << closing;
        EXPECT_EQ(routines::gPrefCheque, 1) << closing;
        EXPECT_FALSE(routines::gLignesVerti) << closing;
        // 0 is the value from before the edits; had rbFinListe been stored, this would be
        // 2147483647.
        EXPECT_EQ(routines::gDebutOrFin, 0) << closing;
        EXPECT_EQ(routines::gSonorisation, sounds) << closing;
        ++closing;
    }
}

TEST_F(PreferencesTest, ASecondRequestShowsTheSameWindowWithItsEdits)
{
    open();
    showTab(2);
    typeInto(window->EditCategories(), QStringLiteral("Pets"));
    press(window->ButCatNew());
    // Asking for the instance again returns the window already open, so the category just created
    // is still in its list.
    EXPECT_EQ(Preferences::instance(), window.data());
    EXPECT_EQ(names(window->ListCategories()).last(), QStringLiteral("Pets"));

    // Once closed, the next window reads the store afresh.
    press(window->ButtonAnnuler());
    settle();
    // The pointer reads as null once the window has been destroyed, hence the check after
    // settle().
    EXPECT_FALSE(window);
    open();
    EXPECT_NE(names(window->ListCategories()).last(), QStringLiteral("Pets"));
    // The tab panel counts from 0, whereas the numbers given to showTab start at 1: index 0 is the
    // Type tab.
    EXPECT_EQ(window->TabPanel1()->currentIndex(), 0);
}

TEST_F(PreferencesTest, TheWindowOpensWhereItLastStood)
{
    routines::gPrefsTop = 120;
    routines::gPrefsLeft = 60;
    // A width and height of 0 stand for a size not yet stored. Closing the window replaces them
    // with 690 by 480.
    routines::gPrefsWidth = 0;
    routines::gPrefsHeight = 0;
    open();
    // QPoint takes x before y, so the left of 60 comes first and the top of 120 second.
    EXPECT_EQ(window->geometry().topLeft(), QPoint(60, 120));
    QRect moved = window->geometry();
    moved.moveTopLeft(QPoint(80, 90));
    window->setGeometry(moved);
    // Kept as it moves: the preferences written while it is open hold it.
    EXPECT_EQ(QPoint(routines::gPrefsLeft, routines::gPrefsTop), QPoint(80, 90));
    press(window->ButtonAnnuler());
    settle();
    // The position survives Cancel, unlike the settings edited in the tabs.
    EXPECT_EQ(routines::gPrefsTop, 90);
    EXPECT_EQ(routines::gPrefsLeft, 80);
    EXPECT_EQ(routines::gPrefsWidth, 690);
    EXPECT_EQ(routines::gPrefsHeight, 480);
    open();
    EXPECT_EQ(window->geometry().topLeft(), QPoint(80, 90));
    press(window->ButtonOK());
    settle();
    EXPECT_EQ(routines::gPrefsTop, 90);
}

TEST_F(PreferencesTest, FrameTabsAndControlsAreAsDesigned)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Preferences"));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->content()->size(), QSize(690, 480));
    // Equal minimum and maximum sizes fix the window's size, so the resize to 900 by 700 below has
    // no effect on the content.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    window->resize(900, 700);
    settle();
    EXPECT_EQ(window->content()->size(), QSize(690, 480));

    QTabWidget *tabs = window->TabPanel1();
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    // The order matters beyond the captions: the tests address tabs by position, 1 for Type up to
    // 5 for Sounding.
    EXPECT_EQ(captions, (QStringList{"Type", "Category", "Description", "Miscellaneous", "Sounding"}));
    EXPECT_EQ(tabs->geometry(), QRect(8, 13, 674, 428));
    EXPECT_EQ(window->ListLibelles()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Debit"));
    EXPECT_EQ(window->ListLibelles()->columnWidth(0), 240);
    // The spaces inside the quotation marks are no-break spaces; ordinary ones would make the
    // comparison fail.
    EXPECT_EQ(window->ButAjoutCheque()->text(), QStringLiteral("Add type \u00AB\u00A0Cheque\u00A0\u00BB"));

    // Each tab shows its own controls only.
    struct Case { int tab; QWidget *shown; QWidget *hidden; };
    const Case cases[] = {
        {1, window->ListTypes(), window->ListCategories()},
        {2, window->EditCategories(), window->EditTypes()},
        {3, window->MenuTypes(), window->RectCredit()},
        {4, window->GroupBox1(), window->Son(0)},
        {5, window->PushButton1(), window->ListLibelles()},
    };
    for (const Case &c : cases) {
        showTab(c.tab);
        EXPECT_TRUE(c.shown->isVisible()) << c.tab;
        EXPECT_FALSE(c.hidden->isVisible()) << c.tab;
        // OK and Cancel must stay visible on every tab, so they cannot be controls of a single
        // one.
        EXPECT_TRUE(window->ButtonOK()->isVisible() && window->ButtonAnnuler()->isVisible());
    }
    // Places are in the window's content, whatever the tab.
    EXPECT_EQ(window->rbDateJour()->geometry(), QRect(375, 344, 185, 20));
    EXPECT_EQ(window->Son(5)->geometry(), QRect(296, 225, 288, 22));
    // Each sound pop-up carries its slot number in the property "Index".
    EXPECT_EQ(window->Son(3)->property("Index").toInt(), 3);
}

TEST_F(PreferencesTest, ReturnPressesTheValidateButtonOfTheTabShownOnly)
{
    open();
    showTab(2);
    selectRows(window->ListCategories(), {1});
    typeInto(window->EditCategories(), QStringLiteral("Money"));
    QTest::keyClick(window->EditCategories(), Qt::Key_Return);
    EXPECT_EQ(names(window->ListCategories()).at(1), QStringLiteral("Money"));

    // The field is empty again: Return renames nothing.
    QTest::keyClick(window->EditCategories(), Qt::Key_Return);
    EXPECT_EQ(names(window->ListCategories()).at(1), QStringLiteral("Money"));

    // On the Type tab nothing is selected: Return does nothing there either,
    // and it never reaches the Category tab's button.
    showTab(1);
    // Typing without a selected row enables Create but not Validate modif., so Return finds no
    // button to press.
    typeInto(window->EditTypes(), QStringLiteral("Voucher"));
    const QStringList types = names(window->ListTypes());
    QTest::keyClick(window->EditTypes(), Qt::Key_Return);
    EXPECT_EQ(names(window->ListTypes()), types);
    // Return must not act as OK either, which would have closed the window.
    EXPECT_TRUE(Preferences::existing());
}

// What OK would hand to the store and the window shows differently from
// when it opened is a change not yet confirmed: a quit asked by the system
// waits for OK or Cancel instead of closing the window. What was put back
// as it was is none, and neither is a name typed but not yet created.
TEST_F(PreferencesTest, AChangeIsUnconfirmedUntilOkOrCancel)
{
    struct Case
    {
        const char *what;
        std::function<void()> edit;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a type created",
         [this] {
             showTab(1);
             typeInto(window->EditTypes(), QStringLiteral("Voucher"));
             press(window->ButTypeNew());
         },
         true},
        {"a category modified",
         [this] {
             showTab(2);
             selectRows(window->ListCategories(), {0});
             typeInto(window->EditCategories(), QStringLiteral("Groceries"));
             press(window->ButCatModif());
         },
         true},
        {"a preset deleted",
         [this] {
             showTab(3);
             selectRows(window->ListLibelles(), {0});
             press(window->ButLibDel());
         },
         true},
        {"a colour",
         [this] {
             showTab(4);
             QTest::mouseClick(window->RectDebit(), Qt::LeftButton);
             // Setting the picker's current colour is enough to count as a change; the dialog is
             // not accepted first.
             window->ColorPicker1()->setCurrentColor(QColor(1, 2, 3));
         },
         true},
        {"a box ticked", [this] { showTab(4); press(window->CbLignesVerti()); }, true},
        {"a box ticked and unticked",
         [this] {
             // Two presses bring the box back to its opening state. The answer must come from
             // comparing values, since a mark set at the first press would still say changed.
             showTab(4);
             press(window->CbLignesVerti());
             press(window->CbLignesVerti());
         },
         false},
        {"another list position", [this] { showTab(4); press(window->rbFinListe()); }, true},
        {"a sound", [this] { showTab(5); window->Son(0)->setCurrentIndex(4); }, true},
        {"a type typed but not created",
         [this] {
             showTab(1);
             typeInto(window->EditTypes(), QStringLiteral("Voucher"));
         },
         false},
    };
    for (const Case &c : cases) {
        // Adds the name of the case to any failure message of this pass.
        SCOPED_TRACE(c.what);
        open();
        EXPECT_FALSE(window->hasUnconfirmedChange());
        c.edit();
        EXPECT_EQ(window->hasUnconfirmedChange(), c.changed);
        // Looking at another tab changes nothing.
        showTab(1);
        EXPECT_EQ(window->hasUnconfirmedChange(), c.changed);
        press(window->ButtonAnnuler());
        settle();
        // The store is global and outlives the window, so it is reset, and the defaults applied on
        // top, before the next pass opens a window on it.
        routines::resetSettingsToLoadValues();
        routines::applyBuiltInDefaults();
    }
}
