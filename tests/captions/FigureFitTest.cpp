// Every figure that a list or an amount field shows is drawn whole: never
// cut with "…", never clipped by its cell, never over its neighbour. Each
// window is opened over an account of the largest amounts a document keeps,
// their sums and negative balances, then checked at the size it opens at,
// wider, and at its smallest. A figure may be drawn in a smaller type; the texts
// drawn are read back with their type and place.
//
// A new list or amount field joins with one entry in kWindows below.
#include "account-windows/Fenetre1.h"
#include "automatic-windows/SaisieAutoAnnee.h"
#include "automatic-windows/SaisieAutoMois.h"
#include "automatic-windows/WAutoAnnee.h"
#include "automatic-windows/WAutoMois.h"
#include "budget-windows/DetailStat.h"
#include "budget/StatDetail.h"
#include "budget-windows/WBudget.h"
#include "ledger/Account.h"
#include "numbers/Amounts.h"
#include "numbers/Clock.h"
#include "preferences-windows/Preferences.h"
#include "preferences-windows/ReorderableList.h"
#include "settings/SettingsStore.h"
#include "statistics-windows/WStatResult.h"
#include "support/DrawnTexts.h"
#include "widgets/AmountField.h"
#include "WindowCaseSupport.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include <functional>
#include <vector>

namespace {

// The figures of the account, in file notation: `summed` is the amount of
// which twelve are added up (their totals pass 64 bits), `largest` appears
// alone or with few others.
struct LargeFigures
{
    QString largest = QStringLiteral("9000000000000000.00");
    // In hundredths this is 9 x 10^17, so twelve of them make 1.08 x 10^19, past the signed 64-bit
    // limit of about 9.22 x 10^18, while one alone still fits.
    QString summed = QStringLiteral("9000000000000000.00");
    // Small beside the other two, so that the credits of this amount leave the balances negative
    // and wide.
    QString everyday = QStringLiteral("1234567.89");
};

// Ledger rows and automatic operations are filled with the result of this conversion, whereas the
// opening balance and the budget lines below take the file notation as it stands. Keep the two
// apart when adding figures.
QString shown(const QString &file)
{
    return routines::File2Util(file);
}

// An account window over a ledger of 2024 whose balances run down to the
// largest negative figure, with monthly and yearly operations, a budget and
// presets of the same figures, and the windows that show them.
class Windows : public OwnedWindows
{
public:
    explicit Windows(const LargeFigures &figures) : m_figures(figures) {}

