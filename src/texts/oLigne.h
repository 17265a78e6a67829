#pragma once

#include <QString>

// One operation as it travels between windows: the ten texts of a ledger
// row. Rules about its contents belong to the code that fills or reads it.
struct oLigne
{
    QString jour;
    QString mois;
    QString annee;
    QString pointage;
    QString nature;
    QString description;
    QString code;
    QString debit;
    QString credit;
    QString solde;
};
