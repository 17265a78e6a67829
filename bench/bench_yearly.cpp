// What the yearly automatic operations cost at 1,000 operations (far more
// than an account holds): the twelve-month recap built again after every
// change, the marks and annual totals of every row computed again when the
// window loads an account, and the whole loading. Each must stay well under
// a millisecond, so that the yearly window answers in one frame.
#include "automatic/YearlyList.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kOperations = 1000;

// Operations due in one to twelve months, amounts of every size, some
// debits, some credits, some both; stored as an account keeps them.
std::unique_ptr<AutoOperationModel> storedOperations(int count)
{
    auto list = std::make_unique<AutoOperationModel>(AutoOperationModel::kYearlyColumns);
    QList<QStringList> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString months;
        for (int month = 1 + i % 12; month <= 12; month += 1 + i % 5)
            months += QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
        const QString amount = QStringLiteral("%1.%2").arg(1 + i * 37 % 25000).arg(i % 100, 2, 10, QLatin1Char('0'));
        const QString debit = i % 3 == 1 ? QString() : amount;
        const QString credit = i % 3 == 0 ? QString() : amount;
        const QString day = QStringLiteral("%1").arg(1 + i % 31, 2, 10, QLatin1Char('0'));
        rows.append({QStringLiteral(" "), day + QStringLiteral(" ............"), QStringLiteral("Card"),
                     QStringLiteral("Operation %1").arg(i), QStringLiteral("Taxes"), debit, credit, QString(),
                     months});
    }
    list->setRows(rows);
    return list;
}

void BM_YearlyRecap(benchmark::State &state)
{
    AutoListModel list(AutoOperationModel::kYearlyColumns, {});
    YearlyList::load(list, *storedOperations(int(state.range(0))));
    for (auto _ : state) {
        const QList<QStringList> recap = YearlyList::recapRows(YearlyList::CalculTotal(list));
        benchmark::DoNotOptimize(recap.size());
    }
}
BENCHMARK(BM_YearlyRecap)->Arg(kOperations)->Unit(benchmark::kMicrosecond);

// The annual total of every row.
void BM_YearlyAnnualTotals(benchmark::State &state)
{
    const std::unique_ptr<AutoOperationModel> stored = storedOperations(int(state.range(0)));
    for (auto _ : state) {
        for (int row = 0; row < stored->rowCount(); ++row) {
            benchmark::DoNotOptimize(YearlyList::annualTotal(stored->cell(row, YearlyList::Debit),
                                                             stored->cell(row, YearlyList::Credit),
                                                             stored->cell(row, YearlyList::Months)));
        }
    }
}
BENCHMARK(BM_YearlyAnnualTotals)->Arg(kOperations)->Unit(benchmark::kMicrosecond);

// Loading an account's operations into the window's list: every row
// computed again and placed.
void BM_YearlyLoad(benchmark::State &state)
{
    const std::unique_ptr<AutoOperationModel> stored = storedOperations(int(state.range(0)));
    AutoListModel list(AutoOperationModel::kYearlyColumns, {});
    for (auto _ : state)
        benchmark::DoNotOptimize(YearlyList::load(list, *stored));
}
BENCHMARK(BM_YearlyLoad)->Arg(kOperations)->Unit(benchmark::kMicrosecond);

} // namespace
