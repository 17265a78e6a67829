#pragma once

#include <QString>

// The program's ordinary comparison of texts ignores letter case, for
// equality (sound names, window titles, the cheque type) and for ordering
// (sorting on a text column, the description index) alike. Nothing is trimmed.
namespace routines {

inline bool sameText(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

inline int compareText(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

} // namespace routines
