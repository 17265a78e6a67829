// Texts of 100,000 units in every window that shows what an account holds,
// and in every printout: each is drawn, elided, by its beginning, and no
// drawing, eliding, measuring or tooltip ever handles more than the part of
// a text that is shown. (Qt's text layout fails on texts of hundreds of
// megabytes; a document may hold them.)
//
// A new list, legend or printout of account texts joins with one entry in
// kWindows or kPrintouts below.
#include "account-windows/Fenetre1.h"
#include "automatic-windows/SaisieAutoAnnee.h"
#include "automatic-windows/SaisieAutoMois.h"
#include "automatic-windows/WAutoAnnee.h"
#include "automatic-windows/WAutoMois.h"
#include "budget/DetailPrintout.h"
#include "budget-windows/DetailStat.h"
#include "budget/StatDetail.h"
#include "budget-windows/WBudget.h"
#include "exchange/LedgerPrintout.h"
#include "exchange/TablePrinter.h"
#include "ledger/Account.h"
#include "numbers/WholeFigures.h"
#include "preferences-windows/Preferences.h"
#include "preferences-windows/ReorderableList.h"
#include "settings/SettingsStore.h"
#include "statistics/StatisticsPrintout.h"
#include "statistics-windows/WStatResult.h"
#include "support/DrawnTexts.h"
#include "texts/ShownText.h"
#include "WindowCaseSupport.h"

#include "../exchange/RecordingSheet.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <functional>

