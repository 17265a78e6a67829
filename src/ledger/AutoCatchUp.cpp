/*
 * Turns the year * 100 + month mark into a running month count and picks the catch-up action from
 * its distance to today's month.
 */
#include "ledger/AutoCatchUp.h"

namespace AutoCatchUp {

bool isRealMonth(qint64 autoMonth)
{
    return autoMonth > 0 && autoMonth / 100 >= 1900 && autoMonth % 100 <= 12;
}

qint64 monthIndex(qint64 autoMonth)
{
    return (autoMonth / 100) * 12 + autoMonth % 100;
}

qint64 monthsBehind(qint64 autoMonth, const QDate &today)
{
    const qint64 now = qint64(today.year()) * 12 + today.month();
    return now - monthIndex(autoMonth);
}

Decision decide(qint64 autoMonth, const QDate &today, bool hasAutomaticOperations)
{
    if (!hasAutomaticOperations)
        return {};
    // Must precede monthsBehind, which does not check the mark itself.
    if (!isRealMonth(autoMonth))
        return {Action::InvalidMonth, 0};
    // Mark 202411 counts 24299; in January 2025 (24301) that is 2 behind, so Ask.
    const qint64 behind = monthsBehind(autoMonth, today);
    if (behind >= 2)
        return {Action::Ask, behind};
    if (behind == 1)
        return {Action::WriteWithoutAsking, behind};
    return {};
}

} // namespace AutoCatchUp
