#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class DocumentWindow;
class MenuHandlers;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The one set of menu items of the program: four menus (File, Edit, Calcul,
// Options), each item a QAction named after the item and shared by the menu
// bar of every window of the document kind, so that its enabled state,
// caption and shortcut are one. Choosing an item runs the handler that the
// application binds under its name, else the one that the front window
// binds (see frontWindow()).
class MenuBar1 : public QObject
{
    Q_OBJECT
public:
    // The single instance, built with its captions on first use.
    static MenuBar1 &instance();
    // The instance when it has been built and still exists, else nullptr;
    // never builds one (windows ending with the program use it).
    static MenuBar1 *existing();

    // The item of that name, or nullptr (separators and menus are not items).
    QAction *item(const QString &name) const;
    QList<QAction *> items() const;
    QStringList menuNames() const;
    // Items that the program itself never enables: they are enabled when the
    // application or the front window binds a handler under their name.
    bool isAutoEnabled(const QString &itemName) const;

    // A menu bar for one window, holding the shared items. While one of its
    // menus is open, that window is the front window.
    QMenuBar *createMenuBar(QWidget *window);

    // The window whose commands the items are now: while a window's own menu
    // is open (and for the item chosen from it), that window, or none for the
    // small window shown without documents (its menu serves the application
    // only); otherwise the document window that has the focus, as a shortcut
    // acts there; otherwise the document window activated last. A shared
    // item cannot tell from which bar it was chosen, and the window whose bar
    // is clicked need not be the active one.
    DocumentWindow *frontWindow() const;

    // Recomputes every item's enabled state: all disabled, the auto-enabled
    // ones whose name has a handler, then the application's enabling handler
    // and the front window's. Run before menus open, on window activation, on
    // clipboard changes, and whenever a window asks.
    void updateMenus();

    // The application's own handlers (New, Open, Quit…), asked before the
    // front window's, and its enabling handler, run before the front
    // window's. Set by the application object, which sits above the menus;
    // both are dropped when owner ends.
    void setApplicationMenus(QObject *owner, const MenuHandlers *handlers, std::function<void()> enabler);

    // Sets an item's caption; an "&" is shown as itself, not as a mnemonic.
    static void setItemText(QAction *item, const QString &text);

    // Item accessors, named after their items.
    static QAction *FileNew();
    static QAction *FileOuvrir();
    static QAction *OptPrefs();
    static QAction *apropostallivor();
    static QAction *FileQuit();
    static QAction *FileImport();
    static QAction *FileExporter();
    static QAction *FileSaveAs();
    static QAction *FilePrintSetup();
    static QAction *FilePrintSelect();
    static QAction *EditClear();
    static QAction *CalculSoldeBanque();
    static QAction *CalculSoldes();
    static QAction *CalculStatistiques();
    static QAction *FileSave();
    static QAction *FilePrint();
    static QAction *EditCopym();
    static QAction *EditPaste();
    static QAction *OpAutoMois();
    static QAction *OpAutoAnnee();

private:
    MenuBar1();
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();

    struct Entry
    {
        QString name;
        QAction *action = nullptr;
        bool autoEnabled = false;
        bool separator = false;
    };
    struct Menu
    {
        QString name;
        QString title;
        QList<Entry> entries;
    };
    enum class Kind { Ordinary, Quit, Preferences, Application };
    void addMenu(const QString &name, const QString &title);
    void addItem(const QString &name, const QString &caption, const QString &shortcut, bool autoEnabled,
                 Kind kind = Kind::Ordinary);
    void addSeparator(const QString &name);
    void dispatch(const QString &itemName);
    void menuAboutToShow(QWidget *window, QMenu *menu);
    void menuAboutToHide();

    QList<Menu> m_menus;
    QPointer<QObject> m_application;
    const MenuHandlers *m_applicationHandlers = nullptr;
    std::function<void()> m_applicationEnabler;
    bool m_updating = false;
    // The window whose menu is open: set as a menu is about to show, and
    // cleared once it has closed, after the item chosen (which Qt triggers
    // just after hiding the menu) has run.
    bool m_menuOpen = false;
    QPointer<QWidget> m_menuWindow;
    QPointer<QMenu> m_openMenu;
    bool m_menuCloseQueued = false;
};
