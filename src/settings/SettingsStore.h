#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The application-wide settings: module-level state read directly by every
// window, changed only by the preferences dialog, loaded from and saved to
// the preferences file. Beside them lies the statistics period, shared by all
// open accounts but saved in each account document.
namespace routines {

// Lists go with their counts: entries 0 to count - 1 are used; the lists keep
// one spare entry beyond the last used one.
extern QStringList ListeCategories;
extern int NbCategories;
extern int NbLibelles;
// Each preset: description TAB category TAB type TAB debit TAB credit, the
// amounts in file notation or a single blank.
extern QStringList ListeLibelles;
extern int nbNature;
extern QStringList ListeNature;

// The statistics period, as decimal texts.
extern QString StatJourDebut;
extern QString StatJourFin;
extern QString StatMoisDebut;
extern QString statMoisFin;
extern QString statAnneeFin;
extern QString statAnneeDebut;

extern QColor gColorCredit;
extern QColor gColorDebit;
// The row shown when an account opens: 0 start of the list, 100 first
// operation not pointed, 1000 today's date, 2147483647 end of the list.
extern int gDebutOrFin;
extern bool gSaisieDateJour;
extern bool gSauvegardeAuto;
extern bool gLignesHori;
extern bool gLignesVerti;
extern QColor gColorPaires;
extern bool gNoPrintColor;
// Slots 0 to 5: sound names (or "---") for entry validated, entry window
// opened, modification started, operation deleted, operation pointed, alert;
// slot 6: the path of the start-up music (or "---").
extern QStringList gSonorisation;
extern int gPrefsTop;
extern int gPrefsLeft;
extern int gPrefsWidth;
extern int gPrefsHeight;
extern QColor gColorPointage;
extern QColor gColorPointees;
extern int gPrefCheque;
extern QColor gColorSoldeNegatif;
extern QColor gColorSoldePositif;
extern bool gRepereDateJour;

constexpr int kListPositionStart = 0;
constexpr int kListPositionFirstUnpointed = 100;
constexpr int kListPositionToday = 1000;
constexpr int kListPositionEnd = 2147483647;

enum SoundSlot {
    SoundEntryValidated = 0,
    SoundEntryWindowOpened = 1,
    SoundModification = 2,
    SoundDeletion = 3,
    SoundPointing = 4,
    SoundAlert = 5,
    SoundStartupMusic = 6,
};

// Puts every variable back to its value at program start (before the
// preferences file is read): empty lists, black colours, zero counts.
void resetSettingsToLoadValues();

// The built-in default tables, in the user's language (looked up anew at
// each call): eleven categories, nine presets, five types of payment, the
// cheque type first.
QStringList defaultCategories();
QStringList defaultLibelles();
QStringList defaultNatures();

// The settings of a first run, when no preferences file exists: the default
// tables, white colours, list at its start, only the today mark on, no
// sounds. The preferences window's bounds keep their values.
void applyBuiltInDefaults();

} // namespace routines
