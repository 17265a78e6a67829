/*
 * Builds the description by which one dialog class serves both the monthly and the yearly entry. A
 * table gives each control two rectangles, the monthly one first; of() has placeControls fill the
 * design from it, then adds the object name, the title and the account members that hold the
 * window's position.
 */
#include "automatic-windows/AutoEntryDesign.h"

#include "ledger/Account.h"
#include "texts/TextTable.h"

namespace {

// Where each control stands in the monthly design, and in the yearly one.
const ControlPlace<AutoEntryDesign> kPlaces[] = {
    {&AutoEntryDesign::fieldJour, {6, 52, 27, 22}, {36, 54, 27, 22}},
    {&AutoEntryDesign::fieldLibelle, {12, 115, 195, 25}, {12, 125, 195, 25}},
    {&AutoEntryDesign::fieldDebit, {76, 194, 80, 25}, {74, 194, 80, 25}},
    {&AutoEntryDesign::fieldCredit, {287, 194, 80, 25}, {282, 194, 80, 25}},
    {&AutoEntryDesign::staticText1, {6, 32, 48, 16}, {29, 33, 48, 16}},
    {&AutoEntryDesign::arrowsJour, {41, 52, 13, 23}, {64, 53, 13, 23}},
    {&AutoEntryDesign::pushButton1, {322, 233, 71, 20}, {322, 233, 71, 20}},
    {&AutoEntryDesign::menuLibelle, {12, 149, 195, 25}, {12, 159, 195, 25}},
    {&AutoEntryDesign::menuCategorie, {221, 117, 189, 25}, {221, 127, 189, 25}},
    {&AutoEntryDesign::staticText5, {13, 197, 60, 16}, {13, 197, 60, 16}},
    {&AutoEntryDesign::staticText6, {216, 197, 60, 16}, {216, 197, 60, 16}},
    {&AutoEntryDesign::menuType, {216, 52, 186, 25}, {221, 94, 186, 25}},
    {&AutoEntryDesign::pushButton2, {41, 85, 117, 20}, {12, 88, 117, 20}},
    {&AutoEntryDesign::labelCompte, {51, 0, 335, 20}, {47, 8, 348, 20}},
};

} // namespace

AutoEntryDesign AutoEntryDesign::of(AutoKind kind)
{
    const bool monthly = kind == AutoKind::Monthly;
    AutoEntryDesign d;
    // The kind decides which rectangle counts: menuType stands at (216, 52) in the monthly design
    // and at (221, 94) in the yearly one.
    placeControls(d, kPlaces, kind);
    if (monthly) {
        d.objectName = "SaisieAutoMois";
        d.title = mSaisie::TitreSaisieOpMensuelles();
        // Each kind has its own pair of members, so the two dialogs do not overwrite each other's
        // position.
        d.storedPlace = StoredPlace{&Account::SaisieAutoMensLeft, &Account::SaisieAutoMensTop};
    } else {
        d.objectName = "SaisieAutoAnnee";
        d.title = mSaisie::TitreSaisieOpAnnuelles();
        d.storedPlace = StoredPlace{&Account::SaisieAutoAnneeLeft, &Account::SaisieAutoAnneeTop};
        d.wheelOverWindow = true;
    }
    return d;
}
