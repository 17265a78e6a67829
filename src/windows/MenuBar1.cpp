/*
 * Builds one list of menus and shared QActions, and hangs those same actions in the menu bar made
 * for a window, so that one change of state shows in each bar. A triggered action goes by its name
 * to the application's handlers first and then to the front window's; the update of enabled states
 * looks names up in the same two places. Because a shared action does not say which bar it came
 * from, the window of the open menu is remembered until shortly after that menu hides, and both
 * paths read it through frontWindow().
 */
#include "windows/MenuBar1.h"

#include "texts/TextTable.h"
#include "windows/DocumentWindow.h"
#include "windows/MenuHandlers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

// Becomes null by itself when the application deletes the bar, so existing() then answers nullptr
// instead of a dangling pointer.
QPointer<MenuBar1> g_menuBar;

// Qt reads a single "&" as the mark of a mnemonic and a doubled one as the character: "A & B" is
// passed on as "A && B" and shown as "A & B".
QString withoutMnemonics(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

// The window when it can take commands: shown, of the document kind, and not
// in the middle of its destruction (it has then left the list of windows).
DocumentWindow *servedWindow(QWidget *candidate)
{
    auto *window = qobject_cast<DocumentWindow *>(candidate);
    if (!window || !window->isVisible() || !window->isDocumentKind() || !DocumentWindow::windows().contains(window))
        return nullptr;
    return window;
}

} // namespace

MenuBar1 &MenuBar1::instance()
{
    if (!g_menuBar) {
        // Kept only once built whole; owned by the application so that the
        // items go before it does.
        auto *bar = new MenuBar1;
        bar->setParent(QCoreApplication::instance());
        g_menuBar = bar;
    }
    return *g_menuBar;
}

MenuBar1 *MenuBar1::existing()
{
    return g_menuBar.data();
}

MenuBar1::MenuBar1()
{
    // The order of these calls is the order of the menus in the bar, since createMenuBar() walks
    // m_menus as it was filled.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    // The clipboard belongs to a GUI application: under a plain QCoreApplication the cast gives
    // nullptr, and the menus are built without following it.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (QClipboard *clipboard = gui->clipboard())
            connect(clipboard, &QClipboard::dataChanged, this, &MenuBar1::updateMenus);
    }
}

void MenuBar1::Untitled0()
{
    // Must come before the items: addItem() and addSeparator() append to the last menu of the
    // list, which has to exist.
    addMenu(QStringLiteral("FileMenu"), mMenu::mFichier());
    addItem(QStringLiteral("FileNew"), mMenu::mNouveau(), QStringLiteral("Ctrl+N"), false);
    addItem(QStringLiteral("FileOuvrir"), mMenu::mOuvrir(), QStringLiteral("Ctrl+O"), false);
    addItem(QStringLiteral("FileFermer"), mMenu::mFermer(), QStringLiteral("Ctrl+W"), true);
    addSeparator(QStringLiteral("UntitledSeparator"));
    addItem(QStringLiteral("FileImport"), mMenu::mImporter(), QString(), false);
    addItem(QStringLiteral("FileExporter"), mMenu::mExporter(), QString(), false);
    addItem(QStringLiteral("FileSave"), mMenu::mSauvegarder(), QStringLiteral("Ctrl+S"), false);
    addItem(QStringLiteral("FileSaveAs"), mMenu::mSauvegarderSous(), QString(), false);
    addSeparator(QStringLiteral("UntitledSeparator0"));
    addItem(QStringLiteral("FilePrintSetup"), mMenu::mFormatImpression(), QString(), true);
    addItem(QStringLiteral("FilePrint"), mMenu::mImprimer(), QStringLiteral("Ctrl+P"), false);
    addItem(QStringLiteral("FilePrintSelect"), mMenu::mImprimerSelect(), QString(), false);
    // The role lets macOS move the item to its application menu; elsewhere it stays here, last in
    // the menu.
    addItem(QStringLiteral("FileQuit"), mMenu::mQuitter(), QStringLiteral("Ctrl+Q"), true, Kind::Quit);
}

