// The localisable texts: every key answers with its own English default, the
// translators' template holds exactly the same keys and defaults, and a
// string table replaces texts key by key.
#include "texts/TextTable.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// Ties a key, split into module and name, to the function that must answer for it. The strings are
// written out beside the function pointer, so a function that asks for another key's text does not
// match its own row.
struct KeyFunction
{
    const char *module;
    const char *name;
    // Called anew at each check, so the same row gives the English default before a translator is
    // installed and the translator's answer afterwards.
    QString (*text)();
};

// The table that EveryKeyFunctionAsksForItsOwnKeyWithTheTableDefault walks through; its length
// must equal the number of keys in Texts::all(). A new key therefore needs a row here, and the
// counts in TableHoldsEveryModuleWithItsNumberOfKeysOnce raised. Names are compared with their
// letter case, which varies (erreur14, then Erreur15), and the numbers have gaps: there is no
// erreur09 or erreur12.
const KeyFunction kKeyFunctions[] = {
    {"Erreurs", "erreur01", &Erreurs::erreur01},
    {"Erreurs", "erreur02", &Erreurs::erreur02},
    {"Erreurs", "erreur03", &Erreurs::erreur03},
    {"Erreurs", "erreur04", &Erreurs::erreur04},
    {"Erreurs", "erreur05", &Erreurs::erreur05},
    {"Erreurs", "erreur06", &Erreurs::erreur06},
    {"Erreurs", "erreur07", &Erreurs::erreur07},
    {"Erreurs", "erreur08", &Erreurs::erreur08},
    {"Erreurs", "erreur10", &Erreurs::erreur10},
    {"Erreurs", "erreur11", &Erreurs::erreur11},
    {"Erreurs", "erreur13", &Erreurs::erreur13},
    {"Erreurs", "erreur14", &Erreurs::erreur14},
    {"Erreurs", "Erreur15", &Erreurs::Erreur15},
    {"Erreurs", "Erreur16", &Erreurs::Erreur16},
    {"Erreurs", "Erreur17", &Erreurs::Erreur17},
    {"Erreurs", "Erreur18", &Erreurs::Erreur18},
    {"Erreurs", "Erreur19", &Erreurs::Erreur19},
    {"Erreurs", "Erreur20", &Erreurs::Erreur20},
    {"Erreurs", "Erreur21", &Erreurs::Erreur21},
    {"Erreurs", "Erreur22", &Erreurs::Erreur22},
    {"Erreurs", "Erreur23", &Erreurs::Erreur23},
    {"Erreurs", "Erreur24", &Erreurs::Erreur24},
    {"Erreurs", "ProgramOfOtherUser", &Erreurs::ProgramOfOtherUser},
    {"Erreurs", "ProgramNotAnswering", &Erreurs::ProgramNotAnswering},
    {"Erreurs", "ProgramCannotListen", &Erreurs::ProgramCannotListen},
    {"Erreurs", "ProgramHolderUnknown", &Erreurs::ProgramHolderUnknown},
    {"Erreurs", "ProgramRequestTooLarge", &Erreurs::ProgramRequestTooLarge},
    {"Erreurs", "ProgramRequestNotTaken", &Erreurs::ProgramRequestNotTaken},
    {"Erreurs", "ProgramOfOtherVersion", &Erreurs::ProgramOfOtherVersion},
    {"Erreurs", "PreferencesNotRead", &Erreurs::PreferencesNotRead},
    {"Erreurs", "PreferencesNotWritten", &Erreurs::PreferencesNotWritten},
    {"Erreurs", "PreferencesTooLarge", &Erreurs::PreferencesTooLarge},
    {"Erreurs", "DocumentHeld", &Erreurs::DocumentHeld},
    {"Erreurs", "SameNameOpen", &Erreurs::SameNameOpen},
    {"Erreurs", "SaveTooLarge", &Erreurs::SaveTooLarge},
    {"Erreurs", "SaveTooManyOperations", &Erreurs::SaveTooManyOperations},
    {"Erreurs", "SaveAutomaticAmount", &Erreurs::SaveAutomaticAmount},
    {"Erreurs", "SaveInitialBalance", &Erreurs::SaveInitialBalance},
    {"Erreurs", "SaveBankBalance", &Erreurs::SaveBankBalance},
    {"Erreurs", "SaveNotTheFileRead", &Erreurs::SaveNotTheFileRead},
    {"Erreurs", "SaveFileChanged", &Erreurs::SaveFileChanged},
    {"Erreurs", "SaveFileHeld", &Erreurs::SaveFileHeld},
    {"Erreurs", "SaveAsOpenElsewhere", &Erreurs::SaveAsOpenElsewhere},
    {"Erreurs", "SaveAsSameName", &Erreurs::SaveAsSameName},
    {"Erreurs", "ExportNameEnding", &Erreurs::ExportNameEnding},
    {"Erreurs", "ExportOwnDocument", &Erreurs::ExportOwnDocument},
    {"Erreurs", "UnopenedMore", &Erreurs::UnopenedMore},
    {"Erreurs", "FileMissing", &Erreurs::FileMissing},
    {"Erreurs", "NameNotText", &Erreurs::NameNotText},
    {"Erreurs", "ReadNotAllowed", &Erreurs::ReadNotAllowed},
    {"Erreurs", "ReadNotPlainFile", &Erreurs::ReadNotPlainFile},
    {"Erreurs", "ReadTooLarge", &Erreurs::ReadTooLarge},
    {"Erreurs", "ReadRefused", &Erreurs::ReadRefused},
    {"Erreurs", "ImportStoppedAt", &Erreurs::ImportStoppedAt},
    {"Erreurs", "ImportAddedNone", &Erreurs::ImportAddedNone},
    {"Erreurs", "ImportAddedOne", &Erreurs::ImportAddedOne},
    {"Erreurs", "ImportAddedMany", &Erreurs::ImportAddedMany},
    {"Erreurs", "ImportRefused", &Erreurs::ImportRefused},
    {"Erreurs", "ImportNameEnding", &Erreurs::ImportNameEnding},
    {"Erreurs", "ImportNotText", &Erreurs::ImportNotText},
    {"Erreurs", "ImportTooLarge", &Erreurs::ImportTooLarge},
    {"Erreurs", "ImportTooManyLines", &Erreurs::ImportTooManyLines},
    {"Erreurs", "WriteDiskFull", &Erreurs::WriteDiskFull},
    {"Erreurs", "WriteQuotaUsedUp", &Erreurs::WriteQuotaUsedUp},
    {"Erreurs", "WriteReadOnly", &Erreurs::WriteReadOnly},
    {"Erreurs", "WriteFolderRefused", &Erreurs::WriteFolderRefused},
    {"Erreurs", "WriteFileRefused", &Erreurs::WriteFileRefused},
    {"Erreurs", "WriteDiskError", &Erreurs::WriteDiskError},
    {"Erreurs", "WriteSizeLimit", &Erreurs::WriteSizeLimit},
    {"Erreurs", "WriteFolderInPlace", &Erreurs::WriteFolderInPlace},
    {"Erreurs", "WriteRefused", &Erreurs::WriteRefused},
    {"Erreurs", "WriteKeptCopy", &Erreurs::WriteKeptCopy},
    {"Erreurs", "WriteNoAccessList", &Erreurs::WriteNoAccessList},
    {"Erreurs", "WriteAccessListUnread", &Erreurs::WriteAccessListUnread},
    {"Erreurs", "WriteFileUnread", &Erreurs::WriteFileUnread},
    {"Erreurs", "WriteStateFolder", &Erreurs::WriteStateFolder},
    {"Erreurs", "WriteNoStateFolder", &Erreurs::WriteNoStateFolder},
    {"mFenetre1", "soldebanque", &mFenetre1::soldebanque},
    {"mFenetre1", "SoldeInit", &mFenetre1::SoldeInit},
    {"mFenetre1", "efListeOperations", &mFenetre1::efListeOperations},
    {"mFenetre1", "bSaisie", &mFenetre1::bSaisie},
    {"mFenetre1", "bModifNom", &mFenetre1::bModifNom},
    {"mFenetre1", "bSupprimer", &mFenetre1::bSupprimer},
    {"mFenetre1", "bPointage", &mFenetre1::bPointage},
    {"mFenetre1", "efentete", &mFenetre1::efentete},
    {"mFenetre1", "helpSoldeBanque", &mFenetre1::helpSoldeBanque},
    {"mFenetre1", "helpBSaisie", &mFenetre1::helpBSaisie},
    {"mFenetre1", "helpbModif", &mFenetre1::helpbModif},
    {"mFenetre1", "helpbSupprimer", &mFenetre1::helpbSupprimer},
    {"mFenetre1", "helpbPointage", &mFenetre1::helpbPointage},
    {"mFenetre1", "HelpSoldeInit", &mFenetre1::HelpSoldeInit},
    {"mFenetre1", "bPrint", &mFenetre1::bPrint},
    {"mFenetre1", "bPrintSelection", &mFenetre1::bPrintSelection},
    {"mFenetre1", "HelpbPrint", &mFenetre1::HelpbPrint},
    {"mFenetre1", "bDePointage", &mFenetre1::bDePointage},
    {"mFenetre1", "Budget", &mFenetre1::Budget},
    {"mFenetre1", "efentetebudget", &mFenetre1::efentetebudget},
    {"mFenetre1", "Tabcategorie", &mFenetre1::Tabcategorie},
    {"mFenetre1", "TabType", &mFenetre1::TabType},
    {"mFenetre1", "TabDescription", &mFenetre1::TabDescription},
    {"mFenetre1", "efEnteteStat", &mFenetre1::efEnteteStat},
    {"mFenetre1", "efEnteteStatType", &mFenetre1::efEnteteStatType},
    {"mFenetre1", "efEnteteStatDescription", &mFenetre1::efEnteteStatDescription},
    {"mFenetre1", "HelpTableauStatistiques", &mFenetre1::HelpTableauStatistiques},
    {"mFenetre1", "objectif", &mFenetre1::objectif},
    {"mFenetre1", "BilanMensuel", &mFenetre1::BilanMensuel},
    {"mFenetre1", "MoyenneProgressive", &mFenetre1::MoyenneProgressive},
    {"mFenetre1", "bTotalMensuel", &mFenetre1::bTotalMensuel},
    {"mFenetre1", "Titleapropos", &mFenetre1::Titleapropos},
    {"routines", "PageN", &routines::PageN},
    {"routines", "SansTitre", &routines::SansTitre},
    {"routines", "kLettresMois", &routines::kLettresMois},
    {"routines", "bOK", &routines::bOK},
    {"routines", "SYMBOLEMONAIE", &routines::SYMBOLEMONAIE},
    {"routines", "Categorie00", &routines::Categorie00},
    {"routines", "Categorie01", &routines::Categorie01},
    {"routines", "Categorie02", &routines::Categorie02},
    {"routines", "Categorie03", &routines::Categorie03},
    {"routines", "Categorie04", &routines::Categorie04},
    {"routines", "Categorie05", &routines::Categorie05},
    {"routines", "Categorie06", &routines::Categorie06},
    {"routines", "Categorie07", &routines::Categorie07},
    {"routines", "Categorie08", &routines::Categorie08},
    {"routines", "Categorie09", &routines::Categorie09},
    {"routines", "Categorie10", &routines::Categorie10},
    {"routines", "Libelle00", &routines::Libelle00},
    {"routines", "Libelle01", &routines::Libelle01},
    {"routines", "Libelle02", &routines::Libelle02},
    {"routines", "Libelle03", &routines::Libelle03},
    {"routines", "Libelle04", &routines::Libelle04},
    {"routines", "Libelle05", &routines::Libelle05},
    {"routines", "Libelle06", &routines::Libelle06},
    {"routines", "Libelle07", &routines::Libelle07},
    {"routines", "Libelle08", &routines::Libelle08},
    {"routines", "nature00", &routines::nature00},
    {"routines", "nature01", &routines::nature01},
    {"routines", "nature02", &routines::nature02},
    {"routines", "nature03", &routines::nature03},
    {"routines", "nature04", &routines::nature04},
    {"mSaisie", "efJour", &mSaisie::efJour},
    {"mSaisie", "efMois", &mSaisie::efMois},
    {"mSaisie", "efAnnee", &mSaisie::efAnnee},
    {"mSaisie", "efNcheque", &mSaisie::efNcheque},
    {"mSaisie", "efDebit", &mSaisie::efDebit},
    {"mSaisie", "efCredit", &mSaisie::efCredit},
    {"mSaisie", "bEcritureOpeAuto", &mSaisie::bEcritureOpeAuto},
    {"mSaisie", "HelpAnnee", &mSaisie::HelpAnnee},
    {"mSaisie", "HelpMenuType", &mSaisie::HelpMenuType},
    {"mSaisie", "helpMenuLibelle", &mSaisie::helpMenuLibelle},
    {"mSaisie", "helpFieldCheque", &mSaisie::helpFieldCheque},
    {"mSaisie", "HelpFieldLibelle", &mSaisie::HelpFieldLibelle},
    {"mSaisie", "helpMenuCategorie", &mSaisie::helpMenuCategorie},
    {"mSaisie", "helpFieldDebit", &mSaisie::helpFieldDebit},
    {"mSaisie", "helpFieldCredit", &mSaisie::helpFieldCredit},
    {"mSaisie", "HelpOpMens", &mSaisie::HelpOpMens},
    {"mSaisie", "TitreWAutoMois", &mSaisie::TitreWAutoMois},
    {"mSaisie", "TitreWAutoAnnee", &mSaisie::TitreWAutoAnnee},
    {"mSaisie", "TitreSaisieOpMensuelles", &mSaisie::TitreSaisieOpMensuelles},
    {"mSaisie", "TitreSaisieOpAnnuelles", &mSaisie::TitreSaisieOpAnnuelles},
    {"mSaisie", "emettreson", &mSaisie::emettreson},
    {"mSaisie", "HelpcbBeep", &mSaisie::HelpcbBeep},
    {"mSaisie", "efPointage", &mSaisie::efPointage},
    {"mSaisie", "efM1", &mSaisie::efM1},
    {"mSaisie", "TitreSaisieOp", &mSaisie::TitreSaisieOp},
    {"mSaisie", "Aujourdhui", &mSaisie::Aujourdhui},
    {"mSaisie", "HelpJour", &mSaisie::HelpJour},
    {"mSaisie", "HelpMois", &mSaisie::HelpMois},
    {"mSaisie", "HelpTexteTropLong", &mSaisie::HelpTexteTropLong},
    {"mDialogs", "efEnregistrerModif", &mDialogs::efEnregistrerModif},
    {"mDialogs", "bEnregistrer", &mDialogs::bEnregistrer},
    {"mDialogs", "bNePasEnregistrer", &mDialogs::bNePasEnregistrer},
    {"mDialogs", "bAnnuler", &mDialogs::bAnnuler},
    {"mDialogs", "efVoulezVousSupprimer", &mDialogs::efVoulezVousSupprimer},
    {"mDialogs", "bSupprimerDg", &mDialogs::bSupprimerDg},
    {"mDialogs", "EcrireAutos", &mDialogs::EcrireAutos},
    {"mDialogs", "efRechercher", &mDialogs::efRechercher},
    {"mDialogs", "TitreStatistiques", &mDialogs::TitreStatistiques},
    {"mDialogs", "efDebut", &mDialogs::efDebut},
    {"mDialogs", "efFin", &mDialogs::efFin},
    {"mDialogs", "AutresCodes", &mDialogs::AutresCodes},
    {"mDialogs", "Total", &mDialogs::Total},
    {"mDialogs", "LegendMore", &mDialogs::LegendMore},
    {"mDialogs", "TitreDetailStat", &mDialogs::TitreDetailStat},
    {"mDialogs", "efenteteDetailStat", &mDialogs::efenteteDetailStat},
    {"mDialogs", "bValidationModif", &mDialogs::bValidationModif},
    {"mDialogs", "efTotal12mois", &mDialogs::efTotal12mois},
    {"mDialogs", "efenteteOpAutoMois", &mDialogs::efenteteOpAutoMois},
    {"mDialogs", "efenteteOpAutoAnnuelles", &mDialogs::efenteteOpAutoAnnuelles},
    {"mDialogs", "efenteteOpAutoAnRecap", &mDialogs::efenteteOpAutoAnRecap},
    {"mDialogs", "efProposDesc", &mDialogs::efProposDesc},
    {"mDialogs", "efEcritiMac", &mDialogs::efEcritiMac},
    {"mDialogs", "efAuteur", &mDialogs::efAuteur},
    {"mDialogs", "efTraducteur", &mDialogs::efTraducteur},
    {"mDialogs", "efPreferences", &mDialogs::efPreferences},
    {"mDialogs", "efNatures", &mDialogs::efNatures},
    {"mDialogs", "efCategories", &mDialogs::efCategories},
    {"mDialogs", "efLibelles", &mDialogs::efLibelles},
    {"mDialogs", "efDivers", &mDialogs::efDivers},
    {"mDialogs", "efSonorisation", &mDialogs::efSonorisation},
    {"mDialogs", "bCreer", &mDialogs::bCreer},
    {"mDialogs", "helpBcreerNature", &mDialogs::helpBcreerNature},
    {"mDialogs", "HelpBCreerCat", &mDialogs::HelpBCreerCat},
    {"mDialogs", "helpBcreerLibelle", &mDialogs::helpBcreerLibelle},
    {"mDialogs", "helpBvalidation", &mDialogs::helpBvalidation},
    {"mDialogs", "helpbsupprimerPrefs", &mDialogs::helpbsupprimerPrefs},
    {"mDialogs", "bAjoutNatureCheque", &mDialogs::bAjoutNatureCheque},
    {"mDialogs", "helpBAjoutChequeNature", &mDialogs::helpBAjoutChequeNature},
    {"mDialogs", "efEnteteLibellesPrefs", &mDialogs::efEnteteLibellesPrefs},
    {"mDialogs", "efCouleurLignesCredits", &mDialogs::efCouleurLignesCredits},
    {"mDialogs", "ChoisirCouleurCredit", &mDialogs::ChoisirCouleurCredit},
    {"mDialogs", "efCouleurLignesDebits", &mDialogs::efCouleurLignesDebits},
    {"mDialogs", "ChoisirCouleurDebit", &mDialogs::ChoisirCouleurDebit},
    {"mDialogs", "efCouleurSoldeNegatif", &mDialogs::efCouleurSoldeNegatif},
    {"mDialogs", "ChoisirCouleurSoldeNegatif", &mDialogs::ChoisirCouleurSoldeNegatif},
    {"mDialogs", "efCouleurSoldePositif", &mDialogs::efCouleurSoldePositif},
    {"mDialogs", "ChoisirCouleurSoldePositif", &mDialogs::ChoisirCouleurSoldePositif},
    {"mDialogs", "efCouleurLignesPaires", &mDialogs::efCouleurLignesPaires},
    {"mDialogs", "ChoisirCouleurPaires", &mDialogs::ChoisirCouleurPaires},
    {"mDialogs", "efCouleurLignesPointees", &mDialogs::efCouleurLignesPointees},
    {"mDialogs", "ChoisirCouleurPointees", &mDialogs::ChoisirCouleurPointees},
    {"mDialogs", "HelpSelectCouleur", &mDialogs::HelpSelectCouleur},
    {"mDialogs", "CbPrintColor", &mDialogs::CbPrintColor},
    {"mDialogs", "helpNoPrintColorLines", &mDialogs::helpNoPrintColorLines},
    {"mDialogs", "CbLignesHoriNom", &mDialogs::CbLignesHoriNom},
    {"mDialogs", "helpLignesHorizontales", &mDialogs::helpLignesHorizontales},
    {"mDialogs", "CbLignesVertiNom", &mDialogs::CbLignesVertiNom},
    {"mDialogs", "helpLignesVerticales", &mDialogs::helpLignesVerticales},
    {"mDialogs", "CbRepDateJour", &mDialogs::CbRepDateJour},
    {"mDialogs", "helpCbRepereDateJour", &mDialogs::helpCbRepereDateJour},
    {"mDialogs", "cbProposeDateJour", &mDialogs::cbProposeDateJour},
    {"mDialogs", "helpProposerDateJour", &mDialogs::helpProposerDateJour},
    {"mDialogs", "cbSauvegardeAuto", &mDialogs::cbSauvegardeAuto},
    {"mDialogs", "helpSauvegardeAuto", &mDialogs::helpSauvegardeAuto},
    {"mDialogs", "gbPositionListe", &mDialogs::gbPositionListe},
    {"mDialogs", "rbDebutListeNom", &mDialogs::rbDebutListeNom},
    {"mDialogs", "HelpDebutListe", &mDialogs::HelpDebutListe},
    {"mDialogs", "rbNonPointeeNom", &mDialogs::rbNonPointeeNom},
    {"mDialogs", "HelpNonPointee", &mDialogs::HelpNonPointee},
    {"mDialogs", "rbFinListeNom", &mDialogs::rbFinListeNom},
    {"mDialogs", "HelpFinListe", &mDialogs::HelpFinListe},
    {"mDialogs", "rbDateJourNom", &mDialogs::rbDateJourNom},
    {"mDialogs", "HelpDateJour", &mDialogs::HelpDateJour},
    {"mDialogs", "efValidSaisie", &mDialogs::efValidSaisie},
    {"mDialogs", "efOpenSaisie", &mDialogs::efOpenSaisie},
    {"mDialogs", "efModifOpe", &mDialogs::efModifOpe},
    {"mDialogs", "efSupOpe", &mDialogs::efSupOpe},
    {"mDialogs", "efAlerte", &mDialogs::efAlerte},
    {"mDialogs", "efMusiqueIntroNom", &mDialogs::efMusiqueIntroNom},
    {"mDialogs", "bChoisir", &mDialogs::bChoisir},
    {"mDialogs", "efTitreSelectSon", &mDialogs::efTitreSelectSon},
    {"mDialogs", "bTryAgain", &mDialogs::bTryAgain},
    {"mDialogs", "bQuitWithoutSettings", &mDialogs::bQuitWithoutSettings},
    {"mDialogs", "ReplaceExisting", &mDialogs::ReplaceExisting},
    {"mDialogs", "bReplace", &mDialogs::bReplace},
    {"mDialogs", "ReplaceWithExport", &mDialogs::ReplaceWithExport},
    {"mMenu", "mFichier", &mMenu::mFichier},
    {"mMenu", "mOuvrir", &mMenu::mOuvrir},
    {"mMenu", "mImporter", &mMenu::mImporter},
    {"mMenu", "mExporter", &mMenu::mExporter},
    {"mMenu", "mSauvegarder", &mMenu::mSauvegarder},
    {"mMenu", "mSauvegarderSous", &mMenu::mSauvegarderSous},
    {"mMenu", "mImprimer", &mMenu::mImprimer},
    {"mMenu", "mQuitter", &mMenu::mQuitter},
    {"mMenu", "mApropos", &mMenu::mApropos},
    {"mMenu", "mEdition", &mMenu::mEdition},
    {"mMenu", "mAnnuler", &mMenu::mAnnuler},
    {"mMenu", "mCouper", &mMenu::mCouper},
    {"mMenu", "mCopier", &mMenu::mCopier},
    {"mMenu", "mColler", &mMenu::mColler},
    {"mMenu", "mEffacer", &mMenu::mEffacer},
    {"mMenu", "mCalcul", &mMenu::mCalcul},
    {"mMenu", "mSoldeBanque", &mMenu::mSoldeBanque},
    {"mMenu", "mSoldeProgressif", &mMenu::mSoldeProgressif},
    {"mMenu", "mStatistiques", &mMenu::mStatistiques},
    {"mMenu", "mOptions", &mMenu::mOptions},
    {"mMenu", "mOperationsAutoMensuelles", &mMenu::mOperationsAutoMensuelles},
    {"mMenu", "mOperationsAutoAnnuelles", &mMenu::mOperationsAutoAnnuelles},
    {"mMenu", "mPreferences", &mMenu::mPreferences},
    {"mMenu", "mNouveau", &mMenu::mNouveau},
    {"mMenu", "mImprimerSelect", &mMenu::mImprimerSelect},
    {"mMenu", "mFermer", &mMenu::mFermer},
    {"mMenu", "mFormatImpression", &mMenu::mFormatImpression},
    {"mMenu", "mModifier", &mMenu::mModifier},
    {"mMenu", "mExporterSelect", &mMenu::mExporterSelect},
    {"mMenu", "mBudget", &mMenu::mBudget},
};

