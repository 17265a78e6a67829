#include "AppTestSupport.h"

#include "account/Fenetre1.h"
#include "app/HubWindow.h"
#include "app/MenuBar1.h"
#include "app/apropos.h"
#include "preferences/Preferences.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

using MenuBarTest = ApplicationFixture;

const QSet<QString> kApplicationItems{"FileNew", "FileOuvrir", "OptPrefs", "apropostallivor", "FileQuit"};

QStringList entryNames(const QMenu *menu)
{
    QStringList names;
    for (const QAction *entry : menu->actions())
        names << (entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
    return names;
}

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
    EXPECT_FALSE(MenuBar1::instance().item(QStringLiteral("UntitledSeparator")));

    // A caption is shown as written, an "&" included.
    MenuBar1::setItemText(MenuBar1::FileExporter(), QStringLiteral("Import & export"));
    EXPECT_EQ(MenuBar1::FileExporter()->iconText(), QStringLiteral("Import & export"));
    MenuBar1::setItemText(MenuBar1::FileExporter(), QStringLiteral("Export..."));
}

TEST_F(MenuBarTest, WithoutADocumentWindowOnlyTheApplicationsItemsAreEnabled)
{
    activate(application->hubWindow());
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
    window->menuStateChanged();
    EXPECT_EQ(enabledItems(), (kApplicationItems + QSet<QString>{"FileSave", "FilePrintSetup", "EditCopym"}));

    // Text arriving on the clipboard recomputes the items by itself.
    QGuiApplication::clipboard()->setText(QStringLiteral("copied"));
    EXPECT_TRUE(MenuBar1::EditPaste()->isEnabled());

    // The preferences window serves only Close.
    application->EditPreferences();
    activate(Preferences::existing());
    MenuBar1::instance().updateMenus();
    EXPECT_EQ(enabledItems(), (kApplicationItems + QSet<QString>{"FileFermer"}));
}

TEST_F(MenuBarTest, CommandsGoToTheDocumentWindowActivatedLast)
{
    auto *first = new TestWindow;
    auto *second = new TestWindow;
    activate(first);
    activate(second);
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
    settle();
    MenuBar1::FileSave()->trigger();
    EXPECT_EQ(second->saves, 3);

    // The application's own items reach the application, whatever is in front.
    MenuBar1::apropostallivor()->trigger();
    ASSERT_TRUE(apropos::existing());
    EXPECT_FALSE(apropos::existing()->Temporisation);
}

TEST_F(MenuBarTest, AShortcutActsOnTheStateOfTheMoment)
{
    auto *window = new TestWindow;
    activate(window);
    window->menuStateChanged();
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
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
    Fenetre1 *account = application->NewDoc();
    activate(account);
    MenuBar1::instance().updateMenus();
    ASSERT_TRUE(MenuBar1::instance().item(QStringLiteral("FileFermer"))->isEnabled());
    QTest::keyClick(account, Qt::Key_W, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(accountWindows().isEmpty());
}
