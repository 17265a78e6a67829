/*
 * Takes both separators from the default QLocale, with "." standing in where it names no decimal
 * one.
 */
#include "numbers/Locale.h"

#include <QLocale>

namespace routines {

Separators localeSeparators()
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    Separators separators;
    separators.decimal = locale.decimalPoint();
    if (separators.decimal.isEmpty())
        separators.decimal = QStringLiteral(".");
    separators.grouping = locale.groupSeparator();
    // A digit between groups could not be told from the number's own.
    if (separators.grouping.size() == 1 && separators.grouping.at(0).isDigit())
        separators.grouping.clear();
    return separators;
}

} // namespace routines
