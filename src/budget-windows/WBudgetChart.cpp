// The budget window's chart: a category's thirteen months, their
// progressive average and the objective that the budget sets.
#include "budget-windows/WBudget.h"

#include "ledger/Account.h"
#include "numbers/Amounts.h"
#include "texts/TextTable.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineEdit>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

const QColor kGridColour(166, 166, 166);

// Point i sits at x = i, slot 0 to 12, which is where QBarCategoryAxis places its category i, so
// each value stands over its own month label. The series has no parent here: the chart takes
// ownership when DrawGraphe adds it.
QLineSeries *line(const QString &title, const QColor &colour, const std::array<double, BudgetChart::kMonths> &values)
{
    auto *series = new QLineSeries;
    series->setName(title);
    QPen pen(colour);
    pen.setWidth(2);
    series->setPen(pen);
    for (int i = 0; i < BudgetChart::kMonths; ++i)
        series->append(i, values[size_t(i)]);
    return series;
}

void styleAxis(QAbstractAxis *axis)
{
    axis->setGridLineColor(kGridColour);
    axis->setLabelsColor(Qt::black);
    axis->setLinePenColor(kGridColour);
    QFont font = axis->labelsFont();
    font.setPixelSize(11);
    axis->setLabelsFont(font);
}

} // namespace

// The result stays in m_totals, which DrawGraphe reads afterwards, so this has to run before the
// chart of a newly selected category is drawn. The reset comes first so that, without an account,
// both sums are 0 and no figures of an earlier category survive.
void WBudget::CalculDebitCredit12mois(int first, int last, const QString &category, double &debit, double &credit)
{
    m_totals = BudgetChart::Totals();
    if (const Account *bound = account())
        m_totals = BudgetChart::CalculDebitCredit12mois(*bound->ledger(), first, last, category, m_months);
    debit = routines::fromCents(m_totals.debitCents);
    credit = routines::fromCents(m_totals.creditCents);
}

void WBudget::DrawGraphe()
{
    DrawGraphe(m_efMensuel->text(), m_efAnnuel->text());
}

void WBudget::DrawGraphe(const QString &monthly, const QString &yearly)
{
    // Only the budget amounts come from the caller; the operations are those already in m_totals.
    // New amounts therefore move the objective line without another pass over the ledger.
    const BudgetChart::Series values = BudgetChart::DrawGraphe(m_totals, m_months, monthly, yearly);
    QChart *chart = m_graphique->chart();
    chart->removeAllSeries();
    // removeAxis hands the axis back to the caller, so it is deleted here; otherwise each redraw
    // would leave the old axes behind. removeAllSeries deletes its series itself.
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }

    const QList<QLineSeries *> lines{
        line(mFenetre1::BilanMensuel(), QColor(0, 0, 255), values.balance),
        line(mFenetre1::MoyenneProgressive(), QColor(0, 255, 0), values.average),
        line(mFenetre1::objectif(), QColor(255, 0, 0), values.objective),
    };
    auto *months = new QBarCategoryAxis;
    months->append(values.labels);
    styleAxis(months);
    // A month is read whole, "2024-12" too, in the narrowest window.
    months->setTruncateLabels(false);
    auto *amounts = new QValueAxis;
    // Starting both bounds at 0 keeps the zero line in view: values from 50 to 200 give the range
    // 0 to 200.
    double lowest = 0;
    double highest = 0;
    for (const auto *series : {&values.balance, &values.average, &values.objective}) {
        lowest = std::min(lowest, *std::min_element(series->begin(), series->end()));
        highest = std::max(highest, *std::max_element(series->begin(), series->end()));
    }
    // A span under 1 is widened: three lines at 0 give 0 to 1 instead of an empty range.
    if (highest - lowest < 1)
        highest = lowest + 1;
    amounts->setRange(lowest, highest);
    amounts->applyNiceNumbers();
    styleAxis(amounts);

    chart->addAxis(months, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);
    // A series can be attached only to axes of the chart it already belongs to, hence the axes
    // first, then each series, then its attachments.
    for (QLineSeries *series : lines) {
        chart->addSeries(series);
        series->attachAxis(months);
        series->attachAxis(amounts);
    }
}

void WBudget::clearChart()
{
    // The lines go; the months along the axis stay.
    m_graphique->chart()->removeAllSeries();
    m_graphique->update();
}
