#pragma once

#include "windows/AccountHost.h"
#include "statistics/CategoryPageLayout.h"
#include "statistics/StatisticsComputation.h"
#include "windows/DocumentWindow.h"

#include <QMetaObject>

class Account;
class QChartView;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class StatResultModel;
class myPopUpMenu;

// The statistics window: the operations of one account over a chosen period
// totalled per category (with two pie charts of the debits and credits),
// per type of payment and per preset description, on the three pages of a
// tab panel. There is one in the application, bound to the account window
// whose Statistics command ran last; closing it, or closing any account
// window, ends it, and the next Statistics command makes a new one.
//
// Every user action runs at most one computation: the program sets the date
// menus with their signals blocked and computes once when it is done.
//
// Split by concern: WStatResult.cpp builds the controls and places them
// (splitter and resizing included); WStatResultBinding.cpp binds the window
// to an account and closes it; WStatResultDates.cpp the date menus and the
// Today buttons; WStatResultResults.cpp the computation, the lists and the
// charts; WStatResultMenus.cpp the menu commands and the copy;
// WStatResultPrint.cpp the printing; WStatResultLinks.cpp the detail window.
class WStatResult : public DocumentWindow
{
    Q_OBJECT

public:
    // The window, created when none is open (never bound yet).
    static WStatResult *instance();
    // The open window, or nullptr; never creates one.
    static WStatResult *existing();
    ~WStatResult() override;

    // ---- Binding -----------------------------------------------------------

    // Binds the window to an account window: title, the place the account
    // keeps, then shows the window in front, already there (it never
    // appears elsewhere first), then the splitter the account keeps, the
    // year menus, the shared statistics period, and one computation. The
    // account must have operations.
    void Get(AccountHost *host);
    AccountHost *host() const { return m_link.host(); }
    Account *account() const { return m_link.account(); }

    // ---- The computation and its results ------------------------------------

    // Totals the bound account's operations over the period of the date
    // menus, which becomes the shared statistics period; refuses a period
    // that holds fewer than two operations with an alert; redraws the
    // charts. Nothing while the window was never bound.
    void UpdateWStatResult();
    bool AffichagePossible() const { return m_affichagePossible; }
    // Ledger rows (1-based, indexDebut <= indexFin) of the last period
    // computed.
    int indexDebut() const { return m_indexDebut; }
    int indexFin() const { return m_indexFin; }
    double TotalDebit() const;
    double TotalCredit() const;
    // Computations run since the window was made (for tests: one per action).
    int computationCount() const { return m_computations; }

    void DrawGraphDebit();
    void DrawGraphCredit();

    // ---- Controls, by their names ---------------------------------------------

    QFrame *Rectangle1() const { return m_start.frame; }
    QFrame *Rectangle2() const { return m_end.frame; }
    QLabel *StaticText1() const { return m_start.dayLabel; }
    QLabel *StaticText2() const { return m_start.monthLabel; }
    QLabel *StaticText3() const { return m_start.yearLabel; }
    QLabel *StaticText4() const { return m_end.dayLabel; }
    QLabel *StaticText5() const { return m_end.monthLabel; }
    QLabel *StaticText6() const { return m_end.yearLabel; }
    QLabel *StaticText7() const { return m_start.title; }
    QLabel *StaticText8() const { return m_end.title; }
    myPopUpMenu *PopJourDeb() const { return m_start.days; }
    myPopUpMenu *PopMoisDeb() const { return m_start.months; }
    myPopUpMenu *PopAnneeDeb() const { return m_start.years; }
    myPopUpMenu *PopJourFin() const { return m_end.days; }
    myPopUpMenu *PopMoisFin() const { return m_end.months; }
    myPopUpMenu *PopAnneeFin() const { return m_end.years; }
    QPushButton *PushButtonTodayDeb() const { return m_start.today; }
    QPushButton *PushButtonTodayFin() const { return m_end.today; }
    QTabWidget *TabPanel2() const { return m_tabPanel; }
    QTableView *ListResultatCategory() const { return m_listCategory; }
    QTableView *ListResultatType() const { return m_listType; }
    QTableView *ListResultatDescription() const { return m_listDescription; }
    QLabel *LigneSeparatrice() const { return m_ligneSeparatrice; }
    QChartView *GraphiqueDebit() const { return m_graphiqueDebit; }
    QChartView *GraphiqueCredit() const { return m_graphiqueCredit; }

    StatResultModel *categoryResults() const { return m_categoryModel; }
    StatResultModel *typeResults() const { return m_typeModel; }
    StatResultModel *descriptionResults() const { return m_descriptionModel; }

    // ---- Dates ---------------------------------------------------------------------

    void PushButtonTodayDeb_Pressed();
    void PushButtonTodayFin_Pressed();
    void PopJourDeb_SelectionChanged();
    void PopMoisDeb_SelectionChanged();
    void PopAnneeDeb_SelectionChanged();
    void PopJourFin_SelectionChanged();
    void PopMoisFin_SelectionChanged();
    void PopAnneeFin_SelectionChanged();
    // Rebuild a day menu to the length of the month chosen beside it,
    // keeping the day chosen, or the month's last day when it has not that
    // many.
    void NbreJoursDebut();
    void NbreJoursFin();

