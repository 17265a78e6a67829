/*
 * Turns a ledger into the figures of the budget chart in two steps: one adds up a category's
 * debits and credits per month, the other derives from those totals the balance, average and
 * objective of each month. Both index their arrays by the slots that monthsBefore lays out, so the
 * same Months value must serve for both. Sums stay in integer cents until they become numbers to
 * draw.
 */
#include "budget/BudgetChart.h"

#include "ledger/LedgerModel.h"
#include "numbers/Amounts.h"
#include "texts/TextCompare.h"

#include <algorithm>

namespace BudgetChart {

namespace {

int monthNumber(int year, int month)
{
    return year * 12 + (month - 1);
}

} // namespace

Months monthsBefore(const QDate &today)
{
    Months months;
    int month = today.month();
    int year = today.year() - 1;
    // For a day in March 2025 the slots run from 3/2024 through 12/2024 and 1/2025 to 3/2025.
    for (Month &slot : months) {
        slot = {month, year};
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return months;
}

int slotOf(const Months &months, int dateKey)
{
    const int month = (dateKey / 100) % 100;
    if (month < 1 || month > 12)
        return -1;
    // With months[0] = 3/2024, key 20241105 gives month 11 and slot 24298 - 24290 = 8; a key in
    // 4/2025 gives 13 and is turned down.
    const int slot = monthNumber(dateKey / 10000, month) - monthNumber(months[0].year, months[0].month);
    return slot >= 0 && slot < kMonths ? slot : -1;
}

Totals CalculDebitCredit12mois(const LedgerModel &ledger, int first, int last, const QString &category,
                               const Months &months)
{
    Totals totals;
    const int from = std::max(std::min(first, last), 1);
    const int to = std::min(std::max(first, last), ledger.rowCount());
    for (int row = from - 1; row < to; ++row) {
        const LedgerNumbers &numbers = ledger.numbers(row);
        const int slot = slotOf(months, numbers.dateKey);
        if (slot < 0 || !routines::sameText(ledger.cell(row, LedgerColumn::Category), category))
            continue;
        totals.debitCents += numbers.debitCents;
        totals.creditCents += numbers.creditCents;
        totals.debitMois[size_t(slot)] += numbers.debitCents;
        totals.creditMois[size_t(slot)] += numbers.creditCents;
    }
    return totals;
}

Series DrawGraphe(const Totals &totals, const Months &months, const QString &monthly, const QString &yearly)
{
    Series series;
    // Read as the statistics read a budget, every digit kept: yearly / 12 +
    // monthly is (monthly * 12 + yearly) / 12, made exactly before it
    // becomes a number to draw.
    const double objective = routines::toDouble(routines::budgetPerYear(monthly, yearly)) / 12;
    routines::WideCents sum = 0;
    for (int i = 0; i < kMonths; ++i) {
        const routines::WideCents balance = totals.debitMois[size_t(i)] - totals.creditMois[size_t(i)];
        sum += balance;
        series.balance[size_t(i)] = routines::fromCents(balance);
        // The divisor is the number of slots so far, months without operations included: balances
        // of 100, 50 and 0 give averages of 100, 75 and 50.
        series.average[size_t(i)] = routines::fromCents(sum) / (i + 1);
        series.objective[size_t(i)] = objective;
        series.labels << QStringLiteral("%1-%2").arg(months[size_t(i)].year).arg(months[size_t(i)].month);
    }
    return series;
}

} // namespace BudgetChart
