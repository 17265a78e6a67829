// The statistics window's result lists, pie charts, copy and menus.
#include "StatisticsWindowFixture.h"

#include "settings/SettingsStore.h"
#include "statistics/StatResultModel.h"
#include "support/DrawnTexts.h"
#include "texts/TextTable.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPieSeries>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// One pie slice as the tests compare it. The defaulted equality needs the exact double and the
// same QColor, and QColor compares its colour model as well as its components.
struct Slice
{
    QString label;
    double value;
    QColor colour;
    bool operator==(const Slice &) const = default;
};

// GoogleTest finds this overload through the argument's type and uses it in failure messages. The
// colour prints as #rrggbb, so a difference in alpha or colour model alone does not show there.
void PrintTo(const Slice &slice, std::ostream *out)
{
    *out << slice.label.toStdString() << " " << slice.value << " " << slice.colour.name().toStdString();
}

// Reads a chart back as plain slices in series order. One series is expected even when nothing is
// charted, so an empty result means a pie without slices, not a chart without a pie.
std::vector<Slice> slices(QChartView *view)
{
    std::vector<Slice> result;
    const QList<QAbstractSeries *> series = view->chart()->series();
    EXPECT_EQ(series.size(), 1);
    for (QAbstractSeries *one : series) {
        auto *pie = qobject_cast<QPieSeries *>(one);
        EXPECT_NE(pie, nullptr);
        EXPECT_EQ(pie->name(), routines::SYMBOLEMONAIE());
        for (QPieSlice *slice : pie->slices())
            result.push_back({slice->label(), slice->value(), slice->color()});
    }
    return result;
}

// The colour expected for a row at its place in the settings, not among the drawn slices. The 3 is
// the number of categories, Food, Home and Car, which makes row 3 the other row.
QColor hue(int row)
{
    return QColor::fromHsvF(Statistics::sliceHue(row, 3), 1, 1);
}

// Select only adds to a selection, so the old one is cleared first. The Rows flag widens each
// index from column 0 to the full row.
void selectRows(QTableView *list, const QList<int> &rows)
{
    QItemSelectionModel *selection = list->selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(list->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The point is in viewport coordinates, so clicks at it must go to the list's viewport and not to
// the list itself.
QPoint cellCentre(QTableView *list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

} // namespace

// The three lists split the same operations, so their sums can be checked against each other:
// debits 10.30 + 500.10 and 500.00 + 10.30 + 0.10 both give 510.40. The type list has no other or
// Total row, so its debits reach just 510.30.
TEST_F(StatisticsWindowTest, ListsShowTheResultsOfThePeriod)
{
    WStatResult *window = open(*host);
    const QString other = mDialogs::AutresCodes();
    const QString total = mDialogs::Total();
    EXPECT_EQ(rowsOf(window, 0), QStringList({"Food|10.30|0.30|", "Home|500.10|0.10|", "Car|||",
                                              other + "||2,000.00|", total + "|510.40|2,000.40|"}));
    EXPECT_EQ(rowsOf(window, 1), QStringList({"Cheque|1|500.00|", "CB|4|10.30|0.40", "Transfer|1||2,000.00"}));
    EXPECT_EQ(rowsOf(window, 2), QStringList({"Rent|1|500.00|", "Grocery|3|10.30|0.30", other + "||0.10|2,000.10",
                                              total + "||510.40|2,000.40"}));
    EXPECT_EQ(window->TotalCredit(), 2000.40);

    const QAbstractItemModel *categories = window->ListResultatCategory()->model();
    QStringList titles;
    for (int column = 0; column < categories->columnCount(); ++column)
        titles << categories->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"Category", "Real Debit", "Real Credit", "Budgeted Debit"}));
    EXPECT_EQ(window->ListResultatCategory()->toolTip(), "Find");
    EXPECT_EQ(window->ListResultatType()->toolTip(), QString());
}

TEST_F(StatisticsWindowTest, PieSlicesChartTheCategoriesInTheirOwnHues)
{
    WStatResult *window = open(*host);
    // Car and the other row have no debit, so they get no slice.
    EXPECT_EQ(slices(window->GraphiqueDebit()),
              std::vector<Slice>({{"Food", 10.30, hue(0)}, {"Home", 500.10, hue(1)}}));
    // The other row is charted in its place's hue; the Total row never.
    EXPECT_EQ(slices(window->GraphiqueCredit()),
              std::vector<Slice>({{"Food", 0.30, hue(0)}, {"Home", 0.10, hue(1)},
                                  {mDialogs::AutresCodes(), 2000.00, hue(3)}}));
    EXPECT_EQ(window->GraphiqueDebit()->chart()->title(), "Debit");
    EXPECT_EQ(window->GraphiqueCredit()->chart()->title(), "Credit");
    // The legend names the slices beside the title.
    EXPECT_EQ(drawnTexts(window->GraphiqueDebit()), QStringList({"Debit", "Food", "Home"}));

    // Home keeps its colour when Food has no debit in the period.
    window->PopJourDeb()->setCurrentIndex(4); // from the 5th of January
    EXPECT_EQ(slices(window->GraphiqueDebit()),
              std::vector<Slice>({{"Food", 0.30, hue(0)}, {"Home", 500.10, hue(1)}}));
    // The other row is now the sole slice and still has the hue of row 3, which shows that hues do
    // not depend on how many slices are drawn.
    window->PopMoisFin()->setCurrentIndex(0); // to the 31st of January: no credit of Food or Home
    EXPECT_EQ(slices(window->GraphiqueCredit()),
              std::vector<Slice>({{mDialogs::AutresCodes(), 2000.00, hue(3)}}));

    // A refused period leaves empty pies.
    window->PopJourFin()->setCurrentIndex(0);
    // The start is still the 5th of January and the end is now the 1st, so the period is reversed.
    EXPECT_TRUE(slices(window->GraphiqueDebit()).empty());
    EXPECT_TRUE(slices(window->GraphiqueCredit()).empty());
}

