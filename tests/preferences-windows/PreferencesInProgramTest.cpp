// The preferences window inside the program: opened by its command, read by
// the account and entry windows, written to the preferences file at quit.
#include "PreferencesFixture.h"

#include "account-windows/Fenetre1.h"
#include "app/Capplication.h"
#include "support/ScopedEnvironment.h"
#include "app/Startup.h"
#include "ledger/Account.h"
#include "ledger/LedgerModel.h"
#include "preferences-windows/ColourSwatch.h"
#include "widgets/ErreurWindow.h"
#include "windows/MenuBar1.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace preferencestest;

namespace {

// The name is taken relative to the test data directory, which the build supplies as a macro.
QByteArray readData(const QString &name)
{
    return ScopedEnvironment::readFile(QStringLiteral(TALLIVOR_TEST_DATA "/") + name);
}

} // namespace

// Runs the program's own start-up for each test, in a scoped environment with a fixed day,
// recorded sounds and scripted file dialogs.
class PreferencesInProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        routines::resetSettingsToLoadValues();
        // The environment, clock, sounds and chooser must be in place before EarlyStartup(), or
        // start-up would run without them.
        environment = std::make_unique<ScopedEnvironment>();
        Clock::set(&clock);
        SoundOutput::set(&sounds);
        FileChooser::set(&chooser);
        application.reset(EarlyStartup());
        application->Event_Opening();
        settle();
    }
    void TearDown() override
    {
        // Goes backwards through SetUp(): windows first, then the application, and the environment
        // only once the application is gone. The clock, sounds and chooser are unset while the
        // members they point to still exist.
        deleteProgramWindows();
        dismissAlert();
        application.reset();
        settle();
        FileChooser::set(nullptr);
        SoundOutput::set(nullptr);
        Clock::set(nullptr);
        environment.reset();
        routines::resetSettingsToLoadValues();
    }

    Preferences *openPreferences()
    {
        // The menus are brought up to date before the command is triggered, because a disabled
        // QAction ignores trigger(). The result is null if no window opened.
        MenuBar1::instance().updateMenus();
        MenuBar1::OptPrefs()->trigger();
        settle();
        return Preferences::existing();
    }

    std::unique_ptr<ScopedEnvironment> environment;
    FixedClock clock{QDate(2026, 3, 5)};
    RecordingSoundOutput sounds;
    ScriptedFileChooser chooser;
    std::unique_ptr<Capplication> application;
};

TEST_F(PreferencesInProgramTest, TheSettingsChosenReachThePreferencesFileAtQuit)
{
    Preferences *window = openPreferences();
    ASSERT_TRUE(window);
    // The command again brings the same window.
    EXPECT_EQ(openPreferences(), window);

    // Tab indexes count from 0 here, unlike showTab() in the other fixture.
    window->TabPanel1()->setCurrentIndex(0);
    // Row 3 is Card: the list starts with the cheque type, followed by Depot Count, Transfer, Card
    // and Auto Transf.
    selectRows(window->ListTypes(), {3});
    window->ButTypeDel()->click();
    window->EditTypes()->setText(QStringLiteral("Voucher"));
    window->ButTypeNew()->click();

    window->TabPanel1()->setCurrentIndex(1);
    window->EditCategories()->setText(QStringLiteral("Pets"));
    window->ButCatNew()->click();

    window->TabPanel1()->setCurrentIndex(2);
    window->EditLibelles()->setText(QStringLiteral("Vet"));
    // Pets and Voucher have to be added on their own tabs before this. For a missing entry
    // findText() returns -1, and setting that index would leave the menu without a choice.
    window->MenuCategories()->setCurrentIndex(window->MenuCategories()->findText(QStringLiteral("Pets")));
    window->MenuTypes()->setCurrentIndex(window->MenuTypes()->findText(QStringLiteral("Voucher")));
    // The amount is entered with a space and a single decimal, so the file comparison at the end
    // also covers the form in which it is written.
    window->EditDebit()->setText(QStringLiteral("1 234.5"));
    window->ButLibNew()->click();

    window->TabPanel1()->setCurrentIndex(3);
    window->CbLignesHori()->click();
    window->CbRepereDateJour()->click();
    window->rbDateJour()->click();
    // The click tells the panel which colour it is choosing; a colour reported with no swatch
    // clicked is an error and is not stored.
    QTest::mouseClick(window->RectCredit(), Qt::LeftButton);
    window->ColorPicker1()->setCurrentColor(QColor(200, 220, 255));

    window->TabPanel1()->setCurrentIndex(4);
    window->Son(4)->setCurrentIndex(window->Son(4)->findText(QStringLiteral("Ping")));
    // The answer must be queued before the button is clicked, since the click asks the chooser for
    // a file.
    chooser.answers = {QStringLiteral("/music/My tune.mp3")};
    window->PushButton1()->click();
    window->ButtonOK()->click();
    settle();

    // A spy records only signals sent after it is made, so it has to exist before Quit is
    // triggered.
    QSignalSpy confirmed(application.get(), &Capplication::quitConfirmed);
    MenuBar1::instance().updateMenus();
    MenuBar1::FileQuit()->trigger();
    settle();
    EXPECT_EQ(confirmed.size(), 1);
    const QByteArray written = ScopedEnvironment::readFile(environment->configFile());
    // The whole file is compared, so any setting written differently fails the test, including
    // those not touched above. Both sides are decoded to text so that a failure can be read.
    const QByteArray expected = readData(QStringLiteral("after-edits.prefs"));
    EXPECT_EQ(QString::fromUtf8(written), QString::fromUtf8(expected));
}

