/*
 * Drives the application's shared menu items and checks two things: which are enabled in a given
 * situation, and which window a command reaches. The items belong to one MenuBar1 instance shown
 * in many bars, so enabling depends on the window in front or on the window whose menu is open.
 * The simpler tests use TestWindow and its counters, while MenuOfAWindowTest sets up two real
 * account windows and clicks in the bar of the one that is not active. Activation has to be waited
 * for and later effects settled before a check means anything, which is why the helpers come
 * between the actions and the expectations.
 */
#include "AppTestSupport.h"

#include "account-windows/Fenetre1.h"
#include "ledger/LedgerFixtures.h"
#include "app/HubWindow.h"
#include "app/apropos.h"
#include "exchange/ExchangeFixtures.h"
#include "exchange/PdfText.h"
#include "exchange/ScriptedPrintService.h"
#include "preferences-windows/Preferences.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

using MenuBarTest = ApplicationFixture;

// The base set that the enabling tests add to. It is compared for equality, so an item enabled by
// mistake fails a test just as a missing one does.
const QSet<QString> kApplicationItems{"FileNew", "FileOuvrir", "OptPrefs", "apropostallivor", "FileQuit"};

// Keeps the order of the menu and writes a separator as "-", so one list comparison covers names,
// order and grouping.
QStringList entryNames(const QMenu *menu)
{
    QStringList names;
    for (const QAction *entry : menu->actions())
        names << (entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
    return names;
}

// The window system grants activation later, hence the wait. A failed assertion here returns from
// this helper only: the failure is recorded, but the calling test goes on, so callers that depend
// on the focus check it again.
void activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

} // namespace

TEST_F(MenuBarTest, EveryDocumentWindowCarriesTheFourMenusOfSharedItems)
{
    auto *first = new TestWindow;
    auto *second = new TestWindow;
    // Direct children only, so a menu nested inside another would not be counted. The indexes 0 to
    // 3 used below rely on the order in which the bar holds its menus.
    const QList<QMenu *> menus = first->menuBar()->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    QStringList menuNames;
    QStringList titles;
    for (const QMenu *menu : menus) {
        menuNames << menu->objectName();
        titles << menu->title();
    }
    EXPECT_EQ(menuNames, (QStringList{"FileMenu", "EditMenu", "Calcul", "Options"}));
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "Calculation", "Options"}));

    EXPECT_EQ(entryNames(menus.at(0)),
              (QStringList{"FileNew", "FileOuvrir", "FileFermer", "-", "FileImport", "FileExporter", "FileSave",
                           "FileSaveAs", "-", "FilePrintSetup", "FilePrint", "FilePrintSelect", "FileQuit"}));
    EXPECT_EQ(entryNames(menus.at(1)), (QStringList{"EditUndo", "-", "EditCut", "EditCopym", "EditPaste", "EditClear"}));
    EXPECT_EQ(entryNames(menus.at(2)),
              (QStringList{"CalculSoldeBanque", "CalculSoldes", "-", "CalculBudget", "CalculStatistiques"}));
    EXPECT_EQ(entryNames(menus.at(3)), (QStringList{"OpAutoMois", "OpAutoAnnee", "OptPrefs", "apropostallivor"}));
    // Separators are not counted: 11 items in File, 5 in Edit, 4 in Calculation and 4 in Options
    // make 24. Adding an item to a menu changes both its list above and this number.
    EXPECT_EQ(MenuBar1::instance().items().size(), 24);

    // One item, many bars: the second window shows the very same actions.
    const QMenu *otherFile = second->menuBar()->findChild<QMenu *>(QStringLiteral("FileMenu"));
    EXPECT_EQ(otherFile->actions(), menus.at(0)->actions());

    struct Shortcut { const char *item; const char *keys; };
    const Shortcut shortcuts[] = {{"FileNew", "Ctrl+N"}, {"FileOuvrir", "Ctrl+O"}, {"FileFermer", "Ctrl+W"},
                                  {"FileSave", "Ctrl+S"}, {"FilePrint", "Ctrl+P"}, {"FileQuit", "Ctrl+Q"},
                                  {"EditUndo", "Ctrl+Z"}, {"EditCut", "Ctrl+X"}, {"EditCopym", "Ctrl+C"},
                                  {"EditPaste", "Ctrl+V"}, {"FileImport", ""}, {"OptPrefs", ""}};
    for (const Shortcut &s : shortcuts) {
        EXPECT_EQ(MenuBar1::instance().item(QString::fromLatin1(s.item))->shortcut(),
                  QKeySequence(QString::fromLatin1(s.keys)))
            << s.item;
    }
    EXPECT_EQ(MenuBar1::EditCopym()->text(), QStringLiteral("Copie"));
    EXPECT_EQ(MenuBar1::FileExporter()->text(), QStringLiteral("Export..."));
    EXPECT_EQ(MenuBar1::FileQuit()->menuRole(), QAction::QuitRole);
    // Looking up this name gives null instead of an action.
    EXPECT_FALSE(MenuBar1::instance().item(QStringLiteral("UntitledSeparator")));

    // A caption is shown as written, an "&" included.
    MenuBar1::setItemText(MenuBar1::FileExporter(), QStringLiteral("Import & export"));
    // Unless it is set separately, Qt derives iconText from the text, dropping a lone "&" as a
    // shortcut mark and turning "&&" into "&". The ampersand therefore shows here only if the
    // caption was escaped on its way in.
    EXPECT_EQ(MenuBar1::FileExporter()->iconText(), QStringLiteral("Import & export"));
    // The item is shared, so it gets back the caption checked above.
    MenuBar1::setItemText(MenuBar1::FileExporter(), QStringLiteral("Export..."));
}

