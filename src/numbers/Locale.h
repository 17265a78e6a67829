#pragma once

#include <QString>

namespace routines {

// The separators of the user's locale, read afresh at every call so that a
// change of locale takes effect at once. The C/POSIX locale counts as
// English (United States): "." and ",".
struct Separators
{
    QString decimal;
    QString grouping; // empty when the locale does not group digits
};

Separators localeSeparators();

} // namespace routines
