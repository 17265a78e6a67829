#pragma once

#include <QRect>

class Account;

// What binding the statistics window to an account decides before anything
// is shown: what the account keeps of where the window opens, and which
// years its year menus list.
namespace StatisticsBinding {

// Keeps in the account the place and size the window opens at, fitted to
// the screen (ScreenFit), and the splitter position within it: a splitter
// as read brought first within the height as read (StoredGeometry::splitter);
// then at least 300, then at most the height less 200.
void keepPlace(Account &account, const QRect &place);

struct Years
{
    int first = 0;
    int last = 0;
    int count() const { return last - first + 1; }
};

// The years the year menus list, without gaps: from the oldest operation's
// year (or an earlier saved start year) to the year after the newest
// operation's, and always through the current year, so that Today always
// finds its year. A ledger in date order is read at its two ends only; one never
// sorted is read whole. Years before 1 are never listed. The ledger must
// have rows.
Years yearSpan(const Account &account, int savedStartYear, int currentYear);

// The row of a value in a list of `count` rows where row i holds first + i,
// brought to the nearest row when the list lacks the value; -1 for an
// empty list.
int nearestRow(int value, int first, int count);

} // namespace StatisticsBinding
