#pragma once

#include <QString>

// Dates travel as text: "25/12/2024" in rows (day, month and year read at
// fixed positions) or as separate day, month and year texts.
namespace routines {

QString formatagedate(const QString &text, int width);
int DateNum(const QString &dateText);
int nbjoursMois(int month, int year);
QString CorrectionDate(const QString &dateText);
int Date2jour(const QString &dateText);
int Date2mois(const QString &dateText);
int Date2annee(const QString &dateText);

} // namespace routines