void MenuBar1::Untitled1()
{
    addMenu(QStringLiteral("EditMenu"), mMenu::mEdition());
    addItem(QStringLiteral("EditUndo"), mMenu::mAnnuler(), QStringLiteral("Ctrl+Z"), false);
    addSeparator(QStringLiteral("EditSeparator1"));
    addItem(QStringLiteral("EditCut"), mMenu::mCouper(), QStringLiteral("Ctrl+X"), false);
    addItem(QStringLiteral("EditCopym"), mMenu::mCopier(), QStringLiteral("Ctrl+C"), false);
    addItem(QStringLiteral("EditPaste"), mMenu::mColler(), QStringLiteral("Ctrl+V"), false);
    addItem(QStringLiteral("EditClear"), mMenu::mEffacer(), QString(), false);
}

void MenuBar1::Untitled2()
{
    addMenu(QStringLiteral("Calcul"), mMenu::mCalcul());
    addItem(QStringLiteral("CalculSoldeBanque"), mMenu::mSoldeBanque(), QString(), false);
    addItem(QStringLiteral("CalculSoldes"), mMenu::mSoldeProgressif(), QString(), false);
    addSeparator(QStringLiteral("UntitledSeparator1"));
    // Alone in this menu in being auto-enabled: a handler bound under its name is enough. The
    // others stay disabled until an enabling handler turns them on.
    addItem(QStringLiteral("CalculBudget"), mMenu::mBudget(), QString(), true);
    addItem(QStringLiteral("CalculStatistiques"), mMenu::mStatistiques(), QString(), false);
}

void MenuBar1::Untitled3()
{
    addMenu(QStringLiteral("Options"), mMenu::mOptions());
    addItem(QStringLiteral("OpAutoMois"), mMenu::mOperationsAutoMensuelles(), QString(), false);
    addItem(QStringLiteral("OpAutoAnnee"), mMenu::mOperationsAutoAnnuelles(), QString(), false);
    addItem(QStringLiteral("OptPrefs"), mMenu::mPreferences(), QString(), false, Kind::Preferences);
    addItem(QStringLiteral("apropostallivor"), mMenu::mApropos(), QString(), false, Kind::Application);
}

void MenuBar1::addMenu(const QString &name, const QString &title)
{
    m_menus.append(Menu{name, title, {}});
}

void MenuBar1::addItem(const QString &name, const QString &caption, const QString &shortcut, bool autoEnabled,
                       Kind kind)
{
    auto *action = new QAction(this);
    action->setObjectName(name);
    setItemText(action, caption);
    // PortableText reads "Ctrl+S" the same way whatever the language of the system. An item with
    // an empty text gets no shortcut.
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
    switch (kind) {
    case Kind::Ordinary:
        // Without this, Qt's default role guesses from the caption, and on macOS could move an
        // ordinary item out of its menu.
        action->setMenuRole(QAction::NoRole);
        break;
    case Kind::Quit:
        action->setMenuRole(QAction::QuitRole);
        break;
    case Kind::Preferences:
        action->setMenuRole(QAction::PreferencesRole);
        break;
    case Kind::Application:
        action->setMenuRole(QAction::AboutRole);
        break;
    }
    // Disabled until updateMenus() first runs; a disabled action does not answer its shortcut
    // either.
    action->setEnabled(false);
    // The name is captured by value, as the connection outlives this call. It is also the key
    // under which handlers are bound.
    connect(action, &QAction::triggered, this, [this, name] { dispatch(name); });
    m_menus.last().entries.append(Entry{name, action, autoEnabled, false});
}

void MenuBar1::addSeparator(const QString &name)
{
    auto *action = new QAction(this);
    action->setObjectName(name);
    action->setSeparator(true);
    // Kept among the entries to hold its place in the menu; the last flag makes lookups and
    // updates pass over it.
    m_menus.last().entries.append(Entry{name, action, true, true});
}

