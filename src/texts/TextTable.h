#pragma once

// Generated table of the localisable texts: one function per key, named
// after the key, returning the text of the user's language or the English
// default. Do not edit by hand; the English defaults are exact, typos,
// trailing blanks, no-break spaces, bullets, TABs and CRs included.

#include <QString>

namespace Erreurs {
QString erreur01();
QString erreur02();
QString erreur03();
QString erreur04();
QString erreur05();
QString erreur06();
QString erreur07();
QString erreur08();
QString erreur10();
QString erreur11();
QString erreur13();
QString erreur14();
QString Erreur15();
QString Erreur16();
QString Erreur17();
QString Erreur18();
QString Erreur19();
QString Erreur20();
QString Erreur21();
QString Erreur22();
QString Erreur23();
QString Erreur24();
// %1: the user id of the process that holds the program's name.
QString ProgramOfOtherUser();
QString ProgramNotAnswering();
// %1: why the program's name could not be listened on, in the system's words.
QString ProgramCannotListen();
// The name's queue stays full and the system does not tell whose it is.
QString ProgramHolderUnknown();
// %1: the most documents a launch hands over; %2: the most bytes.
QString ProgramRequestTooLarge();
QString ProgramRequestNotTaken();
QString ProgramOfOtherVersion();
// Followed by a line that names the file.
QString PreferencesNotRead();
// Followed by a line that names the file and one that says why.
QString PreferencesNotWritten();
// %1: the bound of the preferences file ("8 MB").
QString PreferencesTooLarge();
// Followed by a line that names the file.
QString DocumentHeld();
QString SameNameOpen();
// After erreur11, before the line that names the file; the same for the Save texts below.
QString SaveTooLarge();
QString SaveTooManyOperations();
QString SaveAutomaticAmount();
QString SaveInitialBalance();
QString SaveBankBalance();
QString SaveNotTheFileRead();
QString SaveFileChanged();
QString SaveFileHeld();
// After Erreur16, before the line that names the file.
QString SaveAsOpenElsewhere();
// The same for another file of an open document's name: %1, that window's
// title; %2, the last folder of its file ("…/2024").
QString SaveAsSameName();
// After erreur11, before the line that names the file.
QString ExportNameEnding();
QString ExportOwnDocument();
// %1: how many files of the list are not named above this line.
QString UnopenedMore();
// In place of Erreur19 when nothing is at the path (a document, a file to
// import), before the line that names the file.
QString FileMissing();
// Instead of a path's reason, before the line that names the file: a name
// that is no UTF-8 text (its bytes are shown as U+FFFD).
QString NameNotText();
// After Erreur19, before the line that names the file: why the system did not
// let the file be read (ReadRefused: %1, the system's own words). A folder at
// the name is WriteFolderInPlace, a disk error WriteDiskError.
QString ReadNotAllowed();
QString ReadNotPlainFile();
QString ReadTooLarge();
QString ReadRefused();
// An import stopped by a line that holds no amount, below erreur10:
// ImportStoppedAt (%1: the line's number, counted from 1; %2: the file),
// then how many operations the lines before it added (ImportAddedMany: %1,
// two or more).
QString ImportStoppedAt();
QString ImportAddedNone();
QString ImportAddedOne();
QString ImportAddedMany();
// An import file refused whole: ImportRefused, then why on a line of its
// own (ImportTooLarge: %1, the bound in megabytes, "50 MB"; ImportTooManyLines:
// %1, the most lines, "1,000,000"), then the file.
QString ImportRefused();
QString ImportNameEnding();
QString ImportNotText();
QString ImportTooLarge();
QString ImportTooManyLines();
// After erreur11, before the line that names the file: what the system refused
// when a file was written (WriteRefused: %1, the system's own words).
QString WriteDiskFull();
QString WriteQuotaUsedUp();
QString WriteReadOnly();
QString WriteFolderRefused();
QString WriteFileRefused();
QString WriteDiskError();
QString WriteSizeLimit();
QString WriteFolderInPlace();
QString WriteRefused();
// After the reason of a write that failed in place, before the line that
// names the file: %1, the copy that holds what the file held before.
QString WriteKeptCopy();
// After erreur11 (or the preferences' alert), before the line that names the file.
QString WriteNoAccessList();
// After erreur11, before the line that names the file: the access list of the
// file replaced could not be read (the system gave no list, or refused it).
QString WriteAccessListUnread();
// After erreur11, before the line that names the file: a file that may be
// written but not read, which a write in place would leave without a copy.
QString WriteFileUnread();
// After erreur11, before the line that names the file: %1, the user's state
// folder, where a file written in place keeps its previous content; the
// folder's own refusal follows.
QString WriteStateFolder();
// The same where the state folder has no path at all.
QString WriteNoStateFolder();
} // namespace Erreurs

namespace mFenetre1 {
QString soldebanque();
QString SoldeInit();
QString efListeOperations();
QString bSaisie();
QString bModifNom();
QString bSupprimer();
QString bPointage();
QString efentete();
QString helpSoldeBanque();
QString helpBSaisie();
QString helpbModif();
QString helpbSupprimer();
QString helpbPointage();
QString HelpSoldeInit();
QString bPrint();
QString bPrintSelection();
QString HelpbPrint();
QString bDePointage();
QString Budget();
QString efentetebudget();
QString Tabcategorie();
QString TabType();
QString TabDescription();
QString efEnteteStat();
QString efEnteteStatType();
QString efEnteteStatDescription();
QString HelpTableauStatistiques();
QString objectif();
QString BilanMensuel();
QString MoyenneProgressive();
QString bTotalMensuel();
QString Titleapropos();
} // namespace mFenetre1

