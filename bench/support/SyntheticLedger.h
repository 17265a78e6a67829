#pragma once

#include "ledger/LedgerRow.h"

#include <QDate>

#include <vector>

class Account;

// Synthetic accounts for benchmarks: the same seed gives the same ledger.
namespace SyntheticLedger {

// The first and the last day the generated operations may fall on: about
// 25 years, several operations a day at 100,000 operations.
QDate firstDay();
QDate lastDay();

// count operations in ascending date order, numbered within their dates,
// with types, categories, descriptions and amounts (display form of the
// current locale), the older ones pointed.
std::vector<LedgerCells> rows(int count, unsigned seed = 42);

// Loads rows(count) into the account as a ledger in ascending date order
// with an initial balance and computed balances, not modified.
void load(Account &account, int count, unsigned seed = 42);

// Adds ten monthly and four yearly automatic operations (the yearly ones due
// in two to four months each).
void addAutomaticOperations(Account &account);

} // namespace SyntheticLedger