TEST_F(StatisticsWindowTest, HeaderPressesSortTheListButNotTheCharts)
{
    WStatResult *window = open(*host);
    QTableView *list = window->ListResultatCategory();
    QHeaderView *header = list->horizontalHeader();
    // The press goes through the real header, 5 pixels inside the Real Debit section, so the
    // wiring from header to model is tested too.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        names << list->model()->index(row, 0).data().toString();
    // Ascending debits: Car and the other row are both empty, count as 0 and keep their order,
    // then come 10.30, 500.10 and 510.40. The Total row is sorted like the rest.
    EXPECT_EQ(names, QStringList({"Car", mDialogs::AutresCodes(), "Food", "Home", mDialogs::Total()}));
    EXPECT_EQ(slices(window->GraphiqueDebit()).front().label, "Food");

    // The next computation brings back the order of the settings.
    window->PopJourDeb()->setCurrentIndex(1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "Food");
}

TEST_F(StatisticsWindowTest, CopyPutsTheSelectedCategoriesButNeverTheLastRow)
{
    WStatResult *window = open(*host);
    window->activateWindow();
    QTableView *list = window->ListResultatCategory();
    const QString other = mDialogs::AutresCodes();

    // In the expected text a tab parts the name, debit and credit, and each row ends with a
    // carriage return. The budget column is not copied.
    struct Case
    {
        const char *name;
        QList<int> rows;
        int tab;
        QString clipboard;
    };
    const Case cases[] = {
        {"two rows, in list order", {3, 0}, 0, "Food\t10.30\t0.30\r" + other + "\t\t2,000.00\r"},
        {"a category without debit", {2}, 0, "Car\t\t\r"},
        {"the Type tab in front", {1}, 1, "Home\t500.10\t0.10\r"},
        // Nothing to copy: the clipboard keeps what it held.
        {"nothing selected", {}, 0, "held"},
        {"only the Total row", {4}, 0, "held"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A known text is put in first, so a copy that writes nothing can be told from one that
        // writes an empty text.
        QGuiApplication::clipboard()->setText("held");
        window->TabPanel2()->setCurrentIndex(c.tab);
        selectRows(list, c.rows);
        MenuBar1::instance().updateMenus();
        // Copy stays enabled even when nothing is selected; the action itself then leaves the
        // clipboard alone.
        ASSERT_TRUE(MenuBar1::EditCopym()->isEnabled());
        MenuBar1::EditCopym()->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard);
    }

    // After a sort the row in the last place is the one left out.
    window->TabPanel2()->setCurrentIndex(0);
    window->ListResultatCategory_HeaderPressed(1);
    window->ListResultatCategory_HeaderPressed(1); // Total first, the other row last
    // Descending debits give Total, Home, Food, Car, other. Rows 0 and 4 are selected, and row 4
    // is dropped for its place, not its name, so here the Total row is copied.
    selectRows(list, {0, 4});
    window->EditCopy_Action();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), mDialogs::Total() + "\t510.40\t2,000.40\r");
}

TEST_F(StatisticsWindowTest, SavePrintAndCopyAreEnabledAndSaveSavesTheAccount)
{
    // The end of the period is set before the window opens, because opening computes from these
    // shared values.
    routines::StatJourFin = "1";
    routines::statMoisFin = "1";
    WStatResult *window = open(*host); // a refused period: nothing shown
    dismissAlert();
    window->activateWindow();
    MenuBar1::instance().updateMenus();
    for (QAction *item : {MenuBar1::FileSave(), MenuBar1::FilePrint(), MenuBar1::EditCopym()})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    MenuBar1::FileSave()->trigger();
    EXPECT_EQ(host->saves, 1);
}

TEST_F(StatisticsWindowTest, DoubleClickOpensTheDetailOfAListedNameOnly)
{
    WStatResult *window = open(*host);
    // An empty alert text means that no alert may appear.
    struct Case
    {
        const char *name;
        QTableView *list;
        int row;
        QString alert;
        bool beep;
    };
    const Case cases[] = {
        {"a category", window->ListResultatCategory(), 0, QString(), false},
        {"a type", window->ListResultatType(), 1, QString(), false},
        {"a description", window->ListResultatDescription(), 1, QString(), false},
        {"the other row", window->ListResultatCategory(), 3, Erreurs::Erreur15(), false},
        {"the Total row", window->ListResultatDescription(), 3, QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The list's tab page must be in front, or the list is hidden and its cells cannot be
        // clicked.
        window->TabPanel2()->setCurrentWidget(c.list->parentWidget());
        sounds.lines.clear();
        dismissAlert();
        // Qt's item views take a double click as such only on the cell that was pressed before,
        // hence the single click first.
        QTest::mouseClick(c.list->viewport(), Qt::LeftButton, {}, cellCentre(c.list, c.row));
        QTest::mouseDClick(c.list->viewport(), Qt::LeftButton, {}, cellCentre(c.list, c.row));
        EXPECT_EQ(shownAlert(), c.alert);
        EXPECT_EQ(sounds.lines.contains("beep"), c.beep);
    }

    // A category renamed since the computation has no detail any more.
    routines::ListeCategories[0] = "Groceries";
    dismissAlert();
    window->ListResultatCategory_DoublePressed(0);
    EXPECT_EQ(shownAlert(), Erreurs::Erreur15());
}