namespace routines {
QString PageN();
QString SansTitre();
QString kLettresMois();
QString bOK();
QString SYMBOLEMONAIE();
QString Categorie00();
QString Categorie01();
QString Categorie02();
QString Categorie03();
QString Categorie04();
QString Categorie05();
QString Categorie06();
QString Categorie07();
QString Categorie08();
QString Categorie09();
QString Categorie10();
QString Libelle00();
QString Libelle01();
QString Libelle02();
QString Libelle03();
QString Libelle04();
QString Libelle05();
QString Libelle06();
QString Libelle07();
QString Libelle08();
QString nature00();
QString nature01();
QString nature02();
QString nature03();
QString nature04();
} // namespace routines

namespace mSaisie {
QString efJour();
QString efMois();
QString efAnnee();
QString efNcheque();
QString efDebit();
QString efCredit();
QString bEcritureOpeAuto();
QString HelpAnnee();
QString HelpMenuType();
QString helpMenuLibelle();
QString helpFieldCheque();
QString HelpFieldLibelle();
QString helpMenuCategorie();
QString helpFieldDebit();
QString helpFieldCredit();
QString HelpOpMens();
QString TitreWAutoMois();
QString TitreWAutoAnnee();
QString TitreSaisieOpMensuelles();
QString TitreSaisieOpAnnuelles();
QString emettreson();
QString HelpcbBeep();
QString efPointage();
QString efM1();
QString TitreSaisieOp();
QString Aujourdhui();
QString HelpJour();
QString HelpMois();
QString HelpTexteTropLong();
} // namespace mSaisie

namespace mDialogs {
QString efEnregistrerModif();
QString bEnregistrer();
QString bNePasEnregistrer();
QString bAnnuler();
QString efVoulezVousSupprimer();
QString bSupprimerDg();
QString EcrireAutos();
QString efRechercher();
QString TitreStatistiques();
QString efDebut();
QString efFin();
QString AutresCodes();
QString Total();
// %1: how many slices a pie chart's legend has no room to name.
QString LegendMore();
QString TitreDetailStat();
QString efenteteDetailStat();
QString bValidationModif();
QString efTotal12mois();
QString efenteteOpAutoMois();
QString efenteteOpAutoAnnuelles();
QString efenteteOpAutoAnRecap();
QString efProposDesc();
QString efEcritiMac();
QString efAuteur();
QString efTraducteur();
QString efPreferences();
QString efNatures();
QString efCategories();
QString efLibelles();
QString efDivers();
QString efSonorisation();
QString bCreer();
QString helpBcreerNature();
QString HelpBCreerCat();
QString helpBcreerLibelle();
QString helpBvalidation();
QString helpbsupprimerPrefs();
QString bAjoutNatureCheque();
QString helpBAjoutChequeNature();
QString efEnteteLibellesPrefs();
QString efCouleurLignesCredits();
QString ChoisirCouleurCredit();
QString efCouleurLignesDebits();
QString ChoisirCouleurDebit();
QString efCouleurSoldeNegatif();
QString ChoisirCouleurSoldeNegatif();
QString efCouleurSoldePositif();
QString ChoisirCouleurSoldePositif();
QString efCouleurLignesPaires();
QString ChoisirCouleurPaires();
QString efCouleurLignesPointees();
QString ChoisirCouleurPointees();
QString HelpSelectCouleur();
QString CbPrintColor();
QString helpNoPrintColorLines();
QString CbLignesHoriNom();
QString helpLignesHorizontales();
QString CbLignesVertiNom();
QString helpLignesVerticales();
QString CbRepDateJour();
QString helpCbRepereDateJour();
QString cbProposeDateJour();
QString helpProposerDateJour();
QString cbSauvegardeAuto();
QString helpSauvegardeAuto();
QString gbPositionListe();
QString rbDebutListeNom();
QString HelpDebutListe();
QString rbNonPointeeNom();
QString HelpNonPointee();
QString rbFinListeNom();
QString HelpFinListe();
QString rbDateJourNom();
QString HelpDateJour();
QString efValidSaisie();
QString efOpenSaisie();
QString efModifOpe();
QString efSupOpe();
QString efAlerte();
QString efMusiqueIntroNom();
QString bChoisir();
QString efTitreSelectSon();
QString bTryAgain();
QString bQuitWithoutSettings();
// Followed by a line that names the file.
QString ReplaceExisting();
QString bReplace();
// Followed by a line that names the file.
QString ReplaceWithExport();
} // namespace mDialogs

namespace mMenu {
QString mFichier();
QString mOuvrir();
QString mImporter();
QString mExporter();
QString mSauvegarder();
QString mSauvegarderSous();
QString mImprimer();
QString mQuitter();
QString mApropos();
QString mEdition();
QString mAnnuler();
QString mCouper();
QString mCopier();
QString mColler();
QString mEffacer();
QString mCalcul();
QString mSoldeBanque();
QString mSoldeProgressif();
QString mStatistiques();
QString mOptions();
QString mOperationsAutoMensuelles();
QString mOperationsAutoAnnuelles();
QString mPreferences();
QString mNouveau();
QString mImprimerSelect();
QString mFermer();
QString mFormatImpression();
QString mModifier();
QString mExporterSelect();
QString mBudget();
} // namespace mMenu
