#pragma once

#include "ledger/LedgerModel.h"
#include "texts/Limits.h"

#include <QString>

namespace fixtures {

// Fills the ledger with as many operations as an account keeps, all of one
// description, in date order: an account that takes no more.
inline void fillToTheLimit(LedgerModel &ledger)
{
    const quint32 text = ledger.internText(QStringLiteral("Kept"));
    int next = 0;
    ledger.loadRows(Limits::kMaximumOperations, [&](LedgerModel::LoadedRow &row) {
        row.numbers.dateKey = 20000101 + next % 28;
        row.numbers.orderNumber = ++next;
        row.description = text;
    });
}

} // namespace fixtures
