/*
 * Defines the shared settings variables and two ways of setting them in bulk. One puts back the
 * values they are initialised with here; the other fills the three lists from the text table and
 * sets most of the options for a first run. Each list travels with a separate count, so its size
 * says nothing about how many entries are in use.
 */
#include "settings/SettingsStore.h"

#include "texts/TextTable.h"

namespace routines {

// Eleven empty strings with a count of 0: room is there, but no entry is in use.
QStringList ListeCategories(11);
int NbCategories = 0;
int NbLibelles = 0;
QStringList ListeLibelles(15);
int nbNature = 0;
QStringList ListeNature(11);

QString StatJourDebut;
QString StatJourFin;
QString StatMoisDebut;
QString statMoisFin;
QString statAnneeFin;
QString statAnneeDebut;

QColor gColorCredit(0, 0, 0);
QColor gColorDebit(0, 0, 0);
int gDebutOrFin = 0;
bool gSaisieDateJour = false;
bool gSauvegardeAuto = false;
bool gLignesHori = false;
bool gLignesVerti = false;
QColor gColorPaires(0, 0, 0);
bool gNoPrintColor = false;
QStringList gSonorisation(7);
int gPrefsTop = 50;
int gPrefsLeft = 20;
int gPrefsWidth = 679;
int gPrefsHeight = 349;
QColor gColorPointage(255, 0, 0);
QColor gColorPointees(0, 0, 0);
int gPrefCheque = 0;
QColor gColorSoldeNegatif(0, 0, 0);
QColor gColorSoldePositif(0, 0, 0);
bool gRepereDateJour = false;

// Repeats the initial values above by hand, so a changed initial value or a new variable must be
// entered in both places.
void resetSettingsToLoadValues()
{
    ListeCategories = QStringList(11);
    NbCategories = 0;
    NbLibelles = 0;
    ListeLibelles = QStringList(15);
    nbNature = 0;
    ListeNature = QStringList(11);
    StatJourDebut.clear();
    StatJourFin.clear();
    StatMoisDebut.clear();
    statMoisFin.clear();
    statAnneeFin.clear();
    statAnneeDebut.clear();
    gColorCredit = QColor(0, 0, 0);
    gColorDebit = QColor(0, 0, 0);
    gDebutOrFin = 0;
    gSaisieDateJour = false;
    gSauvegardeAuto = false;
    gLignesHori = false;
    gLignesVerti = false;
    gColorPaires = QColor(0, 0, 0);
    gNoPrintColor = false;
    gSonorisation = QStringList(7);
    gPrefsTop = 50;
    gPrefsLeft = 20;
    gPrefsWidth = 679;
    gPrefsHeight = 349;
    gColorPointage = QColor(255, 0, 0);
    gColorPointees = QColor(0, 0, 0);
    gPrefCheque = 0;
    gColorSoldeNegatif = QColor(0, 0, 0);
    gColorSoldePositif = QColor(0, 0, 0);
    gRepereDateJour = false;
}

QStringList defaultCategories()
{
    return {Categorie00(), Categorie01(), Categorie02(), Categorie03(), Categorie04(), Categorie05(),
            Categorie06(), Categorie07(), Categorie08(), Categorie09(), Categorie10()};
}

QStringList defaultLibelles()
{
    return {Libelle00(), Libelle01(), Libelle02(), Libelle03(), Libelle04(),
            Libelle05(), Libelle06(), Libelle07(), Libelle08()};
}

// Order matters: fillList copies by position, so nature00() lands at index 0.
QStringList defaultNatures()
{
    return {nature00(), nature01(), nature02(), nature03(), nature04()};
}

namespace {

// The lists keep their size unless the defaults need more room.
void fillList(QStringList &list, int &count, const QStringList &entries)
{
    count = int(entries.size());
    // Grows but never shrinks: nine presets put into 15 slots leave slots 9 to 14 with their old
    // text, which only the count of 9 marks as unused.
    if (list.size() < entries.size())
        list.resize(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        list[i] = entries.at(i);
}

} // namespace

// Leaves gColorPointage and the statistics period as they are, besides the window's bounds; after
// a reset that colour is red.
void applyBuiltInDefaults()
{
    fillList(ListeCategories, NbCategories, defaultCategories());
    fillList(ListeLibelles, NbLibelles, defaultLibelles());
    fillList(ListeNature, nbNature, defaultNatures());
    gPrefCheque = 1;
    const QColor white(255, 255, 255);
    gColorCredit = white;
    gColorDebit = white;
    gColorPaires = white;
    gColorPointees = white;
    gColorSoldeNegatif = white;
    gColorSoldePositif = white;
    gDebutOrFin = kListPositionStart;
    gSaisieDateJour = false;
    gSauvegardeAuto = false;
    gLignesHori = false;
    gLignesVerti = false;
    gNoPrintColor = false;
    gRepereDateJour = true;
    // The list may have been replaced by a shorter one; growing it first lets the loop reach slot
    // 6.
    if (gSonorisation.size() < 7)
        gSonorisation.resize(7);
    for (QString &slot : gSonorisation)
        slot = QStringLiteral("---");
}

} // namespace routines