    // ---- Result lists -------------------------------------------------------------

    void ListResultatCategory_HeaderPressed(int column);
    void ListResultatType_HeaderPressed(int column);
    void ListResultatDescription_HeaderPressed(int column);
    // A double-click on a row: the Total row only beeps; the other row, and
    // a name no longer in the settings, say that no detail is available; a
    // name of the settings opens the detail of its operations.
    void ListResultatCategory_DoublePressed(int row);
    void ListResultatType_DoublePressed(int row);
    void ListResultatDescription_DoublePressed(int row);

    // ---- Splitter and resizing ---------------------------------------------------------

    // y is the pointer's position in the bar. The press claims the drag.
    bool LigneSeparatrice_MouseDown(int x, int y);
    void LigneSeparatrice_MouseDrag(int x, int y);
    void LigneSeparatrice_MouseEnter();
    void Event_Resized();
    // The category page in window coordinates.
    const CategoryPageLayout &categoryPage() const { return m_page; }
    // A control's place in the window's coordinates (below the menu bar).
    QRect placeInWindow(const QWidget *control) const;

    // ---- Menus ------------------------------------------------------------------------

    void Event_MenuBarSelected() override;
    // Copies the selected category rows, all but the list's last row, as
    // "name TAB debit TAB credit CR" lines; with nothing to copy the
    // clipboard keeps what it holds.
    void EditCopy_Action();
    void FileFermer_Action();
    void FileSave_Action();
    void FilePrint_Action();
    // Prints through the printer dialog: the page header, then the category
    // results and both charts when the Category page is in front, else the
    // type results. A printout that cannot be written is reported.
    void Print();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One side of the period: its frame, title, column labels, menus and
    // Today button.
    struct DateArea
    {
        QFrame *frame = nullptr;
        QLabel *title = nullptr;
        QLabel *dayLabel = nullptr;
        QLabel *monthLabel = nullptr;
        QLabel *yearLabel = nullptr;
        myPopUpMenu *days = nullptr;
        myPopUpMenu *months = nullptr;
        myPopUpMenu *years = nullptr;
        QPushButton *today = nullptr;
    };
    // Where one side's controls go, and their names.
    struct DateDesign;

    WStatResult();
    void Layout();
    void CreateControls();
    void createDateArea(DateArea &side, const DateDesign &design, const QString &title);
    void createResultLists();
    void createCategoryPage();
    void AddMenuHandlers();
    void Event_Opening();
    void Event_Closing();
    // Stores in the bound account where the window stands, its height below
    // the menu bar and the splitter, without marking the account modified:
    // as the window moves and is resized, and as it closes. Nothing while the
    // window is being bound: the account's own values are read then.
    void keepPlace();

    // Places every control for the content's size, then the charts.
    void placeControls();
    // Puts the category page's controls where m_page says.
    void applyCategoryPage();
    void placePage(QWidget *page);

    void accountWindowDestroyed();
    // The period as the date menus show it.
    Statistics::Period periodShown() const;
    // Selects the period in the six menus (signals blocked), each value
    // brought to the nearest row the menu has.
    void showPeriod(const Statistics::Period &period, int firstYear);
    void rebuildDays(myPopUpMenu *days, const myPopUpMenu *months, const myPopUpMenu *years);
    // Today's date in one side's menus: year, month, day.
    void selectToday(myPopUpMenu *days, myPopUpMenu *months, myPopUpMenu *years);
    void showResults(const Statistics::Result &result);
    void drawPie(QChartView *chart, bool credit);
    void headerPressed(QTableView *list, int column);
    void doublePressed(QTableView *list, int row, int kind);
    // Takes down the alert of a refused period once a period is accepted.
    void withdrawRefusal();
    // Opens the detail window on the operations of that name (kind 1
    // category, 2 type, 3 description) in the last period computed.
    void showDetail(const QString &name, int kind);

    QWidget *m_content = nullptr;
    DateArea m_start;
    DateArea m_end;
    QTabWidget *m_tabPanel = nullptr;
    QTableView *m_listCategory = nullptr;
    QTableView *m_listType = nullptr;
    QTableView *m_listDescription = nullptr;
    QLabel *m_ligneSeparatrice = nullptr;
    QChartView *m_graphiqueDebit = nullptr;
    QChartView *m_graphiqueCredit = nullptr;
    StatResultModel *m_categoryModel = nullptr;
    StatResultModel *m_typeModel = nullptr;
    StatResultModel *m_descriptionModel = nullptr;

    AccountLink m_link;
    QMetaObject::Connection m_hostWatch;
    bool m_affichagePossible = false;
    int m_indexDebut = 0;
    int m_indexFin = 0;
    routines::WideCents m_totalDebitCents = 0;
    routines::WideCents m_totalCreditCents = 0;
    int m_computations = 0;
    CategoryPageLayout m_page;
    // The pointer's position in the bar at the last press on it.
    int yy = 0;
    bool m_binding = false;
};
