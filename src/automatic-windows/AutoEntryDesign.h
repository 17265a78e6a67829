#pragma once

#include "automatic/AutoListModel.h"
#include "automatic/StoredPlace.h"

#include <QRect>
#include <QString>

// Where the common controls of an entry dialog stand, and what else tells
// the monthly and the yearly dialogs apart.
struct AutoEntryDesign
{
    const char *objectName = "";
    QString title;
    QRect fieldJour, fieldLibelle, fieldDebit, fieldCredit, staticText1, arrowsJour, pushButton1, menuLibelle,
        menuCategorie, staticText5, staticText6, menuType, pushButton2, labelCompte;
    // Where the account keeps the dialog's last position.
    StoredPlace storedPlace;
    // The wheel turned anywhere over the dialog steps the day, not only
    // over the day field and its arrows.
    bool wheelOverWindow = false;

    static AutoEntryDesign of(AutoKind kind);
};
