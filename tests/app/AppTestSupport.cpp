/*
 * Builds and takes down the surroundings of the application tests, and gives them a scriptable
 * document window. SetUp installs the fixed clock, the recorded sounds and the scripted chooser
 * before EarlyStartup creates the application, and TearDown undoes this in reverse. TestWindow
 * counts the menu commands that reach it and can refuse to close.
 */
#include "AppTestSupport.h"

#include "account-windows/Fenetre1.h"
#include "app/Startup.h"
#include "settings/SettingsStore.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>

TestWindow::TestWindow()
{
    setObjectName(QStringLiteral("TestWindow"));
    // Closing deletes the window, so tests must create it with new and not touch it after an
    // accepted close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(400, 200);
    bindMenuHandler(QStringLiteral("FileSave"), [this] { ++saves; });
    bindMenuHandler(QStringLiteral("FilePrintSetup"), [] {});
    bindMenuHandler(QStringLiteral("EditCopym"), [this] { ++copies; });
}

void TestWindow::Event_MenuBarSelected()
{
    MenuBar1::FileSave()->setEnabled(true);
    if (selected) {
        MenuBar1::EditCopym()->setEnabled(true);
        // Paste needs both a selection and some text on the clipboard.
        if (!QGuiApplication::clipboard()->text().isEmpty())
            MenuBar1::EditPaste()->setEnabled(true);
    }
}

void TestWindow::closeEvent(QCloseEvent *event)
{
    if (refuseClosing)
        event->ignore();
    else
        DocumentWindow::closeEvent(event);
}

QList<Fenetre1 *> accountWindows()
{
    QList<Fenetre1 *> open;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // A closed window can stay a top-level widget until its deletion runs, so only visible
        // ones count.
        if (auto *account = qobject_cast<Fenetre1 *>(window); account && account->isVisible())
            open.append(account);
    }
    return open;
}

void ApplicationFixture::SetUp()
{
    routines::resetSettingsToLoadValues();
    environment = std::make_unique<ScopedEnvironment>();
    Clock::set(&clock);
    SoundOutput::set(&sounds);
    FileChooser::set(&chooser);
    application.reset(EarlyStartup());
    settle();
}

void ApplicationFixture::TearDown()
{
    // Windows go before the application they belong to.
    deleteProgramWindows();
    dismissAlert();
    application.reset();
    QGuiApplication::clipboard()->clear();
    settle();
    // The doubles are members of the fixture, so the global pointers are cleared before those
    // members are destroyed.
    FileChooser::set(nullptr);
    SoundOutput::set(nullptr);
    Clock::set(nullptr);
    environment.reset();
    routines::resetSettingsToLoadValues();
}
