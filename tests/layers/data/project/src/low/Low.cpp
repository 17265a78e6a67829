/*
 * Gives the lower layer's name as a QString built from a literal.
 */
#include "low/Low.h"

QString lowName()
{
    return QStringLiteral("low");
}
