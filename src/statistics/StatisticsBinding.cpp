/*
 * Copies a window's place and splitter into an account, works out the span of years to offer for a
 * ledger, and turns a value into a row of a list of consecutive numbers. Only keepPlace changes
 * the account.
 */
#include "statistics/StatisticsBinding.h"

#include "document/StoredGeometry.h"
#include "ledger/Account.h"
#include "ledger/LedgerModel.h"

#include <QtGlobal>

#include <algorithm>

namespace StatisticsBinding {

void keepPlace(Account &account, const QRect &place)
{
    int &middle = account.wStatistiquesMiddle;
    // The document's splitter, measured against the document's height,
    // once: the window may be placed again as its frame shows.
    if (account.wStatistiquesMiddleAsRead) {
        // Must run before wStatistiquesHeight is overwritten below, as it needs the height that
        // the splitter was stored with.
        middle = StoredGeometry::splitter(middle, account.wStatistiquesHeight, 200);
        account.wStatistiquesMiddleAsRead = false;
    }
    account.wStatistiquesLeft = place.left();
    account.wStatistiquesTop = place.top();
    account.wStatistiquesWidth = place.width();
    account.wStatistiquesHeight = place.height();
    if (middle < 300)
        middle = 300;
    // Applied last, so it wins over the minimum of 300: a height of 450 gives 250.
    if (middle > place.height() - 200)
        middle = place.height() - 200;
}

// Needs at least one row, as rows 0 and rows - 1 are read unchecked. A ledger of 2019 to 2021 with
// a saved 2015 and a current 2024 gives 2015 to 2024.
Years yearSpan(const Account &account, int savedStartYear, int currentYear)
{
    const LedgerModel &ledger = *account.ledger();
    const int rows = ledger.rowCount();
    const auto yearOf = [&ledger](int row) { return ledger.numbers(row).dateKey / 10000; };
    Years years;
    years.first = std::min(yearOf(0), yearOf(rows - 1));
    years.last = std::max(yearOf(0), yearOf(rows - 1));
    // For this value the end rows may not hold the extreme dates, so every row is read.
    if (account.TriListOperation() == 0) {
        for (int row = 1; row < rows; ++row) {
            years.first = std::min(years.first, yearOf(row));
            years.last = std::max(years.last, yearOf(row));
        }
    }
    years.last += 1;
    if (savedStartYear >= 1 && savedStartYear < years.first)
        years.first = savedStartYear;
    // Today's year is listed, before the ledger as well as after it.
    if (currentYear >= 1)
        years.first = std::min(years.first, currentYear);
    years.first = std::max(years.first, 1);
    years.last = std::max({years.last, currentYear, years.first});
    return years;
}

int nearestRow(int value, int first, int count)
{
    if (count <= 0)
        return -1;
    // The subtraction is done in 64 bits, so that it cannot overflow. Value 2030 with first 2019
    // and 5 rows gives row 4.
    return int(std::clamp<qint64>(qint64(value) - first, 0, count - 1));
}

} // namespace StatisticsBinding