namespace {

constexpr qsizetype kLong = 100'000;

// Each long text begins with its own word, so that what is drawn of it is
// known.
QString longText(const QString &word)
{
    return word + QString(kLong - word.size(), u'w');
}

const QString kDescription = longText(QStringLiteral("Longdescription"));
const QString kCategory = longText(QStringLiteral("Longcategory"));
const QString kType = longText(QStringLiteral("Longtype"));
const QString kCredit = longText(QStringLiteral("Longcredit"));
const QString kMonthly = longText(QStringLiteral("Longmonthly"));
const QString kYearly = longText(QStringLiteral("Longyearly"));
const QString kPreset = longText(QStringLiteral("Longpreset"));

// An account window over a ledger of 2024 whose first operation has a long
// description, type, category and credit text (as a file may keep an
// amount: as written), with a monthly, a yearly and a budget line of long
// texts; the settings list the long category, type and a long preset.
class Windows : public OwnedWindows
{
public:
    Fenetre1 *account()
    {
        if (m_account)
            return m_account;
        routines::ListeCategories.insert(routines::NbCategories++, kCategory);
        routines::ListeNature.insert(routines::nbNature++, kType);
        routines::ListeLibelles.insert(routines::NbLibelles++,
                                       kPreset + QStringLiteral("\tCash\tCard\t12.00\t "));
        m_account = new Fenetre1;
        m_account->setWindowTitle(QStringLiteral("Long texts.tvr"));
        Account *account = m_account->account();
        account->setTriListOperation(1);
        account->gDateAuto = 202502;
        account->setSoldeInit(QStringLiteral("100.00"));
        account->ledger()->setRows(
            {{QStringLiteral(" "), QStringLiteral("05/03/2024"), kType, kDescription, kCategory, QStringLiteral("12.50"),
              kCredit, QString(), QStringLiteral("1")},
             {QStringLiteral(" "), QStringLiteral("06/03/2024"), QStringLiteral("Card"), QStringLiteral("Bakery"),
              QStringLiteral("Cash"), QStringLiteral("3.20"), QString(), QString(), QStringLiteral("1")}});
        account->InitlbIndex();
        account->CalcSolde();
        account->CalcSoldeBanque();
        account->FieldOpAutoMois()->setRows(
            {{QStringLiteral(" "), QStringLiteral("05"), QStringLiteral("Card"), kMonthly, kCategory,
              QStringLiteral("45.00"), QString()}});
        account->FieldOpAutoAnnee()->setRows({{QStringLiteral(" "), QStringLiteral("12 ............"), kType, kYearly,
                                               QStringLiteral("Taxes"), QStringLiteral("120.00"), QString(), QString(),
                                               QStringLiteral("03")}});
        account->ListeBudget = {kCategory + QStringLiteral("\t10.00\t100.00"), QString()};
        account->NbBudget = 1;
        account->setBmodif(false);
        m_account->show();
        return m_account;
    }
};

struct TextWindow
{
    const char *name;
    // Opens the window and returns it, shown.
    std::function<QWidget *(Windows &)> open;
    // A long text of which the window shows the beginning.
    QString shown;
};

void PrintTo(const TextWindow &window, std::ostream *out)
{
    *out << window.name;
}

DetailStat *detailOfTheLongDescription(Windows &w)
{
    DetailStat *detail = DetailStat::instance();
    detail->Get(w.account(), 1, w.account()->account()->ledger()->rowCount(), kDescription,
                StatDetail::DescriptionKind);
    detail->show();
    return detail;
}

const TextWindow kWindows[] = {
    {"Fenetre1", [](Windows &w) -> QWidget * { return w.account(); }, kDescription},
    {"wSaisie",
     [](Windows &w) -> QWidget * {
         selectingRow(w.account(), w.account()->ListOperation(), 0)->ButtonModif()->click();
         return w.account()->myWsaisie.data();
     },
     kDescription},
    {"WAutoMois",
     [](Windows &w) -> QWidget * {
         WAutoMois::instance()->Get(w.account());
         return WAutoMois::instance();
     },
     kMonthly},
    {"SaisieAutoMois",
     [](Windows &w) -> QWidget * {
         WAutoMois *list = WAutoMois::instance();
         list->Get(w.account());
         list->selectRow(0);
         list->ButtonModif()->click();
         return SaisieAutoMois::existing();
     },
     kMonthly},
    {"WAutoAnnee",
     [](Windows &w) -> QWidget * {
         WAutoAnnee::instance()->Get(w.account());
         return WAutoAnnee::instance();
     },
     kYearly},
    {"SaisieAutoAnnee",
     [](Windows &w) -> QWidget * {
         WAutoAnnee *list = WAutoAnnee::instance();
         list->Get(w.account());
         list->selectRow(0);
         list->ButtonModif()->click();
         return SaisieAutoAnnee::existing();
     },
     kYearly},
    {"WStatResult_Category", [](Windows &w) { return statisticsOnPage(w.account(), 0); }, kCategory},
    {"WStatResult_Type", [](Windows &w) { return statisticsOnPage(w.account(), 1); }, kType},
    // The descriptions of the statistics are the presets.
    {"WStatResult_Description", [](Windows &w) { return statisticsOnPage(w.account(), 2); }, kPreset},
    {"DetailStat", [](Windows &w) -> QWidget * { return detailOfTheLongDescription(w); }, kCredit},
    {"WBudget",
     [](Windows &w) -> QWidget * {
         w.account()->CalculBudget_Action();
         WBudget *budget = WBudget::existing();
         budget->ListCategories()->scrollToBottom();
         return selectingRow(budget, budget->ListCategories(), routines::NbCategories - 1);
     },
     kCategory},
    {"Preferences_Description",
     [](Windows &w) -> QWidget * {
         w.account();
         Preferences *window = Preferences::instance();
         w.own(window);
         window->TabPanel1()->setCurrentIndex(2);
         return selectingRow(window, window->ListLibelles(), routines::NbLibelles - 1);
     },
     kPreset},
};

// Qt draws a text in items of at most a few thousand units: all the items
// together tell whether a whole long text went to the painter. A window or
// a page shows a few long texts, each no more than is shown.
void checkTotal(const QStringList &drawn, QStringList &faults)
{
    constexpr qsizetype kAtMost = 8 * (ShownText::kLength + 1);
    qsizetype total = 0;
    for (const QString &text : drawn)
        total += text.size();
    if (total > kAtMost)
        faults << QStringLiteral("%1 units drawn in all").arg(total);
}

// What was given to be drawn longer than is ever shown, and whether the
// long text was shown: its beginning, elided or not.
void checkDrawn(const QStringList &drawn, const QString &longText, QStringList &faults, bool &shown)
{
    const QString ellipsis(QChar(0x2026));
    // A tooltip shows a name and its amount on lines of their own.
    for (const QString &text : drawn) {
        for (const QString &line : text.split(u'\n')) {
            if (line.size() > ShownText::kLength + 1)
                faults << QStringLiteral("%1 units: \"%2…\"").arg(line.size()).arg(line.first(40));
        }
        // The ellipsis may come as a text of its own, in another font.
        const QString begun = text.endsWith(ellipsis) ? text.chopped(1) : text;
        shown = shown || (begun.size() > 1 && longText.startsWith(begun));
    }
}

// The statistics of the fixture's year.
void useStatisticsOf2024()
{
    routines::StatJourDebut = QStringLiteral("1");
    routines::StatMoisDebut = QStringLiteral("1");
    routines::statAnneeDebut = QStringLiteral("2024");
    routines::StatJourFin = QStringLiteral("31");
    routines::statMoisFin = QStringLiteral("12");
    routines::statAnneeFin = QStringLiteral("2024");
}

class LongTextFit : public FirstRunWindowsTest<TextWindow>
{
protected:
    void SetUp() override
    {
        FirstRunWindowsTest::SetUp();
        useStatisticsOf2024();
    }
};

} // namespace

