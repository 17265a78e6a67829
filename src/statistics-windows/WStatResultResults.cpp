// The statistics window's computation, its three result lists and its two
// pie charts.
#include "statistics-windows/WStatResult.h"

#include "ledger/Account.h"
#include "numbers/Amounts.h"
#include "settings/SettingsStore.h"
#include "sounds/SoundOutput.h"
#include "statistics-windows/PieLegendLayout.h"
#include "statistics-windows/PieSliceTips.h"
#include "statistics/StatResultModel.h"
#include "texts/ShownText.h"
#include "texts/TextCompare.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QPieSeries>
#include <QTableView>

#include <algorithm>

// The totals are kept in whole cents and become a double only here. They are those of the result
// last passed to showResults.
double WStatResult::TotalDebit() const
{
    return routines::fromCents(m_totalDebitCents);
}

double WStatResult::TotalCredit() const
{
    return routines::fromCents(m_totalCreditCents);
}

// Runs one computation and shows it. Without an account, or with an empty ledger, nothing is
// computed and a default-constructed result goes to showResults, so the figures of an earlier
// computation do not stay on screen. m_indexDebut and m_indexFin change only when a computation
// ran.
void WStatResult::UpdateWStatResult()
{
    if (!m_affichagePossible)
        return;
    ++m_computations;
    Statistics::Result result;
    Account *bound = account();
    if (bound && bound->ledger()->rowCount() > 0) {
        // The period chosen becomes the one every account shares, even when
        // it is refused.
        periodShown().toSettings();
        // The period is read back from the settings that toSettings() has just written, so that
        // call has to come first.
        result = Statistics::compute(*bound, Statistics::Period::fromSettings(), Statistics::Tables::fromSettings());
        m_indexDebut = result.indexDebut;
        m_indexFin = result.indexFin;
    }
    showResults(result);
    if (result.status == Statistics::Result::Refused)
        Erreurs::ErreurStr(Erreurs::erreur01(), this);
    else if (result.status == Statistics::Result::Computed)
        withdrawRefusal();
}

// The models are filled before the charts are drawn, since both pies read their rows from
// m_categoryModel.
void WStatResult::showResults(const Statistics::Result &result)
{
    m_totalDebitCents = result.totalDebitCents;
    m_totalCreditCents = result.totalCreditCents;
    m_categoryModel->setRows(result.categories);
    m_typeModel->setRows(result.types);
    m_descriptionModel->setRows(result.descriptions);
    // setRows leaves the model with no sorted column, so an arrow left from an earlier header
    // press would no longer be true.
    for (QTableView *list : {m_listCategory, m_listType, m_listDescription})
        list->horizontalHeader()->setSortIndicatorShown(false);
    DrawGraphDebit();
    DrawGraphCredit();
}

// Hides the refusal once a computation has succeeded. The alert goes only if it is visible,
// attached to this window and still carries the text of erreur01; an alert with another message
// stays.
void WStatResult::withdrawRefusal()
{
    ErreurWindow *alert = ErreurWindow::instance();
    if (!alert || !alert->isVisible() || alert->attachedTo() != this)
        return;
    const QLabel *message = alert->findChild<QLabel *>(QStringLiteral("STerreur"));
    if (message && message->text() == Erreurs::erreur01())
        alert->hide();
}

// ---- Charts ------------------------------------------------------------------------

void WStatResult::DrawGraphDebit()
{
    drawPie(m_graphiqueDebit, false);
}

void WStatResult::DrawGraphCredit()
{
    drawPie(m_graphiqueCredit, true);
}