TEST_F(MenuBarTest, WithoutADocumentWindowOnlyTheApplicationsItemsAreEnabled)
{
    activate(application->hubWindow());
    // Recomputed explicitly, so that the check does not depend on the activation having done it.
    MenuBar1::instance().updateMenus();
    EXPECT_EQ(enabledItems(), kApplicationItems);

    // A floating window in front changes nothing.
    apropos::instance();
    MenuBar1::instance().updateMenus();
    EXPECT_EQ(enabledItems(), kApplicationItems);
}

TEST_F(MenuBarTest, TheFrontWindowEnablesTheItemsItServes)
{
    auto *window = new TestWindow;
    activate(window);
    MenuBar1::instance().updateMenus();
    // FilePrintSetup follows its handler; FileFermer and CalculBudget have none here.
    EXPECT_EQ(enabledItems(), (kApplicationItems + QSet<QString>{"FileSave", "FilePrintSetup"}));

    window->selected = true;
    // Setting the flag alone tells the menus nothing; this call makes them ask the window again,
    // and EditCopym is the one item that joins the set.
    window->menuStateChanged();
    EXPECT_EQ(enabledItems(), (kApplicationItems + QSet<QString>{"FileSave", "FilePrintSetup", "EditCopym"}));

    // Text arriving on the clipboard recomputes the items by itself.
    QGuiApplication::clipboard()->setText(QStringLiteral("copied"));
    EXPECT_TRUE(MenuBar1::EditPaste()->isEnabled());

    // The preferences window serves only Close.
    application->EditPreferences();
    activate(Preferences::existing());
    MenuBar1::instance().updateMenus();
    // The clipboard still holds text and the document window is still open with its selection, yet
    // neither EditPaste nor EditCopym stays enabled: only the window in front counts.
    EXPECT_EQ(enabledItems(), (kApplicationItems + QSet<QString>{"FileFermer"}));
}

