/*
 * Keeps one list of the existing document windows, hidden ones included, from which the front
 * window and the open documents are found. Showing or activating a window moves it to the head.
 * Showing, hiding, activating and destroying one recompute the menus, and all of these but
 * activating also emit openWindowsChanged.
 */
#include "windows/DocumentWindow.h"

#include "windows/MenuBar1.h"

#include <QEvent>
#include <QMenuBar>

#include <algorithm>

namespace {

// Plain pointers that own nothing: each window must take itself out when destroyed.
QList<DocumentWindow *> &activationOrder()
{
    static QList<DocumentWindow *> order;
    return order;
}

bool g_closingForTheSystem = false;

void updateMenus()
{
    if (MenuBar1 *bar = MenuBar1::existing())
        bar->updateMenus();
}

} // namespace

bool DocumentWindow::closingForTheSystem()
{
    return g_closingForTheSystem;
}

void DocumentWindow::setClosingForTheSystem(bool closing)
{
    g_closingForTheSystem = closing;
}

DocumentWindow::DocumentWindow(QWidget *parent) : QMainWindow(parent)
{
    setMenuBar(MenuBar1::instance().createMenuBar(this));
    // At the end, since it is not in front until shown: with A, B listed, a new C gives A, B, C,
    // and showing it C, A, B.
    activationOrder().append(this);
}

DocumentWindow::~DocumentWindow()
{
    // Out of the list before the signal and the menus, so that neither finds a window whose
    // derived part is already destroyed.
    activationOrder().removeAll(this);
    emit tracker()->openWindowsChanged();
    updateMenus();
}

void DocumentWindow::bindMenuHandler(const QString &itemName, std::function<void()> handler)
{
    m_menuHandlers.bind(itemName, std::move(handler));
}

bool DocumentWindow::hasMenuHandler(const QString &itemName) const
{
    return m_menuHandlers.has(itemName);
}

bool DocumentWindow::runMenuHandler(const QString &itemName)
{
    return m_menuHandlers.run(itemName);
}

void DocumentWindow::menuStateChanged()
{
    updateMenus();
}

QList<DocumentWindow *> DocumentWindow::windows()
{
    return activationOrder();
}

bool DocumentWindow::documentShown(const QString &path)
{
    const QList<DocumentWindow *> open = activationOrder();
    return std::any_of(open.cbegin(), open.cend(),
                       [&path](const DocumentWindow *window) { return window->isDocumentFile(path); });
}

DocumentWindow *DocumentWindow::frontWindow()
{
    for (DocumentWindow *window : activationOrder()) {
        if (window->isVisible() && window->isDocumentKind())
            return window;
    }
    return nullptr;
}

DocumentWindowTracker *DocumentWindow::tracker()
{
    static DocumentWindowTracker tracker;
    return &tracker;
}

void DocumentWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // This event also comes when the window loses activation, which must not move it to the front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        moveToFront();
        updateMenus();
    }
}

void DocumentWindow::showInFront()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void DocumentWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window just shown is the one in front until another is activated.
    moveToFront();
    emit tracker()->openWindowsChanged();
    updateMenus();
}

void DocumentWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    emit tracker()->openWindowsChanged();
    updateMenus();
}

void DocumentWindow::moveToFront()
{
    QList<DocumentWindow *> &order = activationOrder();
    // Removed first, so that a window is listed only once.
    order.removeAll(this);
    order.prepend(this);
}
