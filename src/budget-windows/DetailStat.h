#pragma once

#include "windows/AccountHost.h"
#include "budget/StatDetail.h"
#include "windows/DocumentWindow.h"

#include <QMetaObject>
#include <QPageLayout>

class Account;
class DetailModel;
class QTableView;

// The statistics detail window: the operations behind one row of the
// statistics (one category, type of payment or description over a period),
// then a separator and a Total row, with the running value of the credits
// minus the debits. There is one in the application, filled by the
// statistics window at each double-click on one of its rows and bound to
// the account it listed last. Closing that account leaves the window open,
// unbound: Save then does nothing and its place is kept nowhere. Closing
// the window ends it; the next use makes a new one.
class DetailStat : public DocumentWindow
{
    Q_OBJECT

public:
    // The window, created when none is open (empty, titled "Statistics
    // detail"); the caller shows it.
    static DetailStat *instance();
    // The open window, or nullptr; never creates one.
    static DetailStat *existing();
    ~DetailStat() override;

    // Fills the window with the operations of the account whose compared
    // cell (kind 1 category, 2 type, 3 description) equals the name:
    // - among the ledger rows first to last (1-based), kept within the
    //   ledger;
    // - or among the rows dated within the period, wherever they stand now.
    // The title becomes the name, " - " and the account's title; the window
    // takes the place and size the account keeps for it. Leaves showing the
    // window to the caller. Nothing without an account.
    void Get(AccountHost *host, int first, int last, const QString &name, int kind);
    void Get(AccountHost *host, const StatDetail::Period &period, const QString &name, int kind);

    // The account listed last, nullptr once its window has closed.
    AccountHost *host() const { return m_link.host(); }
    Account *account() const { return m_link.account(); }

    QTableView *ListOpSel() const { return m_list; }
    DetailModel *detailModel() const { return m_model; }
    // The rows of the last filling by range (0 for a filling by period).
    int indexdebut() const { return m_indexdebut; }
    int indexFin() const { return m_indexFin; }

    // Paper and orientation of this window's printouts, as the page set-up
    // dialog left them; the printer's default until then.
    QPageLayout PageSetup;

    // A press on a column header sorts the list (see DetailModel).
    void ListOpSel_HeaderPressed(int column);
    void CalCumul();

    // Prints every row of the list through the printer dialog.
    void Print();
    void PrintSetup();

    void Event_MenuBarSelected() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DetailStat();
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void Event_Opening();
    void Event_Closing();
    // Keeps the window's place and content size in the bound account: where
    // it opens, as it moves and is resized, and as it closes.
    void keepPlace(const QRect &place);
    void bind(AccountHost *host, const QString &name);
    void fill(const Account &account, const std::vector<int> &ledgerRows);
    void unbind();

    QWidget *m_content = nullptr;
    QTableView *m_list = nullptr;
    DetailModel *m_model = nullptr;

    AccountLink m_link;
    QList<QMetaObject::Connection> m_hostWatch;
    int m_indexdebut = 0;
    int m_indexFin = 0;
};