TEST_F(MenuBarTest, WithoutAMenuOpenCommandsGoToTheFocusedDocumentWindowElseTheOneActivatedLast)
{
    auto *first = new TestWindow;
    auto *second = new TestWindow;
    activate(first);
    activate(second);
    // Triggered directly, with no menu open, so the choice of window rests on focus and activation
    // alone. The counters add up over the whole test: second goes 1, 2, 3 while first stops at 1.
    MenuBar1::FileSave()->trigger();
    EXPECT_EQ(second->saves, 1);
    EXPECT_EQ(first->saves, 0);

    // Neither a floating window nor a dialog takes the commands.
    activate(apropos::instance());
    MenuBar1::FileSave()->trigger();
    EXPECT_EQ(second->saves, 2);

    activate(first);
    MenuBar1::FileSave()->trigger();
    EXPECT_EQ(first->saves, 1);
    first->close();
    // The close has to be finished before the next command, which must then fall back from the
    // closed window to the one activated before it.
    settle();
    MenuBar1::FileSave()->trigger();
    EXPECT_EQ(second->saves, 3);

    // The application's own items reach the application, whatever is in front.
    MenuBar1::apropostallivor()->trigger();
    ASSERT_TRUE(apropos::existing());
    EXPECT_FALSE(apropos::existing()->Temporisation);
}

// Two accounts: A with operations, active all along; B new and empty. Each
// command is chosen with the mouse from B's own menu bar while A keeps the
// focus, as happens wherever activation does not follow a click.
class MenuOfAWindowTest : public MenuBarTest
{
protected:
    void SetUp() override
    {
        MenuBarTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        PrintService::set(&printing);
        a = application->NewDoc();
        // Both descriptions contain "of A". The export and print checks search for those words to
        // find rows of A that strayed into B's output.
        fixtures::load(*a->account(),
                       {fixtures::row("03/02/2026", "40.00", "", " ", "Rent of A"),
                        fixtures::row("04/02/2026", "", "900.00", " ", "Salary of A")},
                       1, QStringLiteral("100.00"));
        a->account()->CalcSolde();
        // Cleared after the loading and the calculation, so that a flag found set later comes from
        // a command that reached A.
        a->account()->setBmodif(false);
        b = application->NewDoc();
        settle();
        // Taken last, once both windows have settled; expectAUnchanged compares against it.
        before = exchange::shownRows(*a->account());
    }
    void TearDown() override
    {
        // The service is a member of this fixture and dies with it, so it is withdrawn before the
        // base class tears the application down.
        PrintService::set(nullptr);
        MenuBarTest::TearDown();
    }

    // Clicks the menu's title in the window's own bar; the menu then shows.
    QMenu *openMenu(QMainWindow *window, const char *menuName)
    {
        QMenuBar *bar = window->menuBar();
        auto *menu = bar->findChild<QMenu *>(QString::fromLatin1(menuName));
        if (!menu)
            return nullptr;
        // The title's rectangle is in the bar's own coordinates, which is what the click expects.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        // Null means either that the bar has no such menu or that it did not show in time; callers
        // assert on it before using the menu.
        return QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
    }

    // Escape twice: the menu, then the bar's keyboard navigation. (The
    // offscreen platform activates the menu's own window as it shows, where
    // a desktop leaves the focus where it was.)
    static void closeMenu(QMenu *menu)
    {
        QTest::keyClick(menu, Qt::Key_Escape);
        if (auto *bar = qobject_cast<QMenuBar *>(menu->parentWidget()))
            QTest::keyClick(bar, Qt::Key_Escape);
        settle();
    }

    // Opens the menu in the window's bar and clicks the item in it, A
    // active just before.
    void choose(QMainWindow *window, const char *menuName, const char *itemName)
    {
        activate(a);
        // Checked here as well because a failure inside activate does not stop this function.
        ASSERT_EQ(QApplication::activeWindow(), a);
        QMenu *menu = openMenu(window, menuName);
        ASSERT_NE(menu, nullptr) << menuName;
        // The premise of the whole fixture: B's menu is open while A is still the active window,
        // so a command reaching B cannot owe it to the focus.
        ASSERT_EQ(QApplication::activeWindow(), a);
        QAction *item = MenuBar1::instance().item(QString::fromLatin1(itemName));
        // Checked once the menu is open, since opening it sets the items for its window. A click
        // on a disabled item would do nothing, and the failure would only show up later.
        ASSERT_TRUE(item->isEnabled()) << itemName;
        const QPoint at = menu->actionGeometry(item).center();
        // The pointer is brought onto the item first, as a hand would do, so that the menu has it
        // as its current item when the click comes.
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        settle();
        EXPECT_FALSE(menu->isVisible());
    }

