#pragma once

#include "ledger/LedgerFixtures.h"
#include "settings/SettingsStore.h"

#include "statistics/StatResultModel.h"
#include "statistics/StatisticsComputation.h"

#include <QStringList>

#include <vector>

namespace statfixtures {

// One operation: date, type, description, category, debit, credit.
inline LedgerCells op(const QString &date, const QString &type, const QString &description,
                      const QString &category, const QString &debit = QString(), const QString &credit = QString())
{
    return {QStringLiteral(" "), date, type, description, category, debit, credit, QString(), QString()};
}

// A small ledger of 2024, oldest first, as the tables below expect:
//   0 01/01 CB        Grocery   Food   debit 10.00
//   1 05/01 123456    Rent      Home   debit 500.00      (a cheque)
//   2 10/01 Transfer  Salary    Job    credit 2,000.00   (no such category or preset)
//   3 15/01 Wire      grocery   FOOD   debit 0.10        (no such type; case differs)
//   4 20/02 CB        Grocery   Food   debit 0.20, credit 0.30
//   5 01/03 cb        Refund    Home   credit 0.10
//   6 02/03 CB        Refund    Home   debit 0.10
inline std::vector<LedgerCells> smallLedger()
{
    return {
        op("01/01/2024", "CB", "Grocery", "Food", "10.00"),
        op("05/01/2024", "123456", "Rent", "Home", "500.00"),
        op("10/01/2024", "Transfer", "Salary", "Job", QString(), "2,000.00"),
        op("15/01/2024", "Wire", "grocery", "FOOD", "0.10"),
        op("20/02/2024", "CB", "Grocery", "Food", "0.20", "0.30"),
        op("01/03/2024", "cb", "Refund", "Home", QString(), "0.10"),
        op("02/03/2024", "CB", "Refund", "Home", "0.10"),
    };
}

// A debit and a credit in each of the categories, each of its own amount:
// the category at i has a debit of (i + 1) hundreds and a credit of i + 2
// and a half, in March 2024.
inline std::vector<LedgerCells> debitAndCreditIn(const QStringList &categories)
{
    std::vector<LedgerCells> rows;
    for (int i = 0; i < categories.size(); ++i) {
        const QString date = QStringLiteral("%1/03/2024").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        rows.push_back(op(date, "CB", "Shop", categories.at(i), QStringLiteral("%1.00").arg(100 * (i + 1))));
        rows.push_back(op(date, "CB", "Shop", categories.at(i), QString(), QStringLiteral("%1.50").arg(i + 2)));
    }
    return rows;
}

// The settings list the default categories and these more, and the account
// holds a debit and a credit in each (debitAndCreditIn). The categories, in
// the order of the settings.
inline QStringList useCategoriesWithOperations(Account &account, const QStringList &more)
{
    routines::ListeCategories = routines::defaultCategories() + more;
    routines::NbCategories = int(routines::ListeCategories.size());
    const QStringList names = routines::ListeCategories;
    routines::ListeCategories.append(QString());
    fixtures::load(account, debitAndCreditIn(names), 1);
    return names;
}

inline Statistics::Tables smallTables()
{
    Statistics::Tables tables;
    tables.categories = {"Food", "Home", "Car"};
    tables.types = {"Cheque", "CB", "Transfer"};
    tables.descriptions = {"Rent", "Grocery"};
    tables.chequeType = "Cheque";
    return tables;
}

inline Statistics::Period period(const QString &start, const QString &end)
{
    const QStringList s = start.split(u'/');
    const QStringList e = end.split(u'/');
    return {s.value(0), s.value(1), s.value(2), e.value(0), e.value(1), e.value(2)};
}

// The rows of a result list as shown, each "cell|cell|cell|cell".
inline QStringList shown(StatResultModel::Layout layout, const std::vector<Statistics::ResultRow> &rows)
{
    StatResultModel model(layout);
    model.setRows(rows);
    QStringList lines;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.cell(row, column);
        lines << cells.join(u'|');
    }
    return lines;
}

} // namespace statfixtures
