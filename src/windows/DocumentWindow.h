#pragma once

#include "windows/MenuHandlers.h"

#include <QList>
#include <QMainWindow>

#include <functional>

// Windows of the document kind: the account windows and the program's other
// ordinary windows (automatic operations, statistics, budget, preferences).
// Each carries its own menu bar built from the shared items, binds its own
// handlers under item names and enables the items it serves. Menu commands
// go to the window whose menu was used, a shortcut to the one that has the
// focus (see MenuBar1::frontWindow()); floating windows and dialogs never
// receive them.
class DocumentWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget *parent = nullptr);
    ~DocumentWindow() override;

    // False for the small window that only carries the menu bar while no
    // document is open: it never receives commands.
    virtual bool isDocumentKind() const { return true; }

    // Enables the items that this window serves; every item has just been
    // disabled (see MenuBar1::updateMenus).
    virtual void Event_MenuBarSelected() {}

    // Whether this window shows the document stored in the file at `path`
    // (only an account window bound to a file does; see
    // Fenetre1::openAccountOfFile for what counts as that file).
    virtual bool showsDocumentOf(const QString &path) const
    {
        (void)path;
        return false;
    }
    // Whether the path names the very file of this window's document
    // (only an account window bound to a file has one; see
    // Fenetre1::isDocumentFile): a file that only bears its name is not it.
    virtual bool isDocumentFile(const QString &path) const
    {
        (void)path;
        return false;
    }
    // Whether any window's document is the file at that path: what writes a
    // file that is no document (a printout) never replaces it, without
    // knowing the account windows. Another file of the same name is no
    // document of theirs, and is written as any file is.
    static bool documentShown(const QString &path);

    // Shows the window in front of the others and active. A window left
    // minimised comes back up (show() alone would leave it so); a maximised
    // one stays maximised.
    void showInFront();

    void bindMenuHandler(const QString &itemName, std::function<void()> handler);
    bool hasMenuHandler(const QString &itemName) const;
    bool runMenuHandler(const QString &itemName);

    // Asks for the menus to be recomputed now, after a change that decides an
    // item (selection, row count), so that a shortcut never acts on stale state.
    void menuStateChanged();

    // Every window of this kind, the most recently activated first.
    static QList<DocumentWindow *> windows();
    // The most recently activated visible document window, or nullptr (menu
    // commands go there only when no window's menu is open and no document
    // window has the focus).
    static DocumentWindow *frontWindow();
    // Emits openWindowsChanged() when one is shown, hidden or destroyed.
    static class DocumentWindowTracker *tracker();
    // Whether the windows are being closed for a quit the system asked for
    // (SIGTERM, SIGHUP): a window's save then fails without a line of its
    // own, since the quit has said at once what keeps it waiting.
    static bool closingForTheSystem();
    static void setClosingForTheSystem(bool closing);

signals:
    // An account window has closed (only those send it): the windows that
    // work for its account let it go, knowing it by what they hold of it.
    void accountClosed();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void moveToFront();
    MenuHandlers m_menuHandlers;
};

class DocumentWindowTracker : public QObject
{
    Q_OBJECT
signals:
    void openWindowsChanged();
};