    // A has never been saved, so besides its rows and its flag, its file name must stay empty: a
    // save that went to A would give it one.
    void expectAUnchanged()
    {
        EXPECT_EQ(exchange::shownRows(*a->account()), before);
        EXPECT_FALSE(a->account()->bmodif());
        EXPECT_TRUE(a->account()->myFile.isEmpty());
    }

    // Gives a path only and creates nothing. The folder is deleted with the fixture, along with
    // whatever the test wrote there.
    QString file(const QString &name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    ScriptedPrintService printing;
    Fenetre1 *a = nullptr;
    Fenetre1 *b = nullptr;
    QStringList before;
};

TEST_F(MenuOfAWindowTest, ItsItemsAreEnabledForItsWindowWhileItIsOpen)
{
    activate(a);
    QAction *statistics = MenuBar1::CalculStatistiques();

    // B's ledger is empty: no statistics there, while A's menu offers them.
    QMenu *menu = openMenu(b, "Calcul");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(statistics->isEnabled());
    EXPECT_TRUE(MenuBar1::CalculSoldes()->isEnabled());
    closeMenu(menu);
    // Closed, the items follow the active window again.
    EXPECT_TRUE(statistics->isEnabled());

    menu = openMenu(a, "Calcul");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(statistics->isEnabled());
    closeMenu(menu);

    // Moving along B's bar from menu to menu keeps B's state.
    activate(a);
    menu = openMenu(b, "FileMenu");
    ASSERT_NE(menu, nullptr);
    QMenu *calculation = b->menuBar()->findChild<QMenu *>(QStringLiteral("Calcul"));
    // From File, one Right leads to Edit and a second to Calculation. Each step closes one menu as
    // it opens the next, and that closing must not hand the items back to A.
    QTest::keyClick(menu, Qt::Key_Right);
    QMenu *edit = b->menuBar()->findChild<QMenu *>(QStringLiteral("EditMenu"));
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }));
    QTest::keyClick(edit, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([calculation] { return calculation->isVisible(); }));
    // Lets any late effect of the closed menus arrive before the check, so that a reset to A's
    // state would be seen.
    settle();
    EXPECT_FALSE(statistics->isEnabled());
    closeMenu(calculation);
    EXPECT_TRUE(statistics->isEnabled());
    expectAUnchanged();
}