QAction *MenuBar1::item(const QString &name) const
{
    for (const Menu &menu : m_menus) {
        for (const Entry &entry : menu.entries) {
            if (!entry.separator && entry.name == name)
                return entry.action;
        }
    }
    return nullptr;
}

QList<QAction *> MenuBar1::items() const
{
    QList<QAction *> all;
    for (const Menu &menu : m_menus) {
        for (const Entry &entry : menu.entries) {
            if (!entry.separator)
                all.append(entry.action);
        }
    }
    return all;
}

QStringList MenuBar1::menuNames() const
{
    QStringList names;
    for (const Menu &menu : m_menus)
        names.append(menu.name);
    return names;
}

bool MenuBar1::isAutoEnabled(const QString &itemName) const
{
    for (const Menu &menu : m_menus) {
        for (const Entry &entry : menu.entries) {
            if (!entry.separator && entry.name == itemName)
                return entry.autoEnabled;
        }
    }
    // An unknown name and a separator's name give false too, the same answer as an item that is
    // not auto-enabled.
    return false;
}

QMenuBar *MenuBar1::createMenuBar(QWidget *window)
{
    auto *bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("MenuBar1"));
    for (const Menu &menu : m_menus) {
        QMenu *shown = bar->addMenu(withoutMnemonics(menu.title));
        shown->setObjectName(menu.name);
        // addAction() does not take ownership: the actions are children of this object and outlive
        // the window, while the bar and its menus go with it.
        for (const Entry &entry : menu.entries)
            shown->addAction(entry.action);
        // The window is held weakly because its menus are its descendants and may still exist
        // while it is being destroyed.
        connect(shown, &QMenu::aboutToShow, this,
                [this, owner = QPointer<QWidget>(window), shown] { menuAboutToShow(owner, shown); });
        connect(shown, &QMenu::aboutToHide, this, &MenuBar1::menuAboutToHide);
    }
    return bar;
}

void MenuBar1::menuAboutToShow(QWidget *window, QMenu *menu)
{
    m_menuOpen = true;
    m_menuWindow = window;
    m_openMenu = menu;
    // Comes after the three fields are set: the update asks frontWindow(), which reads them.
    updateMenus();
}

void MenuBar1::menuAboutToHide()
{
    // Later, not now: the item chosen is triggered right after its menu has
    // hidden, and must still reach this menu's window. Moving to the next
    // menu of the bar hides one and shows the other.
    if (m_menuCloseQueued)
        return;
    // Several menus hiding before the timer fires share one pass.
    m_menuCloseQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_menuCloseQueued = false;
        // When the user moves from File to Edit, File's hiding queues this, then Edit's showing
        // sets m_openMenu; Edit is visible here, so its window is kept.
        if (!m_menuOpen || (m_openMenu && m_openMenu->isVisible()))
            return;
        m_menuOpen = false;
        m_menuWindow = nullptr;
        m_openMenu = nullptr;
        // The states were computed for the menu's window; they are computed again for whichever
        // window is in front now.
        updateMenus();
    });
}

DocumentWindow *MenuBar1::frontWindow() const
{
    // A menu destroyed while open (with its window) says nothing more.
    if (m_menuOpen && m_openMenu)
        return servedWindow(m_menuWindow);
    // An active window of another class, such as a dialog, fails the cast and leads to the
    // fallback below. A DocumentWindow not of the document kind ends the search with none.
    if (auto *focused = qobject_cast<DocumentWindow *>(QApplication::activeWindow())) {
        if (!focused->isDocumentKind())
            return nullptr;
        if (DocumentWindow *served = servedWindow(focused))
            return served;
    }
    return DocumentWindow::frontWindow();
}

void MenuBar1::setItemText(QAction *item, const QString &text)
{
    if (item)
        item->setText(withoutMnemonics(text));
}

