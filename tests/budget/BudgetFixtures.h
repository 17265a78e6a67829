#pragma once

#include "ledger/LedgerFixtures.h"

#include <QString>

#include <vector>

namespace budgettests {

// One ledger row with the cells the detail and the budget read.
inline LedgerCells operation(const QString &date, const QString &category, const QString &debit,
                             const QString &credit = QString(), const QString &type = QStringLiteral("CB"),
                             const QString &description = QString(), const QString &mark = QStringLiteral(" "))
{
    return {mark, date, type, description, category, debit, credit, QString(), QString()};
}

// A column of detail or budget rows, for comparing in one go.
template <typename Rows, typename Read>
QStringList columnOf(const Rows &rows, Read read)
{
    QStringList texts;
    for (const auto &row : rows)
        texts << read(row);
    return texts;
}

} // namespace budgettests