TEST_F(MenuOfAWindowTest, ImportExportSaveAndPrintActOnItsWindow)
{
    const QString imported = file(QStringLiteral("bank.txt"));
    // Tab-separated fields; the sixth of each line is what must appear in B's Description column.
    ASSERT_TRUE(exchange::writeFile(imported, "x\t06\t02\t2026\tCB\tBook for B\tLeisure\t12.00\t\t\t\n"
                                              " \t07\t02\t2026\tCB\tRefund for B\tLeisure\t\t3.00\t\t\n"));
    // The answer has to be waiting before the command runs, because the file is asked for during
    // the click.
    chooser.answers << imported;
    choose(b, "FileMenu", "FileImport");
    EXPECT_EQ(fixtures::column(*b->account(), LedgerColumn::Description),
              (QStringList{"Book for B", "Refund for B"}));
    expectAUnchanged();

    const QString exported = file(QStringLiteral("export.txt"));
    chooser.answers << exported;
    choose(b, "FileMenu", "FileExporter");
    const QString text = QString::fromLatin1(exchange::readFile(exported));
    EXPECT_TRUE(text.contains(QStringLiteral("Book for B"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("of A"))) << text.toStdString();
    expectAUnchanged();

    const QString saved = file(QStringLiteral("B.tvr"));
    chooser.answers << saved;
    choose(b, "FileMenu", "FileSave");
    // The name given in the chooser becomes B's own, and B's flag is cleared, while A keeps
    // neither a name nor a change.
    EXPECT_EQ(b->account()->myFile, saved);
    EXPECT_FALSE(b->account()->bmodif());
    EXPECT_TRUE(exchange::readFile(saved).contains("Refund for B"));
    expectAUnchanged();

    printing.outputPath = file(QStringLiteral("printed.pdf"));
    choose(b, "FileMenu", "FilePrint");
    EXPECT_EQ(printing.printerDialogs, 1);
    // The parent of the dialog tells which window the command took; the text of the PDF then
    // confirms whose rows were printed.
    EXPECT_EQ(printing.printerDialogParent, b);
    const QString printed = PdfText::pages(printing.outputPath).join(u'\n');
    EXPECT_TRUE(printed.contains(QStringLiteral("Book for B"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("of A"))) << printed.toStdString();
    expectAUnchanged();
    EXPECT_EQ(shownAlert(), QString());
}

TEST_F(MenuOfAWindowTest, AShortcutActsOnTheWindowThatHasTheFocus)
{
    // B's menu opened and left: the record of its window goes with it.
    activate(a);
    QMenu *menu = openMenu(b, "EditMenu");
    ASSERT_NE(menu, nullptr);
    closeMenu(menu);
    activate(a);
    printing.outputPath = file(QStringLiteral("a.pdf"));
    QTest::keyClick(a, Qt::Key_P, Qt::ControlModifier);
    settle();
    EXPECT_EQ(printing.printerDialogParent, a);

    // B shown again, its activation not yet arrived: the focus is still A's.
    b->hide();
    settle();
    activate(a);
    b->show();
    // Guards the premise: if B's activation had already arrived, the shortcut below would prove
    // nothing.
    ASSERT_EQ(QApplication::activeWindow(), a);
    printing.outputPath = file(QStringLiteral("a2.pdf"));
    QTest::keyClick(a, Qt::Key_P, Qt::ControlModifier);
    // The first print made the count 1 and this one makes it 2, so the parent checked next belongs
    // to a new dialog and is not left over from the first.
    EXPECT_EQ(printing.printerDialogs, 2);
    EXPECT_EQ(printing.printerDialogParent, a);
    // Only now is B's pending activation let through, after the checks that needed it outstanding.
    settle();

    // Focused, B takes it.
    activate(b);
    printing.outputPath = file(QStringLiteral("b.pdf"));
    QTest::keyClick(b, Qt::Key_P, Qt::ControlModifier);
    settle();
    EXPECT_EQ(printing.printerDialogs, 3);
    EXPECT_EQ(printing.printerDialogParent, b);
}

TEST_F(MenuBarTest, TheSmallWindowsMenuServesTheApplicationOnly)
{
    auto *window = new TestWindow;
    HubWindow *hub = application->hubWindow();
    hub->show();
    // Activated after the hub is shown, so a document window able to serve FileSave is in front
    // when the hub's menu opens. The hub's menu must still leave FileSave disabled.
    activate(window);
    QMenuBar *bar = hub->menuBar();
    auto *menu = bar->findChild<QMenu *>(QStringLiteral("FileMenu"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    EXPECT_EQ(enabledItems(), kApplicationItems);
    QTest::keyClick(menu, Qt::Key_Escape);
    settle();
    activate(window);
    EXPECT_TRUE(MenuBar1::FileSave()->isEnabled());
}

TEST_F(MenuBarTest, AShortcutActsOnTheStateOfTheMoment)
{
    auto *window = new TestWindow;
    activate(window);
    window->menuStateChanged();
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    // Nothing is selected, so EditCopym is disabled and its shortcut does nothing.
    EXPECT_EQ(window->copies, 0);

    window->selected = true;
    window->menuStateChanged();
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(window->copies, 1);
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(window->saves, 1);
}

TEST_F(MenuBarTest, CloseFromTheMenuClosesTheAccountWindow)
{
    // A real account window, since TestWindow has no handler for FileFermer.
    Fenetre1 *account = application->NewDoc();
    activate(account);
    MenuBar1::instance().updateMenus();
    ASSERT_TRUE(MenuBar1::instance().item(QStringLiteral("FileFermer"))->isEnabled());
    QTest::keyClick(account, Qt::Key_W, Qt::ControlModifier);
    settle();
    // It was the only account window, so the list must be empty once the close has settled.
    EXPECT_TRUE(accountWindows().isEmpty());
}
