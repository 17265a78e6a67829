#pragma once

#include <memory>

class Account;

// A plausible account of the given number of operations: several a day
// over the years, in ascending date order, some pointed, debits and
// credits of varied size, with a few automatic operations and budget
// lines. The same numbers give the same account.
namespace SyntheticLedger {

std::unique_ptr<Account> makeAccount(int operations, unsigned seed = 1);

} // namespace SyntheticLedger