TEST_P(LongTextFit, EveryWindowDrawsTheBeginningOfALongTextAndNoMore)
{
    const TextWindow &param = GetParam();
    Windows windows;
    QWidget *window = param.open(windows);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    settle();

    QStringList faults;
    bool shown = false;
    const QStringList drawn = drawnTexts(window);
    checkTotal(drawn, faults);
    checkDrawn(drawn, param.shown, faults, shown);
    // What the lists hand their delegates and the style to draw, elide and
    // measure (what is drawn is elided already), the figures the columns
    // are laid out by, the rows of pop-up menus, the labels that the
    // charts' legends elide, and the tooltips.
    QStringList others;
    for (const QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *model = view->model();
        for (int column = 0; model && column < model->columnCount(); ++column) {
            others << model->headerData(column, Qt::Horizontal, WholeFigures::WidestFigureRole).toString();
            for (int row = 0; row < model->rowCount(); ++row)
                others << model->index(row, column).data().toString();
        }
    }
    for (QComboBox *menu : window->findChildren<QComboBox *>()) {
        for (int row = 0; row < menu->count(); ++row)
            others << menu->itemText(row);
    }
    for (QChartView *chart : window->findChildren<QChartView *>()) {
        for (QAbstractSeries *series : chart->chart()->series()) {
            auto *pie = qobject_cast<QPieSeries *>(series);
            for (QPieSlice *slice : pie ? pie->slices() : QList<QPieSlice *>()) {
                others << slice->label();
                emit slice->hovered(true);
                others << chart->toolTip();
                emit slice->hovered(false);
            }
        }
    }
    for (QWidget *child : window->findChildren<QWidget *>())
        others << child->toolTip();
    for (const QLineEdit *field : window->findChildren<QLineEdit *>())
        others << field->text();
    bool inOthers = false;
    checkDrawn(others, param.shown, faults, inOthers);
    EXPECT_TRUE(inOthers) << "no list, menu, legend or tooltip holds the long text";
    EXPECT_TRUE(shown) << "nothing drawn begins as the long text does";
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(Windows, LongTextFit, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<TextWindow> &info) {
                             return std::string(info.param.name);
                         });

namespace {

struct Printout
{
    const char *name;
    // Prints one page onto the sheet from what the windows show.
    std::function<void(Windows &, RecordingSheet &)> print;
    QString shown;
};

void printStatistics(Windows &w, RecordingSheet &sheet, bool categories)
{
    statisticsOnPage(w.account(), 0);
    WStatResult *statistics = WStatResult::existing();
    TablePrinter printer(sheet, StatisticsPrintout::font(), QPageRanges());
    printer.setTitle(statistics->windowTitle());
    if (categories)
        StatisticsPrintout::printCategories(printer, *statistics->categoryResults(), {});
    else
        StatisticsPrintout::printTypes(printer, *statistics->typeResults());
    EXPECT_TRUE(printer.finish());
}

const Printout kPrintouts[] = {
    {"ledger",
     [](Windows &w, RecordingSheet &sheet) {
         const Account &account = *w.account()->account();
         EXPECT_TRUE(LedgerPrintout(account, QStringLiteral("Long texts.tvr")).print(sheet, {}, 1, 2));
     },
     kDescription},
    {"statistics categories", [](Windows &w, RecordingSheet &sheet) { printStatistics(w, sheet, true); }, kCategory},
    {"statistics types", [](Windows &w, RecordingSheet &sheet) { printStatistics(w, sheet, false); }, kType},
    {"detail",
     [](Windows &w, RecordingSheet &sheet) {
         DetailStat *detail = detailOfTheLongDescription(w);
         EXPECT_TRUE(DetailPrintout(*detail->detailModel(), detail->windowTitle()).print(sheet, {}));
     },
     kCredit},
};

class LongTextPrintouts : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Clock::set(nullptr);
        routines::resetSettingsToLoadValues();
    }

    FixedClock clock{QDate(2025, 2, 15)};
};

} // namespace

TEST_F(LongTextPrintouts, EveryPrintoutPrintsTheBeginningOfALongTextAndNoMore)
{
    Clock::set(&clock);
    for (const Printout &printout : kPrintouts) {
        SCOPED_TRACE(printout.name);
        routines::resetSettingsToLoadValues();
        routines::applyBuiltInDefaults();
        useStatisticsOf2024();
        Windows windows;
        RecordingSheet sheet(QSizeF(560, 800));
        printout.print(windows, sheet);
        ASSERT_EQ(sheet.sheets, 1);
        QStringList faults;
        bool shown = false;
        checkTotal(sheet.textsOn(1), faults);
        checkDrawn(sheet.textsOn(1), printout.shown, faults, shown);
        EXPECT_TRUE(shown) << "nothing printed begins as the long text does";
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
    }
}