TEST_F(PreferencesInProgramTest, AccountAndEntryWindowsFollowTheSettings)
{
    Fenetre1 *account = application->NewDoc();
    // A debit of 30.00 with no credit, so that the row is painted in the debit colour.
    const LedgerCells debit = {QStringLiteral(" "), QStringLiteral("01/03/2026"), QStringLiteral("Card"),
                               QStringLiteral("Rent"), QStringLiteral("House"), QStringLiteral("30.00"),
                               QString(), QString(), QStringLiteral("1")};
    account->account()->ledger()->setRows({debit});
    account->account()->CalcSolde();
    account->account()->setBmodif(false);
    settle();
    QTableView *list = account->ListOperation();
    // A selected row would be painted in the highlight colour and hide the one being tested.
    list->clearSelection();
    // Each call paints the list afresh and reads one pixel just inside the top left corner of the
    // description cell, where the background shows rather than the letters.
    const auto shownColour = [list] {
        const QRect cell = list->visualRect(list->model()->index(0, LedgerColumn::Description));
        return list->viewport()->grab().toImage().pixelColor(cell.left() + 2, cell.top() + 2);
    };
    EXPECT_EQ(shownColour(), QColor(Qt::white));

    // A colour chosen shows at the account's next repaint, before OK.
    Preferences *window = openPreferences();
    window->TabPanel1()->setCurrentIndex(3);
    QTest::mouseClick(window->RectDebit(), Qt::LeftButton);
    window->ColorPicker1()->setCurrentColor(QColor(255, 180, 180));
    // OK has not been pressed yet, so this passes only if the account reads the colour stored by
    // the panel.
    EXPECT_EQ(shownColour(), QColor(255, 180, 180));

    // An entry window opened after OK offers the new types; the one opened
    // before keeps what it offered.
    window->TabPanel1()->setCurrentIndex(0);
    window->EditTypes()->setText(QStringLiteral("Voucher"));
    window->ButTypeNew()->click();
    // Row 0 is the cheque type. Voucher went to the end of the list, so adding it did not move
    // this row.
    selectRows(window->ListTypes(), {0});
    window->ButTypeDel()->click();
    window->ButtonOK()->click();
    settle();
    EXPECT_EQ(shownColour(), QColor(255, 180, 180));

    // The entry window is opened only now, after OK has handed the edited types over.
    account->Boutonsaisie()->click();
    settle();
    ASSERT_TRUE(account->myWsaisie);
    // The field is found by its object name, and findChild() returns null if the name or the type
    // does not match, hence the assertion before it is used.
    auto *types = account->myWsaisie->findChild<QComboBox *>(QStringLiteral("MenuType"));
    ASSERT_TRUE(types);
    EXPECT_EQ(popupRows(types), (QStringList{"Depot Count", "Transfer", "Card", "Auto Transf.", "Voucher"}));
    // Without the cheque type, no cheque numbers.
    auto *cheque = account->myWsaisie->findChild<QLineEdit *>(QStringLiteral("FieldCheque"));
    ASSERT_TRUE(cheque);
    EXPECT_FALSE(cheque->isEnabled());
}