// Joins module and name with a dot: "mMenu" and "mFichier" give mMenu.mFichier. The ids in the
// translators' template have the same form, so the table and the template can be compared as maps.
QString keyOf(const Texts::Entry &entry)
{
    return QString::fromLatin1(entry.module) + QLatin1Char('.') + QString::fromLatin1(entry.name);
}

// Turns the table into a map from key to English default, the reference for both the key functions
// and the template. Inserting a key twice keeps only the later default, so a repeated key would go
// unseen here; TableHoldsEveryModuleWithItsNumberOfKeysOnce looks for repeats in the table itself.
QMap<QString, QString> defaultsByKey()
{
    QMap<QString, QString> map;
    // The defaults are decoded as UTF-8, unlike the keys, because some hold characters beyond
    // ASCII, such as the bullet in mDialogs.AutresCodes.
    for (const Texts::Entry &entry : Texts::all())
        map.insert(keyOf(entry), QString::fromUtf8(entry.english));
    return map;
}

// Answers every lookup with the message id it was asked for.
class ProbeTranslator : public QTranslator
{
public:
    // A QTranslator counts as empty until it has loaded a table, and this one loads none.
    // QCoreApplication::installTranslator reports failure for an empty translator, so the probe
    // has to say that it holds something.
    bool isEmpty() const override { return false; }
    // Context, disambiguation and plural number are ignored: the test needs only the source text,
    // where the key functions must pass their key. mMenu::mFichier() thus has to give "asked for
    // mMenu.mFichier". The prefix tells an answer of the probe from a bare key, which a function
    // could return without any translator being asked.
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return QStringLiteral("asked for ") + QString::fromUtf8(sourceText);
    }
};

