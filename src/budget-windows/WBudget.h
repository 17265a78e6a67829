#pragma once

#include "windows/AccountHost.h"
#include "budget/BudgetChart.h"
#include "windows/DocumentWindow.h"

#include <QMetaObject>
#include <QSize>

class Account;
class BudgetListModel;
class HeldText;
class QChartView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The budget window: the monthly and yearly budget of every category of one
// account, and one category's last thirteen months on a line chart beside
// its objective. There is one in the application, bound by each Budget
// command to the account that ran it. Its list is a working copy of the
// account's budget lines: only OK writes them back. OK and Cancel hide it;
// File > Close, or the closing of any account window, ends it.
//
// Split by concern: WBudget.cpp builds the controls, the splitter and the
// geometry kept in the account; WBudgetLines.cpp binds the window and edits
// the lines; WBudgetChart.cpp totals a category and draws the chart.
class WBudget : public DocumentWindow
{
    Q_OBJECT

public:
    // The window, created when none is open (bound to no account).
    static WBudget *instance();
    // The open window, or nullptr; never creates one.
    static WBudget *existing();
    ~WBudget() override;

    // ---- Binding and the lines ----------------------------------------------------

    // Binds the window to an account window and fills it: title, one row
    // per category with the account's amounts, the thirteen months ending
    // with this one, the place the account keeps for the window, and the
    // first category selected. Every change not confirmed with OK is
    // dropped. The caller shows the window.
    void Init(AccountHost *host);
    AccountHost *host() const { return m_link.host(); }
    Account *account() const { return m_link.account(); }

    // Shows the selected category with its totals and chart, or clears the
    // fields and the chart's lines when no row is selected.
    void ListCategories_SelectionChanged();
    // Writes the two edited amounts into the selected row and redraws the
    // chart with the amounts as the row now holds them, as the statistics
    // will read them ("1,234" typed is 1234, not 1.234). An amount that is
    // no number sounds the beep and is kept as typed.
    void ButBudgetModif_Pressed();
    // OK: writes the rows into the account's budget lines, keeps the
    // window's place in the account, marks the account modified, hides.
    void PushButton1_Pressed();
    // Cancel: hides the window; writes nothing.
    void PushButton2_Pressed();

    // ---- The chart -----------------------------------------------------------------

    // The category's totals over ledger rows first to last (see
    // BudgetChart), into the thirteen monthly slots and the two totals.
    void CalculDebitCredit12mois(int first, int last, const QString &category, double &debit, double &credit);
    // Rebuilds the chart from the monthly slots and the two budget fields.
    void DrawGraphe();
    // The same with the budget amounts given.
    void DrawGraphe(const QString &monthly, const QString &yearly);

    // ---- The splitter and the window's place ----------------------------------------

    // y is the pointer's position in the splitter. The press claims the drag.
    bool Canvas1_MouseDown(int x, int y);
    void Canvas1_MouseDrag(int x, int y);
    void Canvas1_MouseEnter();
    // The window was moved or resized (by the user or the window manager):
    // the account keeps its place, size and splitter, so that any save
    // writes where it stands. Not while the window is being placed.
    void Event_Moved();
    void Event_Resized();
    // The splitter's top in the content (the list's height).
    int splitterTop() const { return m_splitterTop; }

    // ---- State -----------------------------------------------------------------------

    // The ledger rows (1-based) of the thirteen months when the window was
    // opened. The totals do not rely on them: they find the months' rows
    // in the ledger as it is when a category is chosen.
    int indexDateDebut() const { return m_indexDateDebut; }
    int indexDateFin() const { return m_indexDateFin; }
    const BudgetChart::Months &months() const { return m_months; }
    const BudgetChart::Totals &totals() const { return m_totals; }
    BudgetListModel *listModel() const { return m_model; }
    // 0-based selected row, -1 for none.
    int selectedRow() const;
    void selectRow(int row);

    // ---- Controls, by their names ---------------------------------------------------

    QTableView *ListCategories() const { return m_listCategories; }
    QLineEdit *efCategorie() const { return m_efCategorie; }
    QLineEdit *efMensuel() const { return m_efMensuel; }
    QLineEdit *efAnnuel() const { return m_efAnnuel; }
    QPushButton *ButBudgetModif() const { return m_butBudgetModif; }
    QPushButton *PushButton1() const { return m_pushButton1; }
    QPushButton *PushButton2() const { return m_pushButton2; }
    QLabel *Label1() const { return m_label1; }
    QLabel *Label2() const { return m_label2; }
    QLabel *Label3() const { return m_label3; }
    QLineEdit *TFdebit() const { return m_tfDebit; }
    QLineEdit *TFcredit() const { return m_tfCredit; }
    QLabel *Canvas1() const { return m_canvas1; }
    QChartView *graphique() const { return m_graphique; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WBudget();
    void Layout();
    void CreateControls();
    void createChart();
    void AddMenuHandlers();
    void Event_Closing();
    // Places every control for the content's size and the splitter's top.
    void placeControls();
    // Keeps the window's place, size and splitter in the account.
    void storeGeometry();
    void accountWindowDestroyed();
    void loadLines(const Account &account);
    // Opens the window at the place the account keeps, fitted to the
    // screen, the splitter where the account keeps it.
    void placeFromAccount(const Account &account);
    // Keeps the place the window opens at, and the splitter within its
    // height: a splitter as read is first brought within the height as
    // read (StoredGeometry::splitter).
    void keepOpeningPlace(const QRect &place);
    void clearChart();

    QWidget *m_content = nullptr;
    QTableView *m_listCategories = nullptr;
    QLineEdit *m_efCategorie = nullptr;
    // A category longer than is shown, whole: the totals are of it.
    HeldText *m_heldCategorie = nullptr;
    HeldText *m_heldMensuel = nullptr;
    HeldText *m_heldAnnuel = nullptr;
    QLineEdit *m_efMensuel = nullptr;
    QLineEdit *m_efAnnuel = nullptr;
    QPushButton *m_butBudgetModif = nullptr;
    QPushButton *m_pushButton1 = nullptr;
    QPushButton *m_pushButton2 = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
    QLineEdit *m_tfDebit = nullptr;
    QLineEdit *m_tfCredit = nullptr;
    QLabel *m_canvas1 = nullptr;
    QChartView *m_graphique = nullptr;
    BudgetListModel *m_model = nullptr;

    AccountLink m_link;
    QMetaObject::Connection m_hostWatch;

    int m_indexDateDebut = 0;
    int m_indexDateFin = 0;
    // The pointer's position in the splitter at the last press on it.
    int yy = 0;
    BudgetChart::Months m_months{};
    BudgetChart::Totals m_totals;

    int m_splitterTop = 331;
    // The content size the splitter rule last saw: a resize event that
    // leaves it unchanged (the one that follows opening) moves no splitter.
    QSize m_lastSize{750, 600};
    // Set while Init places the window: its moves store nothing, so that a
    // new account's kept place is read before anything can overwrite it.
    bool m_placing = false;
};