    // Builds and fills the window on the first call and hands back the same one afterwards. The
    // openers below rely on this: several call it two or three times in one statement and expect a
    // single account.
    Fenetre1 *account()
    {
        if (m_account)
            return m_account;
        const LargeFigures &f = m_figures;
        m_account = new Fenetre1;
        m_account->setWindowTitle(QStringLiteral("Large figures.tvr"));
        Account *account = m_account->account();
        // The cells go by position: mark, date, type, description, category, debit, credit, an
        // empty cell, and the order as text. An operation has a debit or a credit, and the other
        // is passed as an empty string.
        const auto row = [](const QString &date, const QString &category, const QString &debit,
                            const QString &credit, int order) {
            return LedgerCells{QStringLiteral(" "), date, QStringLiteral("Cheque"), QStringLiteral("Rent of the flat"),
                               category, debit, credit, QString(), QString::number(order)};
        };
        std::vector<LedgerCells> rows;
        // From the opening 1234567.89, this debit takes the running balance to
        // -8999999998765432.11 on the first row. The statement after it marks this same row
        // through rows.back(), so nothing may be added between the two.
        rows.push_back(row(QStringLiteral("01/01/2024"), QStringLiteral("Taxes"), shown(f.largest), QString(), 1));
        // Pointed: the bank balance is negative and wide too.
        rows.back()[LedgerColumn::Mark] = QStringLiteral("X");
        // Each month adds a debit of 9000000000000000.00 and a credit of 1234567.89. With the
        // opening balance and the January debit above, the balance after December's pair is
        // -116999999983950617.43, the widest figure of the ledger.
        for (int month = 1; month <= 12; ++month) {
            // Padded to two digits: month 3 gives "03/2024", and the prefixes below make it
            // "05/03/2024" and "20/03/2024".
            const QString date = QStringLiteral("%1/2024").arg(month, 2, 10, QLatin1Char('0'));
            rows.push_back(row(QStringLiteral("05/") + date, QStringLiteral("Ordinary spent"), shown(f.summed),
                               QString(), 1));
            rows.push_back(row(QStringLiteral("20/") + date, QStringLiteral("Ordinary spent"), QString(),
                               shown(f.everyday), 1));
        }
        // Puts the largest amount in the credit column too; the balance stays negative, near -1.08
        // x 10^17.
        rows.push_back(row(QStringLiteral("31/12/2024"), QStringLiteral("Cash"), QString(), shown(f.largest), 1));
        account->setTriListOperation(1);
        account->gDateAuto = 202502;
        account->setSoldeInit(f.everyday);
        account->ledger()->setRows(rows);
        // Both calculations come after the opening balance and the rows are set, so that they work
        // on the finished ledger.
        account->CalcSolde();
        account->CalcSoldeBanque();

        // This row comes first and has the largest debit alone, because the SaisieAutoMois case
        // opens row 0 for modification. The loop adds eleven more, so the debits total
        // 108000000000000000.00 and the credits 13580246.79.
        QList<QStringList> monthly{{QStringLiteral(" "), QStringLiteral("01"), QStringLiteral("Cheque"),
                                    QStringLiteral("Taxes"), QStringLiteral("Taxes"), shown(f.largest), QString()}};
        for (int day = 2; day <= 12; ++day) {
            monthly.append({QStringLiteral(" "), QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')),
                            QStringLiteral("Cheque"), QStringLiteral("Rent"), QStringLiteral("House"),
                            shown(f.summed), shown(f.everyday)});
        }
        account->FieldOpAutoMois()->setRows(monthly);
        // Months are written as two-digit numbers run together, so "03" below is March alone and
        // this text is the whole year.
        const QString everyMonth = QStringLiteral("010203040506070809101112");
        const auto yearly = [](const QString &day, const QString &debit, const QString &credit, const QString &months) {
            return QStringList{QStringLiteral(" "), day + QStringLiteral(" ............"), QStringLiteral("Cheque"),
                               QStringLiteral("Insurance"), QStringLiteral("House"), debit, credit, QString(),
                               months};
        };
        // The March operation comes first because the SaisieAutoAnnee case modifies row 0. The
        // other two put the same amount on the debit and the credit side of all twelve months, so
        // that both kinds of total grow wide.
        account->FieldOpAutoAnnee()->setRows({yearly(QStringLiteral("05"), shown(f.largest), QString(),
                                                     QStringLiteral("03")),
                                              yearly(QStringLiteral("10"), shown(f.summed), QString(), everyMonth),
                                              yearly(QStringLiteral("15"), QString(), shown(f.summed), everyMonth)});
        // A line is a category and two amounts separated by tabs, in file notation. The list
        // closes with an empty string that NbBudget does not count: two lines, three entries.
        account->ListeBudget = {QStringLiteral("Ordinary spent\t%1\t%2").arg(f.summed, f.summed),
                                QStringLiteral("Taxes\t%1\t%2").arg(f.largest, f.largest), QString()};
        account->NbBudget = 2;
        account->setBmodif(false);
        // Shown only once filled, so that the "as opened" check sees the size the window takes
        // with these figures in it.
        m_account->show();
        return m_account;
    }

private:
    // A copy, so the test can pass a temporary.
    LargeFigures m_figures;
};

// A list of the window and the columns of figures it shows.
struct FigureList
{
    // The object name by which the test finds the table; a name that matches nothing fails the
    // test.
    const char *name;
    QList<int> columns;
};

struct FigureWindow
{
    // Also the last part of the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char *name;
    // Opens the window and returns it, shown.
    std::function<QWidget *(Windows &)> open;
    // Empty for a window that has amount fields but no list; the fields are found without being
    // named here.
    std::vector<FigureList> lists;
};

// GoogleTest finds this overload by the argument's type and prints the name in its messages,
// instead of the bytes of the structure.
void PrintTo(const FigureWindow &window, std::ostream *out)
{
    *out << window.name;
}

// Defined ahead of kWindows, which copies these lists while the file's globals are initialized in
// order. Dates are held to the same rule as amounts.
const QList<int> kLedgerFigures{LedgerColumn::Date, LedgerColumn::Debit, LedgerColumn::Credit, LedgerColumn::Balance};
const QList<int> kResultFigures{1, 2, 3};

const FigureWindow kWindows[] = {
    {"Fenetre1", [](Windows &w) -> QWidget * { return w.account(); }, {{"ListOperation", kLedgerFigures}}},
    {"wSaisie",
     [](Windows &w) -> QWidget * {
         // Modifying the largest debit.
         selectingRow(w.account(), w.account()->ListOperation(), 0)->ButtonModif()->click();
         return w.account()->myWsaisie.data();
     },
     {}},
    {"WAutoMois",
     [](Windows &w) -> QWidget * {
         WAutoMois::instance()->Get(w.account());
         return WAutoMois::instance();
     },
     {{"ListOperation", {1, 5, 6}}, {"TotalOperation", {5, 6}}}},
    {"SaisieAutoMois",
     [](Windows &w) -> QWidget * {
         WAutoMois *list = WAutoMois::instance();
         list->Get(w.account());
         // Row 0 exists only after Get has filled the list from the account, and the button acts
         // on the selected row.
         list->selectRow(0);
         list->ButtonModif()->click();
         return SaisieAutoMois::existing();
     },
     {}},
    {"WAutoAnnee",
     [](Windows &w) -> QWidget * {
         WAutoAnnee::instance()->Get(w.account());
         return WAutoAnnee::instance();
     },
     {{"ListOperation", {1, 5, 6, 7}}, {"TotalOperation", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}}},
    {"SaisieAutoAnnee",
     [](Windows &w) -> QWidget * {
         WAutoAnnee *list = WAutoAnnee::instance();
         list->Get(w.account());
         list->selectRow(0);
         list->ButtonModif()->click();
         return SaisieAutoAnnee::existing();
     },
     {}},
    {"WStatResult_Category", [](Windows &w) { return statisticsOnPage(w.account(), 0); },
     {{"ListResultatCategory", kResultFigures}}},
    {"WStatResult_Type", [](Windows &w) { return statisticsOnPage(w.account(), 1); }, {{"ListResultatType", kResultFigures}}},
    {"WStatResult_Description", [](Windows &w) { return statisticsOnPage(w.account(), 2); },
     {{"ListResultatDescription", kResultFigures}}},
    {"DetailStat",
     [](Windows &w) -> QWidget * {
         DetailStat *detail = DetailStat::instance();
         // The range runs from 1 to the row count, 26 here. The category has 24 of those
         // operations, and their accumulation reaches about 1.08 x 10^17 in size.
         detail->Get(w.account(), 1, w.account()->account()->ledger()->rowCount(),
                     QStringLiteral("Ordinary spent"), StatDetail::CategoryKind);
         detail->show();
         return detail;
     },
     {{"ListOpSel", {StatDetail::Date, StatDetail::Debit, StatDetail::Credit, StatDetail::Accumulation}}}},
    {"WBudget",
     [](Windows &w) -> QWidget * {
         w.account()->CalculBudget_Action();
         WBudget *budget = WBudget::existing();
         // The largest budget, in its fields.
         const int taxes = int(routines::defaultCategories().indexOf(QStringLiteral("Taxes")));
         // checkList looks only at rows in view, so where the list is scrolled decides which
         // budgets are checked.
         budget->ListCategories()->scrollToBottom();
         return selectingRow(budget, budget->ListCategories(), taxes);
     },
     {{"ListCategories", {1, 2}}}},
    {"Preferences_Description",
     [](Windows &w) -> QWidget * {
         // Fields are separated by tabs, the last two being debit and credit; a single space
         // stands for no amount, which checkList skips as blank. These figures are written out
         // here and do not follow LargeFigures.
         routines::ListeLibelles = {QStringLiteral("Rent\tHouse\tCheque\t9000000000000000.00\t "),
                                    QStringLiteral("Salary\tCash\tTransfer\t \t9000000000000000.00"), QString()};
         routines::NbLibelles = 2;
         Preferences *window = Preferences::instance();
         w.own(window);
         // The list must be on the current page, since the test requires it to be visible.
         window->TabPanel1()->setCurrentIndex(2);
         return selectingRow(window, window->ListLibelles(), 0);
     },
     {{"ListLibelles", {3, 4}}}},
};

// Gives a fault message the extent and type size of a text, which tells a figure that was cut from
// one that was drawn too wide.
QString describe(const DrawnText &drawn)
{
    return QStringLiteral("\"%1\" at %2..%3 in %4 px")
        .arg(drawn.text)
        .arg(drawn.rect.left())
        .arg(drawn.rect.right())
        .arg(drawn.pixelSize());
}

// Every figure of the rows in view, each against the texts drawn in its
// cell: it must be there whole, within the cell's edges.
void checkList(const char *window, QTableView *list, const QList<int> &columns, QStringList &faults, int &figures)
{
    QAbstractItemModel *model = list->model();
    QWidget *viewport = list->viewport();
    const QList<DrawnText> drawn = drawnTextItems(viewport);
    // rowAt gives -1 where there is no row. At the top that becomes row 0; at the bottom it means
    // the rows end above the edge, so the last row of the model is taken. An empty model gives a
    // last row of -1 and the loop does not run.
    const int first = std::max(list->rowAt(0), 0);
    int last = list->rowAt(viewport->height() - 1);
    if (last < 0)
        last = model->rowCount() - 1;
    for (int row = first; row <= last; ++row) {
        for (const int column : columns) {
            if (list->isColumnHidden(column))
                continue;
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            if (text.trimmed().isEmpty())
                continue;
            // Counted before it is judged, so the test can tell a list without faults from one
            // where nothing was looked at.
            ++figures;
            const QRect cell = list->visualRect(index);
            QStringList inCell;
            bool whole = false;
            for (const DrawnText &item : drawn) {
                // A text belongs to the row its middle falls in and to each cell it touches
                // sideways. One that spills over from a neighbour is thus reported here too, but
                // cannot pass for this cell's figure unless it reads the same and fits.
                const qreal middle = item.rect.center().y();
                if (middle < cell.top() || middle > cell.bottom() || item.rect.right() < cell.left()
                    || item.rect.left() > cell.left() + cell.width())
                    continue;
                // Half a pixel is allowed for rounding. With a cell from 100 to 180 in a viewport
                // 170 wide, a figure may end at 170.5 at most. The right edge is left() + width()
                // because QRect::right() is one less.
                inCell << describe(item);
                // Within its cell, and within the list, whose edge clips.
                whole = whole
                        || (item.text == text && item.rect.left() >= cell.left() - 0.5
                            && item.rect.right() <= std::min(cell.left() + cell.width(), viewport->width()) + 0.5);
            }
            if (!whole) {
                faults << QStringLiteral("%1/%2 row %3 column %4 \"%5\" in cell %6..%7 (%8 wide): drawn %9")
                              .arg(QString::fromLatin1(window), list->objectName())
                              .arg(row)
                              .arg(column)
                              .arg(text)
                              .arg(cell.left())
                              .arg(cell.left() + cell.width())
                              .arg(cell.width())
                              .arg(inCell.join(QStringLiteral(", ")));
            }
        }
    }
}

// An amount field not being typed in draws its whole text within its text
// area.
void checkField(const char *window, AmountField *field, QStringList &faults, int &figures)
{
    // A read-only field is checked even when it has the focus. Skipped fields are not counted as
    // figures.
    if (field->text().isEmpty() || (field->hasFocus() && !field->isReadOnly()))
        return;
    ++figures;
    const QList<DrawnText> drawn = drawnTextItems(field);
    const QRect area = field->textArea();
    // The count is tested first, so first() is never called on an empty list. A figure drawn in
    // two pieces, or twice, is a fault as well.
    const bool whole = drawn.size() == 1 && drawn.first().text == field->text()
                       && drawn.first().rect.left() >= area.left() - 0.5
                       && drawn.first().rect.right() <= area.left() + area.width() + 0.5;
    if (!whole) {
        QStringList items;
        for (const DrawnText &item : drawn)
            items << describe(item);
        faults << QStringLiteral("%1/%2 \"%3\" in %4..%5: drawn %6")
                      .arg(QString::fromLatin1(window), field->objectName(), field->text())
                      .arg(area.left())
                      .arg(area.left() + area.width())
                      .arg(items.join(QStringLiteral(", ")));
    }
}

class FigureFit : public FirstRunWindowsTest<FigureWindow>
{
protected:
    // The base class goes first so that these dates are the last word on the period, which spans
    // the ledger's first operation on 01/01/2024 to its last on 31/12/2024.
    void SetUp() override
    {
        FirstRunWindowsTest::SetUp();
        // The statistics of the fixture's year.
        routines::StatJourDebut = QStringLiteral("1");
        routines::StatMoisDebut = QStringLiteral("1");
        routines::statAnneeDebut = QStringLiteral("2024");
        routines::StatJourFin = QStringLiteral("31");
        routines::statMoisFin = QStringLiteral("12");
        routines::statAnneeFin = QStringLiteral("2024");
    }
};

} // namespace