void MenuBar1::setApplicationMenus(QObject *owner, const MenuHandlers *handlers, std::function<void()> enabler)
{
    // Held weakly, and tested before the handlers are used: they are a plain pointer, not owned,
    // and must live as long as this owner does.
    m_application = owner;
    m_applicationHandlers = handlers;
    m_applicationEnabler = std::move(enabler);
}

void MenuBar1::updateMenus()
{
    // An enabling handler that asks for an update again must not recurse.
    if (m_updating)
        return;
    m_updating = true;
    const bool application = m_application && m_applicationHandlers;
    DocumentWindow *front = frontWindow();
    for (const Menu &menu : m_menus) {
        for (const Entry &entry : menu.entries) {
            if (entry.separator)
                continue;
            const bool bound = (application && m_applicationHandlers->has(entry.name))
                               || (front && front->hasMenuHandler(entry.name));
            // Each pass starts afresh: FileSave, not auto-enabled, is disabled here even when
            // bound, and needs an enabling handler to turn it on again every time. FileFermer is
            // enabled as soon as a handler is bound.
            entry.action->setEnabled(entry.autoEnabled && bound);
        }
    }
    if (application && m_applicationEnabler)
        m_applicationEnabler();
    // Last, so that the front window's choice stands where it and the application set the same
    // item.
    if (front)
        front->Event_MenuBarSelected();
    m_updating = false;
}

void MenuBar1::dispatch(const QString &itemName)
{
    // run() gives false when nothing is bound under the name, and only then is the window asked: a
    // name bound in both runs the application's handler alone.
    if (m_application && m_applicationHandlers && m_applicationHandlers->run(itemName))
        return;
    if (DocumentWindow *front = frontWindow())
        front->runMenuHandler(itemName);
}

// These accessors build the menus if need be. Each string must match the name given to addItem(),
// or the accessor returns nullptr.
QAction *MenuBar1::FileNew() { return instance().item(QStringLiteral("FileNew")); }
QAction *MenuBar1::FileOuvrir() { return instance().item(QStringLiteral("FileOuvrir")); }
QAction *MenuBar1::OptPrefs() { return instance().item(QStringLiteral("OptPrefs")); }
QAction *MenuBar1::apropostallivor() { return instance().item(QStringLiteral("apropostallivor")); }
QAction *MenuBar1::FileQuit() { return instance().item(QStringLiteral("FileQuit")); }
QAction *MenuBar1::FileImport() { return instance().item(QStringLiteral("FileImport")); }
QAction *MenuBar1::FileExporter() { return instance().item(QStringLiteral("FileExporter")); }
QAction *MenuBar1::FileSaveAs() { return instance().item(QStringLiteral("FileSaveAs")); }
QAction *MenuBar1::FilePrintSetup() { return instance().item(QStringLiteral("FilePrintSetup")); }
QAction *MenuBar1::FilePrintSelect() { return instance().item(QStringLiteral("FilePrintSelect")); }
QAction *MenuBar1::EditClear() { return instance().item(QStringLiteral("EditClear")); }
QAction *MenuBar1::CalculSoldeBanque() { return instance().item(QStringLiteral("CalculSoldeBanque")); }
QAction *MenuBar1::CalculSoldes() { return instance().item(QStringLiteral("CalculSoldes")); }
QAction *MenuBar1::CalculStatistiques() { return instance().item(QStringLiteral("CalculStatistiques")); }
QAction *MenuBar1::FileSave() { return instance().item(QStringLiteral("FileSave")); }
QAction *MenuBar1::FilePrint() { return instance().item(QStringLiteral("FilePrint")); }
QAction *MenuBar1::EditCopym() { return instance().item(QStringLiteral("EditCopym")); }
QAction *MenuBar1::EditPaste() { return instance().item(QStringLiteral("EditPaste")); }
QAction *MenuBar1::OpAutoMois() { return instance().item(QStringLiteral("OpAutoMois")); }
QAction *MenuBar1::OpAutoAnnee() { return instance().item(QStringLiteral("OpAutoAnnee")); }
