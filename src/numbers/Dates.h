#pragma once

#include <QByteArray>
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
// Texts of older files: valid UTF-8 stays as it is, anything else is read
// as Mac Roman. A leading UTF-8 byte order mark is dropped.
QString CorrigeTexte(const QByteArray &bytes);
void RemplaceVirgule2Tab(QString &text);

// A stored text never holds TAB, CR or LF: each would shift the fields or
// lines of the line- and TAB-structured files, so each becomes a blank.
QString withoutLineBreaks(const QString &text);

} // namespace routines