TEST_P(FigureFit, EveryFigureIsDrawnWholeAtEverySize)
{
    const FigureWindow &param = GetParam();
    // Braces are needed: with parentheses this line would declare a function.
    Windows windows{LargeFigures()};
    QWidget *window = param.open(windows);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    settle();

    // Lists whose columns the user may resize: each figure column as the
    // user would drag it, down to a few characters.
    const auto dragNarrow = [&] {
        for (const FigureList &wanted : param.lists) {
            auto *list = window->findChild<QTableView *>(QString::fromLatin1(wanted.name));
            QHeaderView *header = list ? list->horizontalHeader() : nullptr;
            // The first column's mode stands for the whole header; lists whose columns the user
            // cannot drag are left alone.
            if (!header || header->sectionResizeMode(0) != QHeaderView::Interactive)
                continue;
            for (const int column : wanted.columns)
                header->resizeSection(column, 30);
        }
    };
    // The steps add up, each starting from what the last one left: a window opened 900 wide goes
    // to 1150, then to its minimum, since Qt does not let resize(1, 1) go below it, and the
    // columns are narrowed at that smallest size.
    const struct
    {
        const char *name;
        std::function<void()> apply;
    } sizes[] = {
        {"as opened", [] {}},
        {"wider", [window] { window->resize(window->width() + 250, window->height()); }},
        {"smallest", [window] { window->resize(1, 1); }},
        {"columns dragged narrow", dragNarrow},
    };
    for (const auto &size : sizes) {
        SCOPED_TRACE(size.name);
        size.apply();
        settle();
        QStringList faults;
        int figures = 0;
        for (const FigureList &wanted : param.lists) {
            auto *list = window->findChild<QTableView *>(QString::fromLatin1(wanted.name));
            ASSERT_NE(list, nullptr) << wanted.name;
            ASSERT_TRUE(list->isVisible()) << wanted.name;
            checkList(param.name, list, wanted.columns, faults, figures);
            // A scroll bar would mean that the columns no longer fit side by side and that some
            // figures lie out of view.
            EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << wanted.name;
        }
        // Fields are discovered, not listed, so a new one in a window above is checked without an
        // entry. Those of another top-level window or on a hidden page are passed over.
        for (AmountField *field : window->findChildren<AmountField *>()) {
            if (field->window() == window && field->isVisibleTo(window))
                checkField(param.name, field, faults, figures);
        }
        // Without this, a window that showed no figures at all would pass.
        EXPECT_GT(figures, 0);
        EXPECT_TRUE(faults.isEmpty()) << window->size().width() << " x " << window->size().height() << "\n"
                                      << qPrintable(faults.join(QLatin1Char('\n')));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FigureFit, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<FigureWindow> &info) {
                             return std::string(info.param.name);
                         });