// Rebuilds one of the two pies from the rows of m_categoryModel. Since the hue follows the row
// index, the pies count on being drawn straight after setRows, before a header press reorders the
// rows.
void WStatResult::drawPie(QChartView *view, bool credit)
{
    QChart *chart = view->chart();
    // Also deletes the old series with its slices, as the chart owns them.
    chart->removeAllSeries();
    auto *series = new QPieSeries;
    series->setName(routines::SYMBOLEMONAIE());
    // A row keeps its colour from one computation to the next: the hue
    // comes from its place in the list and the number of categories only.
    const std::vector<Statistics::ResultRow> &rows = m_categoryModel->rows();
    QHash<QPieSlice *, QString> tips;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Statistics::ResultRow &row = rows[i];
        const routines::WideCents cents = credit ? row.creditCents : row.debitCents;
        // A skipped row still uses up its index: with row 1 at zero, row 2 is coloured as number
        // 2, just as when all three have a slice.
        if (cents == 0 || Statistics::isUncharted(row.name))
            continue;
        // The legend lays its labels out, and the tooltip shows, only the
        // part of a name that is ever shown.
        const QString name = ShownText::of(row.name);
        QPieSlice *slice = series->append(name, routines::fromCents(cents));
        slice->setColor(QColor::fromHsvF(Statistics::sliceHue(int(i), routines::NbCategories), 1, 1));
        slice->setBorderColor(Qt::white);
        tips.insert(slice, PieSliceTips::tipOf(name, routines::formatCents(cents, false)));
    }
    // The chart takes ownership of the series. This comes before arrange(), because a legend has
    // markers only for series that the chart holds.
    chart->addSeries(series);
    if (auto *legend = chart->findChild<PieLegendLayout *>())
        legend->arrange();
    if (auto *sliceTips = view->findChild<PieSliceTips *>())
        sliceTips->follow(series, tips);
}

// ---- Result lists ---------------------------------------------------------------------

void WStatResult::headerPressed(QTableView *list, int column)
{
    // The cast relies on each of the three lists having a StatResultModel set on it directly, with
    // no proxy between. The sort comes before the indicator, as it may reverse the direction that
    // columnDirection then reports.
    auto *model = static_cast<StatResultModel *>(list->model());
    model->sortByColumn(column);
    QHeaderView *header = list->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, model->columnDirection(column));
}

void WStatResult::ListResultatCategory_HeaderPressed(int column)
{
    headerPressed(m_listCategory, column);
}

void WStatResult::ListResultatType_HeaderPressed(int column)
{
    headerPressed(m_listType, column);
}

void WStatResult::ListResultatDescription_HeaderPressed(int column)
{
    headerPressed(m_listDescription, column);
}

void WStatResult::doublePressed(QTableView *list, int row, int kind)
{
    const auto *model = static_cast<const StatResultModel *>(list->model());
    if (row < 0 || row >= model->rowCount())
        return;
    // The full cell text is compared, not the shortened form that the list draws.
    const QString key = model->cell(row, 0);
    if (routines::sameText(key, mDialogs::Total())) {
        SoundOutput::instance().beep();
        return;
    }
    // The tables are read at the moment of the press, so a name dropped from the settings since
    // the computation is refused with Erreur15.
    const Statistics::Tables tables = Statistics::Tables::fromSettings();
    const QStringList &names = kind == 1 ? tables.categories : kind == 2 ? tables.types : tables.descriptions;
    // The row of the other codes is refused even if a table holds an entry of that very name.
    const bool listed = !routines::sameText(key, mDialogs::AutresCodes())
                        && std::any_of(names.begin(), names.end(),
                                       [&key](const QString &name) { return routines::sameText(name, key); });
    // The detail gets the name as the row shows it.
    if (listed)
        showDetail(key, kind);
    else
        Erreurs::ErreurStr(Erreurs::Erreur15(), this);
}

void WStatResult::ListResultatCategory_DoublePressed(int row)
{
    // The kind, 1 to 3, picks the table of names in doublePressed and is handed on to showDetail.
    doublePressed(m_listCategory, row, 1);
}

void WStatResult::ListResultatType_DoublePressed(int row)
{
    doublePressed(m_listType, row, 2);
}

void WStatResult::ListResultatDescription_DoublePressed(int row)
{
    doublePressed(m_listDescription, row, 3);
}
