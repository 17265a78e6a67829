/*
 * Reads day, month and year from fixed positions of a date text and writes them back padded with
 * zeros. A part that does not begin with a number counts as 0, so no text is refused.
 */
#include "numbers/Dates.h"

#include "numbers/Amounts.h"

#include <cmath>

namespace routines {

QString formatagedate(const QString &text, int width)
{
    // Pattern "0000": rounded to a whole number, at least four digits, no sign.
    const double rounded = std::round(std::fabs(leadingNumber(text)));
    QString digits = rounded < 1e18 ? QString::number(qint64(rounded))
                                    : QString::number(rounded, 'f', 0);
    digits = digits.rightJustified(4, u'0');
    // The padded text is cut from the left: "7" at width 2 becomes "0007", then "07".
    return width <= 0 ? QString() : digits.right(width);
}

int DateNum(const QString &dateText)
{
    const double year = leadingNumber(dateText.right(4));
    const double month = leadingNumber(dateText.mid(3, 2));
    const double day = leadingNumber(dateText.left(2));
    // The year weighs most, so these numbers sort in date order: "25/12/2024" gives 20241225.
    return int(std::trunc(year * 10000 + month * 100 + day));
}

int nbjoursMois(int month, int year)
{
    switch (month) {
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 29 : 28;
    default:
        return 31;
    }
}

QString CorrectionDate(const QString &dateText)
{
    int day = Date2jour(dateText);
    const int month = Date2mois(dateText);
    const int year = Date2annee(dateText);
    const int length = nbjoursMois(month, year);
    // Only a day past the month's end moves: "31/02/2023" becomes "28/02/2023", while day 0 stays
    // "00".
    if (day > length)
        day = length;
    return formatagedate(QString::number(day), 2) + u'/' + formatagedate(QString::number(month), 2)
        + u'/' + formatagedate(QString::number(year), 4);
}

int Date2jour(const QString &dateText)
{
    return leadingInteger(dateText.left(2));
}

int Date2mois(const QString &dateText)
{
    return leadingInteger(dateText.mid(3, 2));
}

int Date2annee(const QString &dateText)
{
    return leadingInteger(dateText.right(4));
}

} // namespace routines