// Removes every string table that a test installed, so that later tests see
// the English defaults again.
void removeTranslators()
{
    // Translators are found by ownership, not by being installed: findChildren searches below the
    // application object at any depth, and a translator without that ancestor would be missed and
    // stay in force. The list is complete before the loop starts, so deleting its members does not
    // disturb the walk.
    const auto translators = QCoreApplication::instance()->findChildren<QTranslator *>();
    for (QTranslator *translator : translators) {
        // Taking out a translator that is not installed only returns false, so a child that was
        // created but never installed goes through the same two steps.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// For tests that install a string table. A translator acts on the whole application, so one left
// behind would change the texts that later tests compare with the English defaults. GoogleTest
// runs TearDown even when a failed ASSERT has left the test body early, which a call at the end of
// the body would not survive.
class TranslatedTexts : public ::testing::Test
{
protected:
    void TearDown() override { removeTranslators(); }
};

} // namespace

// Counts the table in two ways, because the total alone would not notice a key that moved from one
// module to another. The numbers belong together: 77 + 32 + 30 + 29 + 87 + 30 = 285. Adding or
// removing a key means changing both the total and the count of its module.
TEST(Texts, TableHoldsEveryModuleWithItsNumberOfKeysOnce)
{
    QMap<QString, int> perModule;
    QSet<QString> keys;
    for (const Texts::Entry &entry : Texts::all()) {
        // Asked before the insertion, since a QSet silently ignores a value that it already holds.
        // A failed EXPECT lets the loop go on, so one run can name several repeated keys.
        EXPECT_FALSE(keys.contains(keyOf(entry))) << qPrintable(keyOf(entry));
        keys.insert(keyOf(entry));
        // The index operator of QMap creates a missing module with 0, so its first key brings it
        // to 1. A misspelt module name thus becomes an entry of its own and shows in the
        // comparison below.
        ++perModule[QString::fromLatin1(entry.module)];
    }
    EXPECT_EQ(keys.size(), 285);
    // Compared as a whole map, so a module too many or too few fails as well as a wrong count.
    // Repeated keys are counted here but not in the set of keys: one key entered twice would raise
    // its module's count while the set stayed the same size.
    const QMap<QString, int> expected = {
        {QStringLiteral("Erreurs"), 77}, {QStringLiteral("mFenetre1"), 32}, {QStringLiteral("routines"), 30},
        {QStringLiteral("mSaisie"), 29}, {QStringLiteral("mDialogs"), 87}, {QStringLiteral("mMenu"), 30},
    };
    EXPECT_EQ(perModule, expected);
}

// Calls every row twice, as the first pass alone is not enough: mFenetre1.bSupprimer and
// mMenu.mEffacer both default to "Delete", so a function that asked for the other's key would
// still give the right English. The probe answers with the key itself and tells them apart. The
// first pass needs the application to have no translator installed when the test begins.
TEST(Texts, EveryKeyFunctionAsksForItsOwnKeyWithTheTableDefault)
{
    const QMap<QString, QString> defaults = defaultsByKey();
    // The loops below visit only keys that have a row, so a key without one would go unchecked if
    // the lengths were not compared first.
    ASSERT_EQ(std::size(kKeyFunctions), std::size_t(defaults.size()));

    // Without a string table every function gives the default of its key.
    for (const KeyFunction &function : kKeyFunctions) {
        // The same form as keyOf gives, built here by hand because keyOf takes a Texts::Entry and
        // not a row of this table.
        const QString key = QString::fromLatin1(function.module) + QLatin1Char('.') + QString::fromLatin1(function.name);
        // QMap::value gives an empty string for a key it does not hold. Stopping here names the
        // misspelt or outdated row, where the next line would only show a text that differs from
        // nothing.
        ASSERT_TRUE(defaults.contains(key)) << qPrintable(key);
        EXPECT_EQ(function.text(), defaults.value(key)) << qPrintable(key);
    }

    // Through a string table, each one asks for its own key.
    auto *probe = new ProbeTranslator;
    // installTranslator does not take ownership. With the application as parent, the probe is
    // among the children that removeTranslators finds, takes out and deletes.
    probe->setParent(QCoreApplication::instance());
    // Qt asks the translator installed last before the others, so the probe answers first, and as
    // it has an answer to every lookup no English default comes through in the second pass.
    QCoreApplication::installTranslator(probe);
    for (const KeyFunction &function : kKeyFunctions) {
        const QString key = QString::fromLatin1(function.module) + QLatin1Char('.') + QString::fromLatin1(function.name);
        // An EXPECT, not an ASSERT: leaving the test here would skip removeTranslators below, and
        // this test has no fixture to clean up after it. The probe would then answer in the tests
        // that follow.
        EXPECT_EQ(function.text(), QStringLiteral("asked for ") + key);
    }
    removeTranslators();
}

// Pins down texts whose characters are easily lost in an edit: no-break spaces, spaces at the
// start or end, tabs, carriage returns and long runs of one sign. It is a choice of texts, not the
// whole table. Rewording one of them means changing it here, in the table and in the translators'
// template, which is compared with the table further down.
TEST(Texts, DefaultsKeepTheirExactCharacters)
{
    const QString bullet(QChar(0x2022));
    // Given by its code point, since in an editor a no-break space looks just like a plain one.
    const QString noBreak(QChar(0x00A0));

    const QString others = mDialogs::AutresCodes();
    // The length counts UTF-16 units: 1 for the bullet, 15 for the words with their three spaces,
    // 57 for the hyphens. Were the three UTF-8 bytes of the bullet read as Latin-1, it would be
    // 75.
    EXPECT_EQ(others.size(), 73);
    EXPECT_EQ(others, bullet + QStringLiteral(" Another Codes ") + QString(57, QLatin1Char('-')));

    const QString total = mDialogs::Total();
    // Two bullets, five letters and forty times a space with a full stop: 2 + 5 + 80 = 87.
    EXPECT_EQ(total.size(), 87);
    EXPECT_EQ(total, bullet + bullet + QStringLiteral("Total") + QStringLiteral(" .").repeated(40));

    const QString cheque = mDialogs::bAjoutNatureCheque();
    // Nine characters up to and including the space, then the opening quotation mark, a no-break
    // space, the six letters, a no-break space and the closing mark: 9 + 1 + 1 + 6 + 1 + 1 = 19.
    // Plain spaces inside the marks would give the same length, so only the comparison of the text
    // catches them.
    EXPECT_EQ(cheque.size(), 19);
    EXPECT_EQ(cheque, QStringLiteral("Add type ") + QChar(0x00AB) + noBreak + QStringLiteral("Cheque") + noBreak
                          + QChar(0x00BB));

    struct Case
    {
        QString actual;
        QString expected;
    };
    // The texts are fetched while the array is built, not in the loop below. Tabs part the fields
    // of the headings, so their number counts: mFenetre1.efentete has 7 tabs for 8 fields, and
    // mDialogs.efEnteteLibellesPrefs ends in two tabs, which leave two empty fields after its five
    // named ones. The row for mSaisie.helpMenuCategorie compares two functions with each other:
    // they are separate keys with one English text, which the row above it spells out.
    const Case cases[] = {
        {mDialogs::helpProposerDateJour(),
         QStringLiteral("At the open window of enter.\rIf deactivate, the date will be the last use.\r"
                        "If activate, the date will be today's date.")},
        {mDialogs::efTraducteur(), QStringLiteral(" ")},
        {mFenetre1::bTotalMensuel(), QStringLiteral("Monthly total : ")},
        {routines::PageN(), QStringLiteral("Page ")},
        {mFenetre1::efentete(),
         QStringLiteral("P\tDate\ttype\tDescription\tCategory\tDebit\tCredit\tProgressive Balance")},
        {mFenetre1::efentetebudget(), QStringLiteral("Category\tMontly\tYearly")},
        {mDialogs::efEnteteLibellesPrefs(), QStringLiteral("Description\tCategory\tType\tDebit\tCredit\t\t")},
        {mDialogs::efenteteOpAutoMois(),
         QStringLiteral(" \tDate\tType\tDescription\tCategory \tDebit\tCredit\tBalance")},
        {mDialogs::efenteteOpAutoAnnuelles(),
         QStringLiteral(" \tDate\tType\tDescription\t Category\tDebit\tCredit\tAnnual Total")},
        {mDialogs::helpBAjoutChequeNature(),
         QStringLiteral("Adds the \"Check\" expense nature, with serial number management.")},
        {mSaisie::HelpMenuType(),
         QStringLiteral("Select the item that you want. If You want to add,  del or modify some items, "
                        "choose \"Preferences\" in menu application.")},
        {mSaisie::helpMenuCategorie(), mSaisie::HelpMenuType()},
        {mSaisie::helpMenuLibelle(),
         QStringLiteral("Select the item that you want or enter directly in top field. If You want to add, "
                        "del or modify some items, choose \"Preferences\" in menu application.")},
        {routines::kLettresMois(), QStringLiteral("JFMAMJJASOND")},
        {mSaisie::TitreWAutoMois(), QStringLiteral("Montly automatic operations")},
        {mFenetre1::bModifNom(), QStringLiteral("Modif.")},
        {Erreurs::erreur11(), QStringLiteral("The file registration hasn't realized.")},
        {Erreurs::Erreur19(), QStringLiteral("This file cannot be read.")},
        {Erreurs::Erreur20(), QStringLiteral("This account file is incomplete or damaged. It has been opened "
                                             "without its file, which is left untouched.")},
        {Erreurs::Erreur21(), QStringLiteral("The month of the last automatic operations is not valid: no "
                                             "automatic operation has been written.")},
        {Erreurs::Erreur22(), QStringLiteral("Tallivor cannot keep that many operations in one account: nothing "
                                             "was added.")},
        {Erreurs::Erreur23(), QStringLiteral("Some texts were longer than Tallivor keeps and were shortened.")},
        {Erreurs::Erreur24(), QStringLiteral("Tallivor cannot keep more entries in this list.")},
        {Erreurs::ProgramNotAnswering(),
         QStringLiteral("Tallivor already runs but does not answer, so nothing was opened here.")},
        {Erreurs::PreferencesNotRead(), QStringLiteral("The preferences file cannot be read. It is left as it is: "
                                                       "Tallivor uses its default settings, and this run's settings "
                                                       "will not be written.")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected);

    // Only parts of this text are pinned: its single line break, the words around it and its
    // ending. The break is a carriage return with a space left before it, and no line feed may
    // stand beside it or in its place.
    const QString opMens = mSaisie::HelpOpMens();
    EXPECT_EQ(opMens.count(QLatin1Char('\r')), 1);
    EXPECT_TRUE(opMens.contains(QStringLiteral("will write. \rTo edit")));
    EXPECT_TRUE(opMens.endsWith(QStringLiteral("inserted.")));
    EXPECT_FALSE(opMens.contains(QLatin1Char('\n')));
}

// Reads the template as plain XML and compares it with the table as a whole map, so a message that
// is missing, left over or worded differently fails. A default changed in the table must be
// changed in the template too, and the other way round.
TEST(Texts, TranslatorsTemplateHoldsExactlyTheKeysAndDefaults)
{
    // TALLIVOR_SOURCE_DIR has to expand to a string literal, as it is joined to the path at
    // compile time. The template is read from the source tree, so that tree must still stand at
    // that place when the test runs.
    QFile file(QStringLiteral(TALLIVOR_SOURCE_DIR "/resources/strings/tallivor.ts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));

    // Each message: its id is the key, its source the English default, and it
    // stands in the context of its module with its name as comment.
    QMap<QString, QString> inTemplate;
    QXmlStreamReader xml(&file);
    // What has to be remembered between elements, as the reader hands them over one at a time. The
    // context holds for all messages up to the next name element; the other three belong to one
    // message and are renewed when it starts.
    QString context, id, source, comment;
    int duplicates = 0;
    // atEnd is also true after a parse error, so a malformed template ends the loop early instead
    // of hanging it. The check of hasError after the loop tells the two endings apart.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                // In a .ts file the name stands at the head of its context, before the messages,
                // so it is known by the time the first of them is checked.
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                // A message without an id gives an empty string here, which can never equal the
                // context, dot and comment put together at its end.
                id = xml.attributes().value(QLatin1String("id")).toString();
                // Without this, a message that lacks a source or comment would keep the one of the
                // message before it, and the gap could pass or be reported as something else.
                source.clear();
                comment.clear();
            } else if (xml.name() == QLatin1String("source")) {
                // A carriage return in a default must be written as a character reference in the
                // template: an XML parser turns a literal one into a line feed, and the text would
                // no longer equal the table's. A child element inside the source is a parse error
                // for readElementText.
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("comment")) {
                comment = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // Checked at the end tag, when source and comment have both been read, whatever their
            // order. In the context mMenu, a message with the comment mFichier must have the id
            // mMenu.mFichier.
            EXPECT_EQ(id, context + QLatin1Char('.') + comment);
            // Counted before the insertion, which replaces an earlier entry with the same id. The
            // map alone would not show the repeat: if the last of the two had the right text, it
            // would still equal the table.
            if (inTemplate.contains(id))
                ++duplicates;
            inTemplate.insert(id, source);
        }
    }
    // An ASSERT before the comparisons, because a file read only in part gives a map with many
    // keys missing, and that long difference would bury the parse error that caused it.
    ASSERT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    EXPECT_EQ(duplicates, 0);
    EXPECT_EQ(inTemplate, defaultsByKey());
}

// Lookups go by key and not by English text, which is what this test is after: "Delete" becomes
// "Supprimer" for mFenetre1.bSupprimer and "Effacer" for mMenu.mEffacer. The table leaves keys
// out, so the fallback is tested key by key within a table that is installed. A key given a
// translation in the test table must not be one of those expected in English at the end.
TEST_F(TranslatedTexts, StringTableReplacesTextsKeyByKeyAndFallsBackToEnglish)
{
    // A path that starts with a colon names Qt's resources, so the test uses a small table of its
    // own and does not depend on the translations of the program. Without the table every French
    // text below would fail, hence the ASSERT.
    ASSERT_TRUE(Texts::installTranslations(QCoreApplication::instance(), QLocale(QLocale::French, QLocale::France),
                                           QStringLiteral(":/test-strings")));

    // One English default, different keys: translated apart, also within one module.
    EXPECT_EQ(mFenetre1::bSupprimer(), QStringLiteral("Supprimer"));
    EXPECT_EQ(mMenu::mEffacer(), QStringLiteral("Effacer"));
    // The two French texts differ only in their last word, jour or mois, so a mix-up of the two
    // keys shows in the pair of checks.
    EXPECT_EQ(mSaisie::HelpJour(), QStringLiteral("Fl\u00e8ches ou molette pour changer le jour."));
    EXPECT_EQ(mSaisie::HelpMois(), QStringLiteral("Fl\u00e8ches ou molette pour changer le mois."));
    // Non-ASCII characters and carriage returns survive the table.
    EXPECT_EQ(mDialogs::bAjoutNatureCheque(),
              QStringLiteral("Ajouter le type ") + QChar(0x00AB) + QChar(0x00A0) + QStringLiteral("Ch\u00e8que")
                  + QChar(0x00A0) + QChar(0x00BB));
    // The French has one carriage return where the English default has two: the text comes from
    // the table as it stands, and is not fitted to the shape of the default.
    EXPECT_EQ(mDialogs::helpProposerDateJour(), QStringLiteral("Premi\u00e8re ligne\rDeuxi\u00e8me ligne"));
    EXPECT_EQ(Erreurs::erreur02(), QStringLiteral("Jour incorrect"));

    // Keys that the table lacks keep their English default, even when another
    // key with the same English default, in the same module, is translated.
    EXPECT_EQ(mDialogs::bSupprimerDg(), QStringLiteral("Delete"));
    // Its neighbours in mSaisie, HelpJour and HelpMois, are French above, so one module can show
    // both languages at once.
    EXPECT_EQ(mSaisie::HelpAnnee(), QStringLiteral("Click on the arrows or scroll up / down to increase or decrease."));
    EXPECT_EQ(Erreurs::erreur03(), QStringLiteral("Incorrect month"));
    // This default is a single space. A fallback that trimmed it, or took it for no text at all,
    // would fail here.
    EXPECT_EQ(mDialogs::efTraducteur(), QStringLiteral(" "));
}

// A language without a table is an ordinary case: installTranslations returns false and the texts
// stay English. The two keys are ones that the French test translates, so in the usual order,
// where that test runs first, they also show that its table was taken out again.
TEST_F(TranslatedTexts, LanguageWithoutTableKeepsEnglish)
{
    EXPECT_FALSE(Texts::installTranslations(QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany),
                                            QStringLiteral(":/test-strings")));
    EXPECT_EQ(mFenetre1::bSupprimer(), QStringLiteral("Delete"));
    EXPECT_EQ(mMenu::mEffacer(), QStringLiteral("Delete"));
}
