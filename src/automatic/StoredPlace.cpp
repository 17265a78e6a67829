/*
 * Reads and writes a window's place through pointers to Account's int members. Left and top must
 * be set; width and height count only when both are, otherwise the size is fixed.
 */
#include "automatic/StoredPlace.h"

#include "document/StoredGeometry.h"
#include "ledger/Account.h"

QRect StoredPlace::bounds(const Account &account, const QSize &fixedSize) const
{
    const QSize size = width && height ? QSize(account.*width, account.*height) : fixedSize;
    return StoredGeometry::keptRect(account.*left, account.*top, size.width(), size.height());
}

void StoredPlace::keep(Account &account, const QRect &bounds) const
{
    account.*left = bounds.left();
    account.*top = bounds.top();
    if (width && height) {
        account.*width = bounds.width();
        account.*height = bounds.height();
    }
}
