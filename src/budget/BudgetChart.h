#pragma once

#include "numbers/Amounts.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

class LedgerModel;

// One category's operations over the last thirteen calendar months, without
// any window: the totals of the budget window and the three lines of its
// chart (the monthly balance, its progressive average and the objective
// that the budget sets). Sums are integer cents.
namespace BudgetChart {

constexpr int kMonths = 13;

// A monthly slot: its month (1 to 12) and year.
struct Month
{
    int month = 0;
    int year = 0;
};
// Slot 0 is the month of `today` a year earlier, slot 12 today's month.
using Months = std::array<Month, kMonths>;
Months monthsBefore(const QDate &today);

// The slot of a date key (year * 10000 + month * 100 + day), -1 when its
// month is none of the thirteen.
int slotOf(const Months &months, int dateKey);

struct Totals
{
    routines::WideCents debitCents = 0;
    routines::WideCents creditCents = 0;
    std::array<routines::WideCents, kMonths> debitMois{};
    std::array<routines::WideCents, kMonths> creditMois{};
};

// The category's debits and credits (category compared ignoring letter
// case, nothing trimmed) over the ledger rows first to last (1-based, in
// either order), kept within the ledger: an empty ledger, or a range left
// past the end by deleted rows, reads no row that does not exist. Only rows
// dated in one of the thirteen months count, in the totals as in the slots:
// the boundary rows that a range search gives for a period without
// operations stay out.
Totals CalculDebitCredit12mois(const LedgerModel &ledger, int first, int last, const QString &category,
                               const Months &months);

// The chart's values, slot by slot.
struct Series
{
    QStringList labels; // "2024-3", "2024-11"
    std::array<double, kMonths> balance{};   // debit - credit of the month
    std::array<double, kMonths> average{};   // mean balance of slots 1 to i
    std::array<double, kMonths> objective{}; // yearly / 12 + monthly, every month
};
// monthly and yearly are the budget fields as typed, read in any amount
// form with every digit (routines::ascExact); a blank field, or an amount
// beyond the largest kept, counts 0. The values are exact figures turned
// into numbers only to be drawn.
Series DrawGraphe(const Totals &totals, const Months &months, const QString &monthly, const QString &yearly);

} // namespace BudgetChart
