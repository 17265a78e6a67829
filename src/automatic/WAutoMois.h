#pragma once

#include "account/AccountHost.h"
#include "app/DocumentWindow.h"
#include "foundations/oLigne.h"

#include <QMetaObject>
#include <QPointer>

class Account;
class MonthlyListModel;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

// The window of an account's monthly automatic operations. There is one in
// the application, bound to the account window that opened it last; it
// works on a copy of that account's monthly list and writes the whole copy
// back into the account after every change, so nothing is ever pending in
// it. Closing it ends it; the next use makes a new one.
class WAutoMois : public DocumentWindow
{
    Q_OBJECT

public:
    // The window, created when none is open.
    static WAutoMois *instance();
    // The open window, or nullptr; never creates one.
    static WAutoMois *existing();
    ~WAutoMois() override;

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
    // The working copy shown in the list, and the one total row.
    MonthlyListModel *listModel() const { return m_list; }
    MonthlyListModel *totalModel() const { return m_total; }

    // 0-based selected row, -1 for none; selecting -1 clears the selection.
    int selectedRow() const;
    void selectRow(int row);

    // ---- The list ---------------------------------------------------------

    // Inserts the operation at its place by day (its day brought to two
    // digits in the record), selects it and writes the list back. Returns
    // the new row's identity; 0 when the window is bound to no account.
    quint64 EcritOperation(oLigne &ligne);
    // Overwrites the operation of that identity in place, wherever it now
    // is, and writes the list back; an operation no longer in the list is
    // entered as a new one.
    void RemplaceOperation(quint64 id, oLigne &ligne);
    // 1-based place of an operation of that day (see MonthlyList::CalIndex).
    int CalIndex(const QString &day) const;
    // Replaces the account's monthly list by the window's, then refreshes
    // the totals.
    void CopyOpAuto();
    // Opens the entry dialog on the selected operation; nothing without one.
    void ModifOperation();
    // Asks, then deletes the selected operation and marks the account
    // modified; nothing without a selection.
    void SupOperations();

    // ---- Clipboard --------------------------------------------------------

    // Puts rows first to first + count - 1 on the clipboard as lines with
    // that tag. A count below 1 leaves the clipboard as it was.
    void Copy2Clipboard(int first, int count, const QString &tag);
    // Adds one operation per clipboard line, each at its place by day; the
    // row argument is not used. Marks the account modified when a line was
    // added.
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

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WAutoMois();
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void Event_Opening();
    void Event_Closing();
    void placeControls();
    void refreshTotals();
    void accountWindowDestroyed();
    void showContextualMenu(const QPoint &position);
    void copySelection();

    QLabel *m_labelCompte = nullptr;
    QPushButton *m_boutonSaisie = nullptr;
    QPushButton *m_buttonModif = nullptr;
    QPushButton *m_buttonSup = nullptr;
    QTableView *m_listOperation = nullptr;
    QTableView *m_totalOperation = nullptr;
    QWidget *m_content = nullptr;
    MonthlyListModel *m_list = nullptr;
    MonthlyListModel *m_total = nullptr;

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
