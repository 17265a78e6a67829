#pragma once

#include "windows/AccountHost.h"
#include "automatic-windows/AutoListDesign.h"
#include "texts/oLigne.h"
#include "windows/DocumentWindow.h"

#include <QMetaObject>
#include <QPointer>

class Account;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

// A window of an account's automatic operations. There is one of each kind
// in the application, bound to the account window that opened it last; it
// works on a copy of that account's list and writes the whole copy back
// into the account after every change, so nothing is ever pending in it
// (closing, saving or binding it to another account loses nothing). A
// write-back that changes the list marks the account modified. The account
// keeps the window's place as it moves and is resized. Closing the window
// ends it; the next use makes a new one.
class AutoListWindow : public DocumentWindow
{
    Q_OBJECT

public:
    ~AutoListWindow() override;

    // Binds the window to an account window, loads its list, totals, title
    // and the bounds stored in the account, and shows the window. Binding to
    // another account cancels an entry pending in the entry dialog.
    void Get(AccountHost *host);
    // The bound account window and its account; nullptr when unbound (never
    // bound, or its window is gone).
    AccountHost *host() const;
    Account *account() const;

    // Controls.
    QLabel *LabelCompte() const { return m_labelCompte; }
    QPushButton *Boutonsaisie() const { return m_boutonSaisie; }
    QPushButton *ButtonModif() const { return m_buttonModif; }
    QPushButton *ButtonSup() const { return m_buttonSup; }
    QTableView *ListOperation() const { return m_listOperation; }
    QTableView *TotalOperation() const { return m_totalOperation; }
    // The working copy shown in the list, and the rows shown beneath it.
    AutoListModel *listModel() const { return m_list; }
    AutoListModel *totalModel() const { return m_total; }

    // 0-based selected row, -1 for none; selecting -1 clears the selection.
    int selectedRow() const;
    void selectRow(int row);

    // ---- The list ---------------------------------------------------------

    // The entry dialog's OK: an operation of identity 0 is new and goes to
    // its place; another is filled in place wherever it now is, or, when it
    // is no longer in the list, placed as a new one. Then the list is
    // written back. Nothing when the window is bound to no account.
    void handBack(quint64 id, oLigne &ligne);
    // Whether handing back an operation for that row keeps the list within
    // Limits::kMaximumAutomaticOperations: a row still there is replaced,
    // any other operation is added.
    bool hasRoomFor(quint64 id) const;
    // Replaces the account's list by the window's, then refreshes the
    // totals. Marks the account modified when the window's list differs
    // from the list as it stood after loading or after the last write-back;
    // answers whether it did. Loading puts rows written elsewhere in the
    // list's own form (its marks and totals): writing that form back is no
    // change of the user's.
    bool CopyOpAuto();
    // Opens the entry dialog on the selected operation; nothing without one.
    void ModifOperation();
    // Asks, then deletes the selected operation and marks the account
    // modified; nothing without a selection.
    void SupOperations();

    // ---- Clipboard --------------------------------------------------------

    // Puts rows first to first + count - 1 on the clipboard as lines with
    // that tag. With no row (count below 1) the yearly list empties the
    // clipboard; the monthly one leaves it as it was.
    void Copy2Clipboard(int first, int count, const QString &tag);
    // Adds one operation per clipboard line, each where the list places it;
    // the row argument is not used. The last one added is selected.
    void Paste4Clipboard(int row);

    // ---- Handlers -----------------------------------------------------------

    void Boutonsaisie_Pressed();
    void ButtonModif_Pressed();
    void ButtonSup_Pressed();
    void ListOperation_SelectionChanged();
    // Appends the five entries of the list's contextual menu to the menu.
    void ListOperation_ConstructContextualMenu(QMenu *menu);
    // Runs the entry of the last built contextual menu that was chosen.
    void ListOperation_ContextualMenuItemSelected(QAction *item);
    void Event_MenuBarSelected() override;

    // False once the window has begun to close: the accessor of its kind
    // then makes a new one.
    bool isOpen() const { return !m_closed; }

protected:
    explicit AutoListWindow(AutoKind kind);

    void closeEvent(QCloseEvent *event) override;

private:
    void CreateControls();
    void AddMenuHandlers();
    void Event_Opening();
    void Event_Closing();
    // Stores where the window stands in the bound account, without marking
    // it modified.
    void keepPlace();
    void accountWindowDestroyed();
    void showContextualMenu(const QPoint &position);
    void copySelection();
    void rowsReordered();
    void openEntry(int row, const oLigne &ligne);
    void refreshTotals();
    AutoEntryDialog *entryDialog(bool create) const;

    const AutoListDesign m_design;
    QWidget *m_content = nullptr;
    QLabel *m_labelCompte = nullptr;
    QPushButton *m_boutonSaisie = nullptr, *m_buttonModif = nullptr, *m_buttonSup = nullptr;
    QTableView *m_listOperation = nullptr, *m_totalOperation = nullptr;
    AutoListModel *m_list = nullptr, *m_total = nullptr;
    // The list as loaded or last written back.
    AutoOperationModel *m_written = nullptr;
    bool m_closed = false;

    AccountLink m_link;
    QMetaObject::Connection m_hostWatch;

    struct ContextualMenu
    {
        QPointer<QAction> modify;
        QPointer<QAction> remove;
        QPointer<QAction> copy;
        QPointer<QAction> paste;
    };
    ContextualMenu m_contextual;
};
