// Generated: see TextTable.h.

#include "texts/TextTable.h"

#include "texts/Texts.h"

namespace Texts {

// Gives the texts as entries of context, key and source text. The context is the scope of the
// accessor below that hands out the text, and the key is that accessor's name. The pair tells
// entries apart where the source text cannot: "Delete" stands under mFenetre1/bSupprimer,
// mDialogs/bSupprimerDg and mMenu/mEffacer.
const std::vector<Entry> &all()
{
    // Built on the first call and kept until the program ends; threads that make the first call
    // together still build it once. Each entry has one accessor below, which writes the same
    // source text a second time, so a text has to be changed in both places or the two no longer
    // agree.
    static const std::vector<Entry> entries = {
        {"Erreurs", "erreur01", "The start and end dates are illogical"},
        {"Erreurs", "erreur02", "Incorrect day"},
        {"Erreurs", "erreur03", "Incorrect month"},
        {"Erreurs", "erreur04", "Incorrect year"},
        {"Erreurs", "erreur05", "No selected nature"},
        {"Erreurs", "erreur06", "The wording is empty"},
        {"Erreurs", "erreur07", "Select one category"},
        {"Erreurs", "erreur08", "Debit and credit are empty"},
        {"Erreurs", "erreur10", "Incorrect numeric value."},
        {"Erreurs", "erreur11", "The file registration hasn't realized."},
        {"Erreurs", "erreur13", "This line cannot be deleted, because it is imperative for a good functioning of Tallivor."},
        {"Erreurs", "erreur14", "This line cannot be modified, because it is imperative for a good functioning of Tallivor."},
        {"Erreurs", "Erreur15", "The details of this line is not available"},
        {"Erreurs", "Erreur16", "File already open"},
        {"Erreurs", "Erreur17", "Error not anticiped by the programer."},
        {"Erreurs", "Erreur18", "The version of Tallivor in your possession is too old to read this account file."},
        {"Erreurs", "Erreur19", "This file cannot be read."},
        {"Erreurs", "Erreur20", "This account file is incomplete or damaged. It has been opened without its file, which is left untouched."},
        {"Erreurs", "Erreur21", "The month of the last automatic operations is not valid: no automatic operation has been written."},
        {"Erreurs", "Erreur22", "Tallivor cannot keep that many operations in one account: nothing was added."},
        {"Erreurs", "Erreur23", "Some texts were longer than Tallivor keeps and were shortened."},
        {"Erreurs", "Erreur24", "Tallivor cannot keep more entries in this list."},
        {"Erreurs", "ProgramOfOtherUser", "Another user of this computer (user id %1) holds the name by which Tallivor knows that it runs, so nothing was opened here."},
        {"Erreurs", "ProgramNotAnswering", "Tallivor already runs but does not answer, so nothing was opened here."},
        {"Erreurs", "ProgramCannotListen", "Tallivor cannot make sure that it runs only once (%1), so nothing was opened here."},
        {"Erreurs", "ProgramHolderUnknown", "Tallivor cannot tell who holds the name by which it knows that it runs, and that name takes no connection, so nothing was opened here."},
        {"Erreurs", "ProgramRequestTooLarge", "Tallivor already runs, and takes at most %1 documents (%2 bytes) from one launch: this launch names more, so nothing was opened here. Open them in smaller groups."},
        {"Erreurs", "ProgramRequestNotTaken", "The running Tallivor does not take the documents of this launch (it may be another version of Tallivor), so nothing was opened here."},
        {"Erreurs", "ProgramOfOtherVersion", "Another version of Tallivor runs and does not answer this one. Quit it first: nothing was opened here."},
        {"Erreurs", "PreferencesNotRead", "The preferences file cannot be read. It is left as it is: Tallivor uses its default settings, and this run's settings will not be written."},
        {"Erreurs", "PreferencesNotWritten", "Tallivor could not write its settings into the preferences file below, which is left as it was. You can try again (for instance once there is room on the disk), or quit without saving this run's settings."},
        {"Erreurs", "PreferencesTooLarge", "The preferences cannot take this: their file would be larger than %1. Nothing was changed."},
        {"Erreurs", "DocumentHeld", "This document is open in another window or in another Tallivor. Open it again once that one has closed it."},
        {"Erreurs", "SameNameOpen", "A window shows another document named %1, from %2. Close it to open this one."},
        {"Erreurs", "SaveTooLarge", "The account is larger than a document can hold."},
        {"Erreurs", "SaveTooManyOperations", "The account has more operations than a document can hold."},
        {"Erreurs", "SaveAutomaticAmount", "An amount of the automatic operations is larger than a document can hold."},
        {"Erreurs", "SaveInitialBalance", "The initial balance is larger than a document can hold."},
        {"Erreurs", "SaveBankBalance", "The bank balance is larger than a document can hold."},
        {"Erreurs", "SaveNotTheFileRead", "This name now leads to another file than the one this window read, which is left as it is. Save As keeps the changes."},
        {"Erreurs", "SaveFileChanged", "Another program has changed this file since this window read it: it is left as it is. Save As keeps the changes."},
        {"Erreurs", "SaveFileHeld", "This file is open in another window or in another Tallivor: it is left as it is."},
        {"Erreurs", "SaveAsOpenElsewhere", "Another window shows this document: nothing was saved. Choose another name, or close that window first."},
        {"Erreurs", "SaveAsSameName", "A window shows another document named %1, from %2. Close it, or choose another name."},
        {"Erreurs", "ExportNameEnding", "An export's name ends in .txt, .csv or .tvr."},
        {"Erreurs", "ExportOwnDocument", "This is this window's own document: choose another name."},
        {"Erreurs", "UnopenedMore", "And %1 more that cannot be opened."},
        {"Erreurs", "FileMissing", "This file does not exist."},
        {"Erreurs", "NameNotText", "This file's name, or its folder's, holds bytes that are not UTF-8 text, which Tallivor cannot keep. Rename it, or choose another name."},
        {"Erreurs", "ReadNotAllowed", "Tallivor may not read this file."},
        {"Erreurs", "ReadNotPlainFile", "This is not a plain file: a device, a pipe or a socket."},
        {"Erreurs", "ReadTooLarge", "The file is larger than an account document can be."},
        {"Erreurs", "ReadRefused", "The system refused the read: %1."},
        {"Erreurs", "ImportStoppedAt", "Line %1 of %2"},
        {"Erreurs", "ImportAddedNone", "The import stopped there: no operation was added."},
        {"Erreurs", "ImportAddedOne", "The import stopped there, after adding 1 operation."},
        {"Erreurs", "ImportAddedMany", "The import stopped there, after adding %1 operations."},
        {"Erreurs", "ImportRefused", "This file cannot be imported."},
        {"Erreurs", "ImportNameEnding", "An import's name ends in .txt or .csv."},
        {"Erreurs", "ImportNotText", "It is not text: it holds NUL bytes, as pictures and programs do."},
        {"Erreurs", "ImportTooLarge", "It is larger than %1, more than any list of operations."},
        {"Erreurs", "ImportTooManyLines", "It has more than %1 lines, more than any list of operations."},
        {"Erreurs", "WriteDiskFull", "The disk is full."},
        {"Erreurs", "WriteQuotaUsedUp", "Your disk quota is used up."},
        {"Erreurs", "WriteReadOnly", "The disk or the folder is read-only."},
        {"Erreurs", "WriteFolderRefused", "Tallivor may not write in this folder."},
        {"Erreurs", "WriteFileRefused", "Tallivor may not write over this file."},
        {"Erreurs", "WriteDiskError", "The disk reported an error."},
        {"Erreurs", "WriteSizeLimit", "The file would pass the size limit set for Tallivor."},
        {"Erreurs", "WriteFolderInPlace", "A folder has this file's name."},
        {"Erreurs", "WriteRefused", "The system refused the write: %1."},
        {"Erreurs", "WriteKeptCopy", "The file's previous content is kept in %1."},
        {"Erreurs", "WriteNoAccessList", "The file system takes no access list (ACL), which this copy needs to stay open to exactly the users of its original."},
        {"Erreurs", "WriteAccessListUnread", "Tallivor cannot read this file's access list (ACL), which the file must keep when it is saved."},
        {"Erreurs", "WriteFileUnread", "Tallivor may not read this file, so it cannot keep a copy of what the file holds before writing over it."},
        {"Erreurs", "WriteStateFolder", "Tallivor could not keep this file's previous content in its state folder, %1."},
        {"Erreurs", "WriteNoStateFolder", "Tallivor has no state folder in which to keep this file's previous content: neither HOME nor XDG_STATE_HOME (as a full path) is set."},
        {"mFenetre1", "soldebanque", "Bank balance"},
        {"mFenetre1", "SoldeInit", "Init. balance"},
        {"mFenetre1", "efListeOperations", "Operations list"},
        {"mFenetre1", "bSaisie", "Add"},
        {"mFenetre1", "bModifNom", "Modif."},
        {"mFenetre1", "bSupprimer", "Delete"},
        {"mFenetre1", "bPointage", "Pointing"},
        {"mFenetre1", "efentete", "P\tDate\ttype\tDescription\tCategory\tDebit\tCredit\tProgressive Balance"},
        {"mFenetre1", "helpSoldeBanque", "Tallivor comput the balance by added only the pointed operations. That you let to compare this amount with your bank balance. If you observe a gap, it's on erreur somewhere, it's your challenge to find her."},
        {"mFenetre1", "helpBSaisie", "Added a window to enter new operations."},
        {"mFenetre1", "helpbModif", "Let edition of selected operation"},
        {"mFenetre1", "helpbSupprimer", "Let to delete a selected operation(s)."},
        {"mFenetre1", "helpbPointage", "Point the operation by adding a cross in start of the line. The bank balance is calculate by adding only the pointed operations. That let to compare the amount calculate by your bank and the amount calculate by Tallivor."},
        {"mFenetre1", "HelpSoldeInit", "Balance before you enter a first operation. To edit just double click"},
        {"mFenetre1", "bPrint", "Print"},
        {"mFenetre1", "bPrintSelection", "Print the selection"},
        {"mFenetre1", "HelpbPrint", "Print the entirely file or some selected lines"},
        {"mFenetre1", "bDePointage", "Del. Pointing"},
        {"mFenetre1", "Budget", "Budget"},
        {"mFenetre1", "efentetebudget", "Category\tMontly\tYearly"},
        {"mFenetre1", "Tabcategorie", "Category"},
        {"mFenetre1", "TabType", "Type"},
        {"mFenetre1", "TabDescription", "Description"},
        {"mFenetre1", "efEnteteStat", "Category\tReal Debit\tReal Credit\tBudgeted Debit\tBudgeted Credit"},
        {"mFenetre1", "efEnteteStatType", "Type\tNumber\tDebit\tCredit"},
        {"mFenetre1", "efEnteteStatDescription", "Description\tNumber\tDebit\tCredit"},
        {"mFenetre1", "HelpTableauStatistiques", "Find"},
        {"mFenetre1", "objectif", "Objective"},
        {"mFenetre1", "BilanMensuel", "Monthly balance (Debit-Credit)"},
        {"mFenetre1", "MoyenneProgressive", "Progressive average"},
        {"mFenetre1", "bTotalMensuel", "Monthly total : "},
        {"mFenetre1", "Titleapropos", "About Tallivor"},
        {"routines", "PageN", "Page "},
        {"routines", "SansTitre", "Untitled"},
        {"routines", "kLettresMois", "JFMAMJJASOND"},
        {"routines", "bOK", "OK"},
        {"routines", "SYMBOLEMONAIE", "$"},
        {"routines", "Categorie00", "Ordinary spent"},
        {"routines", "Categorie01", "Cash"},
        {"routines", "Categorie02", "Car"},
        {"routines", "Categorie03", "Microcomputing"},
        {"routines", "Categorie04", "House"},
        {"routines", "Categorie05", "Bank transfer"},
        {"routines", "Categorie06", "Extra Spent"},
        {"routines", "Categorie07", "Refund operation"},
        {"routines", "Categorie08", "Profes. operation"},
        {"routines", "Categorie09", "Holidays"},
        {"routines", "Categorie10", "Taxes"},
        {"routines", "Libelle00", "Supermarket\tOrdinary spent\tCard\t \t "},
        {"routines", "Libelle01", "Personnel cash\tCash\tCard\t60\t "},
        {"routines", "Libelle02", "Restaurant\tExtra spent\tCard\t \t "},
        {"routines", "Libelle03", "Telephone\tOrdinary spent\tTransfert\t \t "},
        {"routines", "Libelle04", "Gasoline\tCAR\tCard\t \t "},
        {"routines", "Libelle05", "Health Insurance\tRefund operation\tTransfert\t \t "},
        {"routines", "Libelle06", "Complementary\tRefund operation\tTransfert\t \t "},
        {"routines", "Libelle07", "Current Count\tBank transfer\tTransfer\t \t "},
        {"routines", "Libelle08", "Depot count\tBank transfer\tTransfer\t \t "},
        {"routines", "nature00", "Cheque"},
        {"routines", "nature01", "Depot Count"},
        {"routines", "nature02", "Transfer"},
        {"routines", "nature03", "Card"},
        {"routines", "nature04", "Auto Transf."},
        {"mSaisie", "efJour", "Day"},
        {"mSaisie", "efMois", "Month"},
        {"mSaisie", "efAnnee", "Year"},
        {"mSaisie", "efNcheque", "Bank Check"},
        {"mSaisie", "efDebit", "Debit"},
        {"mSaisie", "efCredit", "Credit"},
        {"mSaisie", "bEcritureOpeAuto", "Writing monthly auto operations"},
        {"mSaisie", "HelpAnnee", "Click on the arrows or scroll up / down to increase or decrease."},
        {"mSaisie", "HelpMenuType", "Select the item that you want. If You want to add,  del or modify some items, choose \"Preferences\" in menu application."},
        {"mSaisie", "helpMenuLibelle", "Select the item that you want or enter directly in top field. If You want to add, del or modify some items, choose \"Preferences\" in menu application."},
        {"mSaisie", "helpFieldCheque", "Number of next bank check"},
        {"mSaisie", "HelpFieldLibelle", "Enter your comment or select the item that you want in menu below."},
        {"mSaisie", "helpMenuCategorie", "Select the item that you want. If You want to add,  del or modify some items, choose \"Preferences\" in menu application."},
        {"mSaisie", "helpFieldDebit", "Enter here the debit value."},
        {"mSaisie", "helpFieldCredit", "Enter here the credit value."},
        {"mSaisie", "HelpOpMens", "The monthly and annual automatic operations will add. Only operation correspondent with select month will write. \rTo edit automatic operations, see the item \"Auto. Monthly/Annual Operations\" in menu \"Options\". It is possible to activate the button by maintaining the key \"Option\" or \"Alt\" inserted."},
        {"mSaisie", "TitreWAutoMois", "Montly automatic operations"},
        {"mSaisie", "TitreWAutoAnnee", "Yearly automatic operations"},
        {"mSaisie", "TitreSaisieOpMensuelles", "Seizure / Modif montly automatic operations"},
        {"mSaisie", "TitreSaisieOpAnnuelles", "Seizure / modif. Yearly automatic operation"},
        {"mSaisie", "emettreson", "Play a beep when is writing."},
        {"mSaisie", "HelpcbBeep", "You will warn by a beep when this operation will write."},
        {"mSaisie", "efPointage", "Pointing"},
        {"mSaisie", "efM1", "J"},
        {"mSaisie", "TitreSaisieOp", "Seizure / Modification"},
        {"mSaisie", "Aujourdhui", "Today"},
        {"mSaisie", "HelpJour", "Click on the arrows or scroll up / down to increase or decrease."},
        {"mSaisie", "HelpMois", "Click on the arrows or scroll up / down to increase or decrease."},
        {"mSaisie", "HelpTexteTropLong", "This text is longer than Tallivor lets you edit: only its beginning is shown, and it is kept as it is."},
        {"mDialogs", "efEnregistrerModif", "Record modifications before closing ?"},
        {"mDialogs", "bEnregistrer", "Record"},
        {"mDialogs", "bNePasEnregistrer", "Don't record"},
        {"mDialogs", "bAnnuler", "Cancel"},
        {"mDialogs", "efVoulezVousSupprimer", "Do you want to delete operation(s) ?"},
        {"mDialogs", "bSupprimerDg", "Delete"},
        {"mDialogs", "EcrireAutos", "Would you want to write auto operations to ?"},
        {"mDialogs", "efRechercher", "Search"},
        {"mDialogs", "TitreStatistiques", "Statistics"},
        {"mDialogs", "efDebut", "Beginning"},
        {"mDialogs", "efFin", "End"},
        {"mDialogs", "AutresCodes", "\342\200\242 Another Codes ---------------------------------------------------------"},
        {"mDialogs", "Total", "\342\200\242\342\200\242Total . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ."},
        {"mDialogs", "LegendMore", "and %1 more"},
        {"mDialogs", "TitreDetailStat", "Statistics detail"},
        {"mDialogs", "efenteteDetailStat", "P\tDate\tType\tDescription\tDebit\tCredit\tAccumulation"},
        {"mDialogs", "bValidationModif", "Validate modif."},
        {"mDialogs", "efTotal12mois", "Total over the last 12 months"},
        {"mDialogs", "efenteteOpAutoMois", " \tDate\tType\tDescription\tCategory \tDebit\tCredit\tBalance"},
        {"mDialogs", "efenteteOpAutoAnnuelles", " \tDate\tType\tDescription\t Category\tDebit\tCredit\tAnnual Total"},
        {"mDialogs", "efenteteOpAutoAnRecap", " \tJan\tFeb\tMar\tApr\tMay\tJun\tJui\tAug\tSep\tOct\tNov\tDec\tTotal"},
        {"mDialogs", "efProposDesc", "Software to manage your banking account."},
        {"mDialogs", "efEcritiMac", "Written in C++ with Qt, on a Linux computer."},
        {"mDialogs", "efAuteur", "Author"},
        {"mDialogs", "efTraducteur", " "},
        {"mDialogs", "efPreferences", "Preferences"},
        {"mDialogs", "efNatures", "Type"},
        {"mDialogs", "efCategories", "Category"},
        {"mDialogs", "efLibelles", "Description"},
        {"mDialogs", "efDivers", "Miscellaneous"},
        {"mDialogs", "efSonorisation", "Sounding"},
        {"mDialogs", "bCreer", "Create"},
        {"mDialogs", "helpBcreerNature", "Enter a new type of expense, and click here."},
        {"mDialogs", "HelpBCreerCat", "Enter a new type of category, and click here."},
        {"mDialogs", "helpBcreerLibelle", "Enter a new description and validate by click here."},
        {"mDialogs", "helpBvalidation", "Validate the modification of selected line."},
        {"mDialogs", "helpbsupprimerPrefs", "Let to delete the selected line."},
        {"mDialogs", "bAjoutNatureCheque", "Add type \302\253\302\240Cheque\302\240\302\273"},
        {"mDialogs", "helpBAjoutChequeNature", "Adds the \"Check\" expense nature, with serial number management."},
        {"mDialogs", "efEnteteLibellesPrefs", "Description\tCategory\tType\tDebit\tCredit\t\t"},
        {"mDialogs", "efCouleurLignesCredits", "Color of credit lines"},
        {"mDialogs", "ChoisirCouleurCredit", "Choose the color of credit lines"},
        {"mDialogs", "efCouleurLignesDebits", "Color of debit lines"},
        {"mDialogs", "ChoisirCouleurDebit", "Choose the color of debit lines"},
        {"mDialogs", "efCouleurSoldeNegatif", "negative balance color"},
        {"mDialogs", "ChoisirCouleurSoldeNegatif", "Choose the color of negative balances"},
        {"mDialogs", "efCouleurSoldePositif", "Positive balance color"},
        {"mDialogs", "ChoisirCouleurSoldePositif", "Choose the color of positive or null balances"},
        {"mDialogs", "efCouleurLignesPaires", "Color of lines paire"},
        {"mDialogs", "ChoisirCouleurPaires", "Choose the color of paire lines"},
        {"mDialogs", "efCouleurLignesPointees", "Color of lines pointed"},
        {"mDialogs", "ChoisirCouleurPointees", "Choose the color of pointed lines"},
        {"mDialogs", "HelpSelectCouleur", "Click to open the color dialog."},
        {"mDialogs", "CbPrintColor", "Don't print the background colors"},
        {"mDialogs", "helpNoPrintColorLines", "The color attributed to lines will not print"},
        {"mDialogs", "CbLignesHoriNom", "Adds horizontal lines to separate operations."},
        {"mDialogs", "helpLignesHorizontales", "Operations are separate by lines."},
        {"mDialogs", "CbLignesVertiNom", "Adds vertical lines to separate columns."},
        {"mDialogs", "helpLignesVerticales", "Columns are separate by lines."},
        {"mDialogs", "CbRepDateJour", "Displays a mark on the line corresponding to today's date."},
        {"mDialogs", "helpCbRepereDateJour", "Allows you to visually locate the line closest to the current date in the list of operations."},
        {"mDialogs", "cbProposeDateJour", "Put the daytime date when the data entry window open."},
        {"mDialogs", "helpProposerDateJour", "At the open window of enter.\rIf deactivate, the date will be the last use.\rIf activate, the date will be today's date."},
        {"mDialogs", "cbSauvegardeAuto", "Automatic save every 30 seconds."},
        {"mDialogs", "helpSauvegardeAuto", "Save automatiquely in file."},
        {"mDialogs", "gbPositionListe", "Position of operations list when the window open."},
        {"mDialogs", "rbDebutListeNom", "Start of list"},
        {"mDialogs", "HelpDebutListe", "When you open account, Tallivor posting the first operation on a list."},
        {"mDialogs", "rbNonPointeeNom", "First operation not pointing"},
        {"mDialogs", "HelpNonPointee", "When you open account, Tallivor posting the first operation not pointing."},
        {"mDialogs", "rbFinListeNom", "End of list"},
        {"mDialogs", "HelpFinListe", "When you open account, Tallivor posting the end of operations list."},
        {"mDialogs", "rbDateJourNom", "Current date"},
        {"mDialogs", "HelpDateJour", "When you open account, the list of the operations will be positioned at the current date."},
        {"mDialogs", "efValidSaisie", "Validation of data entry"},
        {"mDialogs", "efOpenSaisie", "Open data entry window"},
        {"mDialogs", "efModifOpe", "Modification of operation"},
        {"mDialogs", "efSupOpe", "Delete of operation"},
        {"mDialogs", "efAlerte", "Error and alert"},
        {"mDialogs", "efMusiqueIntroNom", "Played when you open Tallivor"},
        {"mDialogs", "bChoisir", "Select"},
        {"mDialogs", "efTitreSelectSon", "Select the .mp3 file to play"},
        {"mDialogs", "bTryAgain", "Try Again"},
        {"mDialogs", "bQuitWithoutSettings", "Quit Without Saving Settings"},
        {"mDialogs", "ReplaceExisting", "This file already exists. Do you want to replace it with this account?"},
        {"mDialogs", "bReplace", "Replace"},
        {"mDialogs", "ReplaceWithExport", "This file already exists. Do you want to replace it with the exported operations?"},
        {"mMenu", "mFichier", "File"},
        {"mMenu", "mOuvrir", "Open..."},
        {"mMenu", "mImporter", "Import..."},
        {"mMenu", "mExporter", "Export..."},
        {"mMenu", "mSauvegarder", "Save"},
        {"mMenu", "mSauvegarderSous", "Save As..."},
        {"mMenu", "mImprimer", "Print..."},
        {"mMenu", "mQuitter", "Quit"},
        {"mMenu", "mApropos", "About Tallivor..."},
        {"mMenu", "mEdition", "Edit"},
        {"mMenu", "mAnnuler", "Undo"},
        {"mMenu", "mCouper", "Cut"},
        {"mMenu", "mCopier", "Copie"},
        {"mMenu", "mColler", "Paste"},
        {"mMenu", "mEffacer", "Delete"},
        {"mMenu", "mCalcul", "Calculation"},
        {"mMenu", "mSoldeBanque", "Bank balance"},
        {"mMenu", "mSoldeProgressif", "Progressive balance"},
        {"mMenu", "mStatistiques", "Statistics"},
        {"mMenu", "mOptions", "Options"},
        {"mMenu", "mOperationsAutoMensuelles", "Monthly Auto Operations"},
        {"mMenu", "mOperationsAutoAnnuelles", "Annual Auto Operations"},
        {"mMenu", "mPreferences", "Preferences..."},
        {"mMenu", "mNouveau", "New"},
        {"mMenu", "mImprimerSelect", "Print the selection..."},
        {"mMenu", "mFermer", "Close"},
        {"mMenu", "mFormatImpression", "Print setup..."},
        {"mMenu", "mModifier", "Modify"},
        {"mMenu", "mExporterSelect", "Export the selection..."},
        {"mMenu", "mBudget", "Budget"},
    };
    // Returning a reference is sound because the vector is static. It is also const, so it never
    // grows and its elements never move: a pointer to an entry stays good until the program's
    // statics are destroyed.
    return entries;
}

} // namespace Texts

// The accessors are built alike: context, source text, key. An entry of the table has the key
// before the text instead. As the arguments are string literals, swapping the last two here would
// still compile and would only show at run time, so keep the order when adding one.
QString Erreurs::erreur01() { return Texts::lookup("Erreurs", "The start and end dates are illogical", "erreur01"); }
// Nothing is cached on this side: each call goes through lookup again and gives the caller a
// QString of its own. For this one the arguments are the context Erreurs, the text "Incorrect day"
// and the key erreur02.
QString Erreurs::erreur02() { return Texts::lookup("Erreurs", "Incorrect day", "erreur02"); }
// The name before the :: and the first argument must stay the same word, as must the method's name
// and the last argument. The compiler checks neither, since it sees only literals there.
QString Erreurs::erreur03() { return Texts::lookup("Erreurs", "Incorrect month", "erreur03"); }
QString Erreurs::erreur04() { return Texts::lookup("Erreurs", "Incorrect year", "erreur04"); }
QString Erreurs::erreur05() { return Texts::lookup("Erreurs", "No selected nature", "erreur05"); }
QString Erreurs::erreur06() { return Texts::lookup("Erreurs", "The wording is empty", "erreur06"); }
QString Erreurs::erreur07() { return Texts::lookup("Erreurs", "Select one category", "erreur07"); }
QString Erreurs::erreur08() { return Texts::lookup("Erreurs", "Debit and credit are empty", "erreur08"); }
// The numbers have gaps: there is no erreur09 before this one and no erreur12 after erreur11. So a
// number is no index into the table: erreur10 is the ninth entry, at index 8.
QString Erreurs::erreur10() { return Texts::lookup("Erreurs", "Incorrect numeric value.", "erreur10"); }
QString Erreurs::erreur11() { return Texts::lookup("Erreurs", "The file registration hasn't realized.", "erreur11"); }
QString Erreurs::erreur13() { return Texts::lookup("Erreurs", "This line cannot be deleted, because it is imperative for a good functioning of Tallivor.", "erreur13"); }
// Differs from erreur13 by a single word, "modified" for "deleted". They are two whole sentences
// rather than one with a marker, so each can be worded by itself.
QString Erreurs::erreur14() { return Texts::lookup("Erreurs", "This line cannot be modified, because it is imperative for a good functioning of Tallivor.", "erreur14"); }
// From here on the numbered names begin with a capital E. C++ names and plain string comparison
// both heed letter case, so the key has to be "Erreur15", spelled as in the table, and not
// "erreur15".
QString Erreurs::Erreur15() { return Texts::lookup("Erreurs", "The details of this line is not available", "Erreur15"); }
// Says only that the file is open, not where. DocumentHeld, SameNameOpen and SaveAsOpenElsewhere
// are the texts that tell the user which window or program is in the way.
QString Erreurs::Erreur16() { return Texts::lookup("Erreurs", "File already open", "Erreur16"); }
QString Erreurs::Erreur17() { return Texts::lookup("Erreurs", "Error not anticiped by the programer.", "Erreur17"); }
// Fits one case only, a file written in a newer form than this program knows. For a damaged file
// it would send the user looking for an update that does not help; Erreur20 is the text for that.
QString Erreurs::Erreur18() { return Texts::lookup("Erreurs", "The version of Tallivor in your possession is too old to read this account file.", "Erreur18"); }
// Gives no reason. ReadNotAllowed, ReadNotPlainFile, ReadTooLarge and ReadRefused are full
// sentences that each give one, so either can stand next to this text without a change to it.
QString Erreurs::Erreur19() { return Texts::lookup("Erreurs", "This file cannot be read.", "Erreur19"); }
// Makes a promise: the account is shown without its file, and the file stays untouched. That is
// true only while the window holds no path to the damaged file, since a later plain save to it
// would replace what could still be recovered.
QString Erreurs::Erreur20() { return Texts::lookup("Erreurs", "This account file is incomplete or damaged. It has been opened without its file, which is left untouched.", "Erreur20"); }
// States that no automatic operation has been written, so it is true only when the month is
// checked before the first one is added.
QString Erreurs::Erreur21() { return Texts::lookup("Erreurs", "The month of the last automatic operations is not valid: no automatic operation has been written.", "Erreur21"); }
// "Nothing was added" makes this a text for a batch refused whole. The count therefore has to be
// checked against the limit before the first operation goes in; the limit for additions is
// Limits::kMaximumOperations, 2,990,000.
QString Erreurs::Erreur22() { return Texts::lookup("Erreurs", "Tallivor cannot keep that many operations in one account: nothing was added.", "Erreur22"); }
// Goes with what Limits::cut reports. A text of 5,000 units that comes in keeps its first 4,096,
// or 4,095 when a surrogate pair lies across that point, and the true it returns is the only trace
// of the loss.
QString Erreurs::Erreur23() { return Texts::lookup("Erreurs", "Some texts were longer than Tallivor keeps and were shortened.", "Erreur23"); }
QString Erreurs::Erreur24() { return Texts::lookup("Erreurs", "Tallivor cannot keep more entries in this list.", "Erreur24"); }
// %1 takes the other user's id. QString::arg fills the lowest-numbered marker it finds; in a text
// that had lost its %1 it would change nothing, log a warning, and the id would not be shown.
QString Erreurs::ProgramOfOtherUser() { return Texts::lookup("Erreurs", "Another user of this computer (user id %1) holds the name by which Tallivor knows that it runs, so nothing was opened here.", "ProgramOfOtherUser"); }
// Here a program holds the name but stays silent, so its version and its user are not stated.
// ProgramOfOtherVersion and ProgramOfOtherUser are the texts for when those are known.
QString Erreurs::ProgramNotAnswering() { return Texts::lookup("Erreurs", "Tallivor already runs but does not answer, so nothing was opened here.", "ProgramNotAnswering"); }
// %1 stands in brackets in mid-sentence, so what goes in should be a short reason without a full
// stop of its own, or the result reads ".)," in the middle of the message.
QString Erreurs::ProgramCannotListen() { return Texts::lookup("Erreurs", "Tallivor cannot make sure that it runs only once (%1), so nothing was opened here.", "ProgramCannotListen"); }
// The holder cannot be told here, so unlike ProgramOfOtherUser this text has no marker for an id,
// and calling arg on it would do nothing but log a warning.
QString Erreurs::ProgramHolderUnknown() { return Texts::lookup("Erreurs", "Tallivor cannot tell who holds the name by which it knows that it runs, and that name takes no connection, so nothing was opened here.", "ProgramHolderUnknown"); }
// %1 is a count of documents and %2 a count of bytes. With 100 and 65536, arg(100).arg(65536)
// gives "at most 100 documents (65536 bytes)". Filling them one after the other works because a
// number never holds a % sign; for names see SameNameOpen.
QString Erreurs::ProgramRequestTooLarge() { return Texts::lookup("Erreurs", "Tallivor already runs, and takes at most %1 documents (%2 bytes) from one launch: this launch names more, so nothing was opened here. Open them in smaller groups.", "ProgramRequestTooLarge"); }
// Covers a running program that does not take the request, where ProgramNotAnswering covers one
// that is silent. The version is offered only as a possible cause, so the text stays true when the
// cause is another.
QString Erreurs::ProgramRequestNotTaken() { return Texts::lookup("Erreurs", "The running Tallivor does not take the documents of this launch (it may be another version of Tallivor), so nothing was opened here.", "ProgramRequestNotTaken"); }
// The one text of this group that tells the user to quit the running program. It should be shown
// only when the other version is known, as quitting would be poor advice for a program that is
// merely busy.
QString Erreurs::ProgramOfOtherVersion() { return Texts::lookup("Erreurs", "Another version of Tallivor runs and does not answer this one. Quit it first: nothing was opened here.", "ProgramOfOtherVersion"); }
// Promises two things that last for the whole run: the file is left alone, and the settings are
// not written at the end. Writing the defaults on quitting would destroy the very preferences that
// could not be read.
QString Erreurs::PreferencesNotRead() { return Texts::lookup("Erreurs", "The preferences file cannot be read. It is left as it is: Tallivor uses its default settings, and this run's settings will not be written.", "PreferencesNotRead"); }
// The text has no marker for the path: "below" counts on the caller to show it underneath. The two
// ways out it describes are worded on the buttons by bTryAgain and bQuitWithoutSettings, so the
// three texts should change together.
QString Erreurs::PreferencesNotWritten() { return Texts::lookup("Erreurs", "Tallivor could not write its settings into the preferences file below, which is left as it was. You can try again (for instance once there is room on the disk), or quit without saving this run's settings.", "PreferencesNotWritten"); }
// %1 is a size with its unit, as the sentence supplies none. Limits::kMaximumPreferencesSize is 8
// * 1024 * 1024 = 8,388,608 bytes. "Nothing was changed" requires the size to be worked out before
// the entry is taken.
QString Erreurs::PreferencesTooLarge() { return Texts::lookup("Erreurs", "The preferences cannot take this: their file would be larger than %1. Nothing was changed.", "PreferencesTooLarge"); }
// Worded for opening a document; SaveFileHeld tells of the same hold when saving. They are kept
// apart because the advice differs: here the user can simply open the document again later.
QString Erreurs::DocumentHeld() { return Texts::lookup("Erreurs", "This document is open in another window or in another Tallivor. Open it again once that one has closed it.", "DocumentHeld"); }
// %1 is the document's name and %2 the place it comes from. Fill both with one arg(name, place)
// call: with arg(name).arg(place), a name that itself holds "%2" would have that part replaced by
// the place too.
QString Erreurs::SameNameOpen() { return Texts::lookup("Erreurs", "A window shows another document named %1, from %2. Close it to open this one.", "SameNameOpen"); }
// The size cap is Limits::kMaximumDocumentSize, 512 * 1024 * 1024 = 536,870,912 bytes. It is the
// cap the reader keeps to as well, so a larger file, once written, could not be opened again.
QString Erreurs::SaveTooLarge() { return Texts::lookup("Erreurs", "The account is larger than a document can hold.", "SaveTooLarge"); }
// The reader's cap is 3,000,000 lines. An account filled by additions alone needs at most
// 2,990,000 + 52 + 2 * 1,000 + 500 = 2,992,552, so passing it takes an account that was read with
// longer lists.
QString Erreurs::SaveTooManyOperations() { return Texts::lookup("Erreurs", "The account has more operations than a document can hold.", "SaveTooManyOperations"); }
// This text and the next two concern an amount beyond the largest kept. Each names the place where
// it stands, because the user has to find and correct it before the account can be saved.
QString Erreurs::SaveAutomaticAmount() { return Texts::lookup("Erreurs", "An amount of the automatic operations is larger than a document can hold.", "SaveAutomaticAmount"); }
QString Erreurs::SaveInitialBalance() { return Texts::lookup("Erreurs", "The initial balance is larger than a document can hold.", "SaveInitialBalance"); }
QString Erreurs::SaveBankBalance() { return Texts::lookup("Erreurs", "The bank balance is larger than a document can hold.", "SaveBankBalance"); }
// The name is the same but the file behind it is another, as after a rename or a changed link.
// SaveFileChanged is for the same file with new content. In both, writing would destroy work that
// this window has never read.
QString Erreurs::SaveNotTheFileRead() { return Texts::lookup("Erreurs", "This name now leads to another file than the one this window read, which is left as it is. Save As keeps the changes.", "SaveNotTheFileRead"); }
// Points to Save As as the way to keep the changes. That is the wording of
// mMenu::mSauvegarderSous, so a new name for the menu item has to be carried into this text and
// into SaveNotTheFileRead.
QString Erreurs::SaveFileChanged() { return Texts::lookup("Erreurs", "Another program has changed this file since this window read it: it is left as it is. Save As keeps the changes.", "SaveFileChanged"); }
// Unlike SaveFileChanged it speaks of who has the file open, not of its content: the file may be
// unchanged and still must not be written, as the other holder would go on from what it read
// earlier.
QString Erreurs::SaveFileHeld() { return Texts::lookup("Erreurs", "This file is open in another window or in another Tallivor: it is left as it is.", "SaveFileHeld"); }
// Here the name chosen in Save As is that of the very document another window shows. For a
// different document that only shares its name, SaveAsSameName is the text.
QString Erreurs::SaveAsOpenElsewhere() { return Texts::lookup("Erreurs", "Another window shows this document: nothing was saved. Choose another name, or close that window first.", "SaveAsOpenElsewhere"); }
// Two documents of one name are not kept open together, and the names need not be spelled alike:
// sameDocumentName ignores letter case and treats a composed and a decomposed "café" as one. %1
// and %2 are to be filled in one call, as for SameNameOpen.
QString Erreurs::SaveAsSameName() { return Texts::lookup("Erreurs", "A window shows another document named %1, from %2. Close it, or choose another name.", "SaveAsSameName"); }
// Three endings for an export, but only .txt and .csv in ImportNameEnding. The endings are plain
// words in the text, so a format added to or dropped from the code has to be written in here by
// hand.
QString Erreurs::ExportNameEnding() { return Texts::lookup("Erreurs", "An export's name ends in .txt, .csv or .tvr.", "ExportNameEnding"); }
// An export to this name would put the exported operations in place of the account itself, which
// is why the text asks for another name instead of offering to replace the file.
QString Erreurs::ExportOwnDocument() { return Texts::lookup("Erreurs", "This is this window's own document: choose another name.", "ExportOwnDocument"); }
// Closes a list that shows only some of the files. The wording fits one as well as many, "And 1
// more that cannot be opened.", so it needs no second form as the ImportAdded texts do.
QString Erreurs::UnopenedMore() { return Texts::lookup("Erreurs", "And %1 more that cannot be opened.", "UnopenedMore"); }
QString Erreurs::FileMissing() { return Texts::lookup("Erreurs", "This file does not exist.", "FileMissing"); }
// Linux file names are bytes, not text, and may hold sequences that are not UTF-8. Such a name
// does not survive the way into a QString and back, so the program would look for, or write to, a
// file of another name.
QString Erreurs::NameNotText() { return Texts::lookup("Erreurs", "This file's name, or its folder's, holds bytes that are not UTF-8 text, which Tallivor cannot keep. Rename it, or choose another name.", "NameNotText"); }
QString Erreurs::ReadNotAllowed() { return Texts::lookup("Erreurs", "Tallivor may not read this file.", "ReadNotAllowed"); }
// Linux opens these by name like any file, but they have no fixed length: a read from a pipe may
// wait without end and a device may never run out. So they are refused by kind, not by size.
QString Erreurs::ReadNotPlainFile() { return Texts::lookup("Erreurs", "This is not a plain file: a device, a pipe or a socket.", "ReadNotPlainFile"); }
// The counterpart of SaveTooLarge on the reading side. Both rest on the one cap in Limits.h, so a
// document that could be saved is not later met with this text because of its size.
QString Erreurs::ReadTooLarge() { return Texts::lookup("Erreurs", "The file is larger than an account document can be.", "ReadTooLarge"); }
// For failures without a text of their own: %1 carries the system's reason. The full stop comes
// after the marker, so the reason should not bring one along.
QString Erreurs::ReadRefused() { return Texts::lookup("Erreurs", "The system refused the read: %1.", "ReadRefused"); }
// A fragment without a full stop, meant to stand before or above a sentence, unlike its
// neighbours. Both markers must stay in any new wording, even where the language wants %2 ahead of
// %1: arg goes by number, not by position.
QString Erreurs::ImportStoppedAt() { return Texts::lookup("Erreurs", "Line %1 of %2", "ImportStoppedAt"); }
// One of three texts chosen by the count of operations added before the stop: 0 takes this one, 1
// takes ImportAddedOne, and 7 takes ImportAddedMany, which then reads "after adding 7 operations".
QString Erreurs::ImportAddedNone() { return Texts::lookup("Erreurs", "The import stopped there: no operation was added.", "ImportAddedNone"); }
// The 1 is written out and there is no marker. A caller that passes the count to arg for each of
// the three texts would get this one back unchanged, with a warning in the log.
QString Erreurs::ImportAddedOne() { return Texts::lookup("Erreurs", "The import stopped there, after adding 1 operation.", "ImportAddedOne"); }
// Only for two or more, because of the plural. What was added before the stop stays in the account
// according to this sentence, so an import that undid its additions would need ImportAddedNone
// instead.
QString Erreurs::ImportAddedMany() { return Texts::lookup("Erreurs", "The import stopped there, after adding %1 operations.", "ImportAddedMany"); }
// Gives no reason by itself. ImportNotText, ImportTooLarge and ImportTooManyLines begin with "It",
// so they need a sentence such as this one before them to say what "it" is.
QString Erreurs::ImportRefused() { return Texts::lookup("Erreurs", "This file cannot be imported.", "ImportRefused"); }
// A full sentence with its own subject, unlike the three that follow, so it can be shown alone.
// The program's own .tvr ending is left out here, though ExportNameEnding has it.
QString Erreurs::ImportNameEnding() { return Texts::lookup("Erreurs", "An import's name ends in .txt or .csv.", "ImportNameEnding"); }
// NUL needs a test of its own, because decoding does not reject it: a zero byte is valid UTF-8,
// and CorrigeTexte reads whatever is not UTF-8 as Mac Roman. A picture would otherwise arrive as
// text.
QString Erreurs::ImportNotText() { return Texts::lookup("Erreurs", "It is not text: it holds NUL bytes, as pictures and programs do.", "ImportNotText"); }
// %1 is a size and must bring its unit. The cause is the whole file's size, which can be known
// before any of it is read.
QString Erreurs::ImportTooLarge() { return Texts::lookup("Erreurs", "It is larger than %1, more than any list of operations.", "ImportTooLarge"); }
// %1 is a plain count, as the word "lines" follows it. Kept apart from ImportTooLarge because a
// small file can fail here: one million empty lines take only a million bytes.
QString Erreurs::ImportTooManyLines() { return Texts::lookup("Erreurs", "It has more than %1 lines, more than any list of operations.", "ImportTooManyLines"); }
// Linux reports this case as ENOSPC, and an exhausted quota as EDQUOT. They have separate texts
// since the cure differs: other users' files can be at fault for a full disk, but only one's own
// for a quota.
QString Erreurs::WriteDiskFull() { return Texts::lookup("Erreurs", "The disk is full.", "WriteDiskFull"); }
QString Erreurs::WriteQuotaUsedUp() { return Texts::lookup("Erreurs", "Your disk quota is used up.", "WriteQuotaUsedUp"); }
// Says "the disk or the folder" because either can be the cause. It differs from
// WriteFolderRefused, which is about this user's rights: on a read-only disk no change of rights
// would help.
QString Erreurs::WriteReadOnly() { return Texts::lookup("Erreurs", "The disk or the folder is read-only.", "WriteReadOnly"); }
// A matter of the folder, where WriteFileRefused is one of the file. On Linux the right to create
// or replace a name belongs to the folder, so a save can fail here although the file itself is
// writable.
QString Erreurs::WriteFolderRefused() { return Texts::lookup("Erreurs", "Tallivor may not write in this folder.", "WriteFolderRefused"); }
QString Erreurs::WriteFileRefused() { return Texts::lookup("Erreurs", "Tallivor may not write over this file.", "WriteFileRefused"); }
// Linux reports a failing device as EIO. The text blames the disk rather than the file or the
// user's rights, so it should not be used for an error whose cause is unknown; WriteRefused is for
// those.
QString Erreurs::WriteDiskError() { return Texts::lookup("Erreurs", "The disk reported an error.", "WriteDiskError"); }
// This is a limit that the system sets for the process, such as the one ulimit -f sets, reported
// as EFBIG. It has nothing to do with the document cap in Limits.h, whose text is SaveTooLarge.
QString Erreurs::WriteSizeLimit() { return Texts::lookup("Erreurs", "The file would pass the size limit set for Tallivor.", "WriteSizeLimit"); }
// A folder and a file cannot share one name in one place, and a folder cannot be written over as a
// file is. So the way out is another name, not a question whether to replace.
QString Erreurs::WriteFolderInPlace() { return Texts::lookup("Erreurs", "A folder has this file's name.", "WriteFolderInPlace"); }
// The fallback among the write texts, as ReadRefused is among the read texts: %1 holds the
// system's reason, and the full stop after it is already there.
QString Erreurs::WriteRefused() { return Texts::lookup("Erreurs", "The system refused the write: %1.", "WriteRefused"); }
// %1 is where the copy can be found. It is the only word the user gets of that place, so a wording
// without the marker would leave the copy in existence but out of reach.
QString Erreurs::WriteKeptCopy() { return Texts::lookup("Erreurs", "The file's previous content is kept in %1.", "WriteKeptCopy"); }
// The copy would hold the same private content as its original. Without the access list it might
// be open to users the original shuts out, or closed to some it lets in, hence a refusal rather
// than a copy with looser rights.
QString Erreurs::WriteNoAccessList() { return Texts::lookup("Erreurs", "The file system takes no access list (ACL), which this copy needs to stay open to exactly the users of its original.", "WriteNoAccessList"); }
// Here the list cannot be read, where WriteNoAccessList is about a file system that cannot take
// one. Saving without knowing the list would lose it, and with it the rights that others were
// given.
QString Erreurs::WriteAccessListUnread() { return Texts::lookup("Erreurs", "Tallivor cannot read this file's access list (ACL), which the file must keep when it is saved.", "WriteAccessListUnread"); }
// A file can be writable and yet not readable. The write itself could then succeed, but the old
// content could not be copied first, so a write that went wrong would leave nothing to go back to.
QString Erreurs::WriteFileUnread() { return Texts::lookup("Erreurs", "Tallivor may not read this file, so it cannot keep a copy of what the file holds before writing over it.", "WriteFileUnread"); }
// %1 is the state folder, not the file. The text that applies when no such folder can be named at
// all is WriteNoStateFolder, which therefore has no marker.
QString Erreurs::WriteStateFolder() { return Texts::lookup("Erreurs", "Tallivor could not keep this file's previous content in its state folder, %1.", "WriteStateFolder"); }
// By the XDG convention the state folder comes from XDG_STATE_HOME, or from HOME when that is not
// set, and a relative path there is to be ignored. This is why the text says "as a full path": a
// variable that is set can still count for nothing.
QString Erreurs::WriteNoStateFolder() { return Texts::lookup("Erreurs", "Tallivor has no state folder in which to keep this file's previous content: neither HOME nor XDG_STATE_HOME (as a full path) is set.", "WriteNoStateFolder"); }
// The same words appear under mMenu::mSoldeBanque. The context and key keep the two apart, so the
// label in the window can be reworded without touching the menu.
QString mFenetre1::soldebanque() { return Texts::lookup("mFenetre1", "Bank balance", "soldebanque"); }
QString mFenetre1::SoldeInit() { return Texts::lookup("mFenetre1", "Init. balance", "SoldeInit"); }
QString mFenetre1::efListeOperations() { return Texts::lookup("mFenetre1", "Operations list", "efListeOperations"); }
QString mFenetre1::bSaisie() { return Texts::lookup("mFenetre1", "Add", "bSaisie"); }
// A shortened form of what mMenu::mModifier spells out as "Modify". The full stop marks the
// abbreviation and is part of the text.
QString mFenetre1::bModifNom() { return Texts::lookup("mFenetre1", "Modif.", "bModifNom"); }
QString mFenetre1::bSupprimer() { return Texts::lookup("mFenetre1", "Delete", "bSupprimer"); }
// The opposite action is worded by bDePointage, "Del. Pointing". mSaisie::efPointage has the same
// source text as this one but a key of its own.
QString mFenetre1::bPointage() { return Texts::lookup("mFenetre1", "Pointing", "bPointage"); }
// One row of eight headings parted by seven TABs: P is field 0, Category field 4 and the balance
// field 7. Any new wording must keep the TABs, as one fewer would move every later heading a
// column to the left.
QString mFenetre1::efentete() { return Texts::lookup("mFenetre1", "P\tDate\ttype\tDescription\tCategory\tDebit\tCredit\tProgressive Balance", "efentete"); }
// Explains a rule of the calculation, that only pointed operations count for the bank balance.
// helpbPointage explains it again in other words, so a change of the rule concerns both texts.
QString mFenetre1::helpSoldeBanque() { return Texts::lookup("mFenetre1", "Tallivor comput the balance by added only the pointed operations. That you let to compare this amount with your bank balance. If you observe a gap, it's on erreur somewhere, it's your challenge to find her.", "helpSoldeBanque"); }
QString mFenetre1::helpBSaisie() { return Texts::lookup("mFenetre1", "Added a window to enter new operations.", "helpBSaisie"); }
QString mFenetre1::helpbModif() { return Texts::lookup("mFenetre1", "Let edition of selected operation", "helpbModif"); }
QString mFenetre1::helpbSupprimer() { return Texts::lookup("mFenetre1", "Let to delete a selected operation(s).", "helpbSupprimer"); }
// The cross it describes belongs in the first column of the list, the one headed "P" in efentete.
// The second sentence states the same balance rule as helpSoldeBanque.
QString mFenetre1::helpbPointage() { return Texts::lookup("mFenetre1", "Point the operation by adding a cross in start of the line. The bank balance is calculate by adding only the pointed operations. That let to compare the amount calculate by your bank and the amount calculate by Tallivor.", "helpbPointage"); }
// The double click named here is the only hint in these texts of how the initial balance is
// edited; if that gesture changes, this sentence has to follow.
QString mFenetre1::HelpSoldeInit() { return Texts::lookup("mFenetre1", "Balance before you enter a first operation. To edit just double click", "HelpSoldeInit"); }
// mMenu::mImprimer has "Print..." with three dots, the usual sign that a dialog comes before
// anything happens. The two are separate entries so that the button can do without them.
QString mFenetre1::bPrint() { return Texts::lookup("mFenetre1", "Print", "bPrint"); }
QString mFenetre1::bPrintSelection() { return Texts::lookup("mFenetre1", "Print the selection", "bPrintSelection"); }
// One text for both ways of printing, the whole list and the selected lines, so it stays right
// whether the button reads bPrint or bPrintSelection.
QString mFenetre1::HelpbPrint() { return Texts::lookup("mFenetre1", "Print the entirely file or some selected lines", "HelpbPrint"); }
QString mFenetre1::bDePointage() { return Texts::lookup("mFenetre1", "Del. Pointing", "bDePointage"); }
QString mFenetre1::Budget() { return Texts::lookup("mFenetre1", "Budget", "Budget"); }
// Three headings and two TABs: category, then the monthly and the yearly amount. The order is
// fixed by the text alone, so columns filled in another order would stand under the wrong heading.
QString mFenetre1::efentetebudget() { return Texts::lookup("mFenetre1", "Category\tMontly\tYearly", "efentetebudget"); }
QString mFenetre1::Tabcategorie() { return Texts::lookup("mFenetre1", "Category", "Tabcategorie"); }
// mDialogs::efNatures has the same source text, "Type". A change made here does not reach that
// one, nor the "Type" within the heading rows, which are literals of their own.
QString mFenetre1::TabType() { return Texts::lookup("mFenetre1", "Type", "TabType"); }
QString mFenetre1::TabDescription() { return Texts::lookup("mFenetre1", "Description", "TabDescription"); }
// Five headings, four TABs. The real amounts come first and the budgeted ones after, each as debit
// then credit, so field 1 compares with field 3 and field 2 with field 4.
QString mFenetre1::efEnteteStat() { return Texts::lookup("mFenetre1", "Category\tReal Debit\tReal Credit\tBudgeted Debit\tBudgeted Credit", "efEnteteStat"); }
// Four headings, three TABs. efEnteteStatDescription has the same layout and differs only in field
// 0, so a table laid out for one also fits the other.
QString mFenetre1::efEnteteStatType() { return Texts::lookup("mFenetre1", "Type\tNumber\tDebit\tCredit", "efEnteteStatType"); }
QString mFenetre1::efEnteteStatDescription() { return Texts::lookup("mFenetre1", "Description\tNumber\tDebit\tCredit", "efEnteteStatDescription"); }
QString mFenetre1::HelpTableauStatistiques() { return Texts::lookup("mFenetre1", "Find", "HelpTableauStatistiques"); }
QString mFenetre1::objectif() { return Texts::lookup("mFenetre1", "Objective", "objectif"); }
// The brackets state the sign: debit less credit. A month with 500 of debits and 700 of credits
// gives -200, so a month with more coming in than going out is negative here.
QString mFenetre1::BilanMensuel() { return Texts::lookup("mFenetre1", "Monthly balance (Debit-Credit)", "BilanMensuel"); }
QString mFenetre1::MoyenneProgressive() { return Texts::lookup("mFenetre1", "Progressive average", "MoyenneProgressive"); }
// Ends in a blank after the colon, so that an amount can be put straight behind it: "Monthly total
// : " and "120" give "Monthly total : 120". Trimming the text would join the two.
QString mFenetre1::bTotalMensuel() { return Texts::lookup("mFenetre1", "Monthly total : ", "bTotalMensuel"); }
QString mFenetre1::Titleapropos() { return Texts::lookup("mFenetre1", "About Tallivor", "Titleapropos"); }
// Has no marker but ends in a blank: the number is meant to be appended, "Page " and "3" giving
// "Page 3". A language that puts the number first could not be served by this text as it stands.
QString routines::PageN() { return Texts::lookup("routines", "Page ", "PageN"); }
QString routines::SansTitre() { return Texts::lookup("routines", "Untitled", "SansTitre"); }
// Twelve letters, one for each month in calendar order, so the letter at index 0 is January's and
// at index 11 December's. Only the position tells the month, since J stands at 0, 5 and 6, M at 2
// and 4, and A at 3 and 7. A new wording must keep exactly twelve units.
QString routines::kLettresMois() { return Texts::lookup("routines", "JFMAMJJASOND", "kLettresMois"); }
QString routines::bOK() { return Texts::lookup("routines", "OK", "bOK"); }
// The currency sign is looked up like any word, so it may differ from "$" and may be longer than
// one character. Code that leaves room for it should measure the text it gets.
QString routines::SYMBOLEMONAIE() { return Texts::lookup("routines", "$", "SYMBOLEMONAIE"); }
// First of the eleven category texts, numbered 00 to 10. Libelle00 and Libelle03 repeat this one
// inside their second field as a literal, so a new name here has to be written there too, or those
// presets name a category that is not among these.
QString routines::Categorie00() { return Texts::lookup("routines", "Ordinary spent", "Categorie00"); }
// Repeated as the category of Libelle01.
QString routines::Categorie01() { return Texts::lookup("routines", "Cash", "Categorie01"); }
// Libelle04 writes this category as "CAR". The two are equal only with letter case ignored, which
// is how sameText compares categories; an exact comparison would part them.
QString routines::Categorie02() { return Texts::lookup("routines", "Car", "Categorie02"); }
QString routines::Categorie03() { return Texts::lookup("routines", "Microcomputing", "Categorie03"); }
QString routines::Categorie04() { return Texts::lookup("routines", "House", "Categorie04"); }
// Libelle07 and Libelle08 both name this category in their second field, and both have to follow
// when it is reworded.
QString routines::Categorie05() { return Texts::lookup("routines", "Bank transfer", "Categorie05"); }
// Written "Extra spent", with a small s, in Libelle02. As for Libelle04 and "Car", the two meet
// only in a comparison that ignores letter case.
QString routines::Categorie06() { return Texts::lookup("routines", "Extra Spent", "Categorie06"); }
// Named as the category by Libelle05 and Libelle06.
QString routines::Categorie07() { return Texts::lookup("routines", "Refund operation", "Categorie07"); }
QString routines::Categorie08() { return Texts::lookup("routines", "Profes. operation", "Categorie08"); }
QString routines::Categorie09() { return Texts::lookup("routines", "Holidays", "Categorie09"); }
QString routines::Categorie10() { return Texts::lookup("routines", "Taxes", "Categorie10"); }
// A preset packed into one text: five fields parted by four TABs. Their order is that of the
// headings in mDialogs::efEnteteLibellesPrefs: description, category, type, debit, credit. An
// amount left open is a single blank, not an empty field, so the last character of this text is a
// blank that must not be trimmed.
QString routines::Libelle00() { return Texts::lookup("routines", "Supermarket\tOrdinary spent\tCard\t \t ", "Libelle00"); }
// The only one of the nine presets with an amount: field 3, the debit, is "60", and field 4, the
// credit, is a blank. It is text without a currency sign, so whoever uses it still has to turn it
// into a number.
QString routines::Libelle01() { return Texts::lookup("routines", "Personnel cash\tCash\tCard\t60\t ", "Libelle01"); }
QString routines::Libelle02() { return Texts::lookup("routines", "Restaurant\tExtra spent\tCard\t \t ", "Libelle02"); }
QString routines::Libelle03() { return Texts::lookup("routines", "Telephone\tOrdinary spent\tTransfert\t \t ", "Libelle03"); }
// Splitting at the TABs gives "Gasoline", "CAR", "Card", " " and " ". Field 1 is the category and
// field 2 the type, two words that are easily taken for one another here.
QString routines::Libelle04() { return Texts::lookup("routines", "Gasoline\tCAR\tCard\t \t ", "Libelle04"); }
QString routines::Libelle05() { return Texts::lookup("routines", "Health Insurance\tRefund operation\tTransfert\t \t ", "Libelle05"); }
// Same category and type as Libelle05; only the description in field 0 tells the two presets
// apart.
QString routines::Libelle06() { return Texts::lookup("routines", "Complementary\tRefund operation\tTransfert\t \t ", "Libelle06"); }
// Its type, "Transfer", is the wording of nature02, and its category that of Categorie05. Both are
// copies inside the literal, not references, so neither follows a change made there.
QString routines::Libelle07() { return Texts::lookup("routines", "Current Count\tBank transfer\tTransfer\t \t ", "Libelle07"); }
QString routines::Libelle08() { return Texts::lookup("routines", "Depot count\tBank transfer\tTransfer\t \t ", "Libelle08"); }
// The cheque type is one of the texts compared through sameText, so "cheque" typed in small
// letters is the same type. mDialogs::bAjoutNatureCheque repeats the word in its own literal and
// has to be kept in step.
QString routines::nature00() { return Texts::lookup("routines", "Cheque", "nature00"); }
// A type of payment. The "Depot count" in Libelle08 is a description in field 0 and has no tie to
// this text, although the two are equal with letter case ignored.
QString routines::nature01() { return Texts::lookup("routines", "Depot Count", "nature01"); }
QString routines::nature02() { return Texts::lookup("routines", "Transfer", "nature02"); }
// The type named by Libelle00, Libelle01, Libelle02 and Libelle04, which each hold their own copy
// of the word in field 2.
QString routines::nature03() { return Texts::lookup("routines", "Card", "nature03"); }
QString routines::nature04() { return Texts::lookup("routines", "Auto Transf.", "nature04"); }
QString mSaisie::efJour() { return Texts::lookup("mSaisie", "Day", "efJour"); }
QString mSaisie::efMois() { return Texts::lookup("mSaisie", "Month", "efMois"); }
QString mSaisie::efAnnee() { return Texts::lookup("mSaisie", "Year", "efAnnee"); }
QString mSaisie::efNcheque() { return Texts::lookup("mSaisie", "Bank Check", "efNcheque"); }
// The heading rows hold "Debit" and "Credit" as parts of longer literals. Rewording this label or
// efCredit leaves those as they are.
QString mSaisie::efDebit() { return Texts::lookup("mSaisie", "Debit", "efDebit"); }
QString mSaisie::efCredit() { return Texts::lookup("mSaisie", "Credit", "efCredit"); }
QString mSaisie::bEcritureOpeAuto() { return Texts::lookup("mSaisie", "Writing monthly auto operations", "bEcritureOpeAuto"); }
// HelpJour and HelpMois have the very same source text. Only the key tells lookup which of the
// three is meant, so a wrong key here would not show as long as the three are worded alike.
QString mSaisie::HelpAnnee() { return Texts::lookup("mSaisie", "Click on the arrows or scroll up / down to increase or decrease.", "HelpAnnee"); }
// Quotes the word "Preferences" from the menu, so it should follow any new wording of
// mMenu::mPreferences. The inner quotes are escaped in the literal and appear as plain quotes on
// the screen.
QString mSaisie::HelpMenuType() { return Texts::lookup("mSaisie", "Select the item that you want. If You want to add,  del or modify some items, choose \"Preferences\" in menu application.", "HelpMenuType"); }
// Differs from HelpMenuType by allowing direct entry in the field above. It also has one blank
// after "add," where that text has two, so the literals cannot be merged or searched for as one.
QString mSaisie::helpMenuLibelle() { return Texts::lookup("mSaisie", "Select the item that you want or enter directly in top field. If You want to add, del or modify some items, choose \"Preferences\" in menu application.", "helpMenuLibelle"); }
QString mSaisie::helpFieldCheque() { return Texts::lookup("mSaisie", "Number of next bank check", "helpFieldCheque"); }
QString mSaisie::HelpFieldLibelle() { return Texts::lookup("mSaisie", "Enter your comment or select the item that you want in menu below.", "HelpFieldLibelle"); }
// Letter for letter the source text of HelpMenuType, double blank included, under a key of its
// own. A correction made to one has to be made to the other, in the table as well as here.
QString mSaisie::helpMenuCategorie() { return Texts::lookup("mSaisie", "Select the item that you want. If You want to add,  del or modify some items, choose \"Preferences\" in menu application.", "helpMenuCategorie"); }
QString mSaisie::helpFieldDebit() { return Texts::lookup("mSaisie", "Enter here the debit value.", "helpFieldDebit"); }
QString mSaisie::helpFieldCredit() { return Texts::lookup("mSaisie", "Enter here the credit value.", "helpFieldCredit"); }
// The \r splits the help into two paragraphs. It is a carriage return, not the line feed that
// Linux text uses, so code that splits or measures by '\n' sees a single line. The quoted
// "Options" is the wording of mMenu::mOptions.
QString mSaisie::HelpOpMens() { return Texts::lookup("mSaisie", "The monthly and annual automatic operations will add. Only operation correspondent with select month will write. \rTo edit automatic operations, see the item \"Auto. Monthly/Annual Operations\" in menu \"Options\". It is possible to activate the button by maintaining the key \"Option\" or \"Alt\" inserted.", "HelpOpMens"); }
QString mSaisie::TitreWAutoMois() { return Texts::lookup("mSaisie", "Montly automatic operations", "TitreWAutoMois"); }
QString mSaisie::TitreWAutoAnnee() { return Texts::lookup("mSaisie", "Yearly automatic operations", "TitreWAutoAnnee"); }
// One title for entering a new monthly operation and for changing one, so the window need not
// change it with its use. TitreSaisieOp does the same for ordinary operations.
QString mSaisie::TitreSaisieOpMensuelles() { return Texts::lookup("mSaisie", "Seizure / Modif montly automatic operations", "TitreSaisieOpMensuelles"); }
QString mSaisie::TitreSaisieOpAnnuelles() { return Texts::lookup("mSaisie", "Seizure / modif. Yearly automatic operation", "TitreSaisieOpAnnuelles"); }
QString mSaisie::emettreson() { return Texts::lookup("mSaisie", "Play a beep when is writing.", "emettreson"); }
// The longer help for the choice that emettreson words. Both speak of the moment of writing an
// automatic operation, so they have to change together if the beep comes at another time.
QString mSaisie::HelpcbBeep() { return Texts::lookup("mSaisie", "You will warn by a beep when this operation will write.", "HelpcbBeep"); }
QString mSaisie::efPointage() { return Texts::lookup("mSaisie", "Pointing", "efPointage"); }
QString mSaisie::efM1() { return Texts::lookup("mSaisie", "J", "efM1"); }
QString mSaisie::TitreSaisieOp() { return Texts::lookup("mSaisie", "Seizure / Modification", "TitreSaisieOp"); }
QString mSaisie::Aujourdhui() { return Texts::lookup("mSaisie", "Today", "Aujourdhui"); }
QString mSaisie::HelpJour() { return Texts::lookup("mSaisie", "Click on the arrows or scroll up / down to increase or decrease.", "HelpJour"); }
QString mSaisie::HelpMois() { return Texts::lookup("mSaisie", "Click on the arrows or scroll up / down to increase or decrease.", "HelpMois"); }
// Belongs to a text read from a file beyond Limits::kMaximumInputLength. Of 5,000 units
// ShownText::head gives the first 4,096, and the rest must not be lost: saving back what the field
// shows would cut the text, against the "kept as it is" promised here.
QString mSaisie::HelpTexteTropLong() { return Texts::lookup("mSaisie", "This text is longer than Tallivor lets you edit: only its beginning is shown, and it is kept as it is.", "HelpTexteTropLong"); }
// The next three texts are the answers that fit this question. bEnregistrer and bNePasEnregistrer
// take up its word "Record", so rewording the question alone would leave the buttons speaking of
// something else.
QString mDialogs::efEnregistrerModif() { return Texts::lookup("mDialogs", "Record modifications before closing ?", "efEnregistrerModif"); }
QString mDialogs::bEnregistrer() { return Texts::lookup("mDialogs", "Record", "bEnregistrer"); }
QString mDialogs::bNePasEnregistrer() { return Texts::lookup("mDialogs", "Don't record", "bNePasEnregistrer"); }
// Cancel is the answer that changes nothing. It is not the menu's mAnnuler, whose text is "Undo",
// although the two names are nearly the same.
QString mDialogs::bAnnuler() { return Texts::lookup("mDialogs", "Cancel", "bAnnuler"); }
// "operation(s)" covers one and several, so no count goes in and no plural has to be chosen,
// unlike the ImportAdded texts.
QString mDialogs::efVoulezVousSupprimer() { return Texts::lookup("mDialogs", "Do you want to delete operation(s) ?", "efVoulezVousSupprimer"); }
QString mDialogs::bSupprimerDg() { return Texts::lookup("mDialogs", "Delete", "bSupprimerDg"); }
QString mDialogs::EcrireAutos() { return Texts::lookup("mDialogs", "Would you want to write auto operations to ?", "EcrireAutos"); }
QString mDialogs::efRechercher() { return Texts::lookup("mDialogs", "Search", "efRechercher"); }
QString mDialogs::TitreStatistiques() { return Texts::lookup("mDialogs", "Statistics", "TitreStatistiques"); }
// With efFin this labels the two ends of a period. Ends that do not fit together are the case
// Erreurs::erreur01 is worded for.
QString mDialogs::efDebut() { return Texts::lookup("mDialogs", "Beginning", "efDebut"); }
QString mDialogs::efFin() { return Texts::lookup("mDialogs", "End", "efFin"); }
// The three octal escapes are the UTF-8 bytes of one character, the bullet U+2022. So the text is
// two units shorter than its bytes, and it must be decoded as UTF-8: read as Latin-1 it would
// begin with three odd characters. The row of dashes is part of the text.
QString mDialogs::AutresCodes() { return Texts::lookup("mDialogs", "\342\200\242 Another Codes ---------------------------------------------------------", "AutresCodes"); }
// With 4 for %1 it reads "and 4 more". It begins with a small letter and has no full stop because
// it ends a legend, not a message. In the table it comes after Total; the order does not matter,
// as the key finds the entry.
QString mDialogs::LegendMore() { return Texts::lookup("mDialogs", "and %1 more", "LegendMore"); }
// Two bullets, each of three UTF-8 bytes, before the word and a leader of dots behind it. The dots
// have a fixed number, so they do not adapt to the width of a column. The two bullets also set the
// text apart from a category the user has named "Total".
QString mDialogs::Total() { return Texts::lookup("mDialogs", "\342\200\242\342\200\242Total . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .", "Total"); }
QString mDialogs::TitreDetailStat() { return Texts::lookup("mDialogs", "Statistics detail", "TitreDetailStat"); }
// Seven headings, six TABs. Compared with mFenetre1::efentete the category is missing, so from
// field 4 on the columns are not the same: Debit is field 4 here and field 5 there.
QString mDialogs::efenteteDetailStat() { return Texts::lookup("mDialogs", "P\tDate\tType\tDescription\tDebit\tCredit\tAccumulation", "efenteteDetailStat"); }
QString mDialogs::bValidationModif() { return Texts::lookup("mDialogs", "Validate modif.", "bValidationModif"); }
// The 12 is written into the text and not filled in, so a sum over another number of months needs
// a new wording.
QString mDialogs::efTotal12mois() { return Texts::lookup("mDialogs", "Total over the last 12 months", "efTotal12mois"); }
// Eight headings, seven TABs. The first is a single blank, which keeps a column without a title in
// place, and "Category " ends in a blank of its own; trimming the whole text would remove the
// first heading's blank and the TAB after it.
QString mDialogs::efenteteOpAutoMois() { return Texts::lookup("mDialogs", " \tDate\tType\tDescription\tCategory \tDebit\tCredit\tBalance", "efenteteOpAutoMois"); }
// The same eight fields as efenteteOpAutoMois, with the last one a yearly total. Here the blank
// stands before "Category", not after it, so an exact comparison of the two headings fails.
QString mDialogs::efenteteOpAutoAnnuelles() { return Texts::lookup("mDialogs", " \tDate\tType\tDescription\t Category\tDebit\tCredit\tAnnual Total", "efenteteOpAutoAnnuelles"); }
// Fourteen headings, thirteen TABs: a blank, the twelve months and the total. Because the blank
// takes field 0, the month's number is its index, January at 1 and December at 12, and the total
// stands at 13.
QString mDialogs::efenteteOpAutoAnRecap() { return Texts::lookup("mDialogs", " \tJan\tFeb\tMar\tApr\tMay\tJun\tJui\tAug\tSep\tOct\tNov\tDec\tTotal", "efenteteOpAutoAnRecap"); }
QString mDialogs::efProposDesc() { return Texts::lookup("mDialogs", "Software to manage your banking account.", "efProposDesc"); }
QString mDialogs::efEcritiMac() { return Texts::lookup("mDialogs", "Written in C++ with Qt, on a Linux computer.", "efEcritiMac"); }
QString mDialogs::efAuteur() { return Texts::lookup("mDialogs", "Author", "efAuteur"); }
// A single blank, not an empty string, so isEmpty() is false for it. Code that wants to leave the
// line out has to trim first.
QString mDialogs::efTraducteur() { return Texts::lookup("mDialogs", " ", "efTraducteur"); }
// The title without the three dots that mMenu::mPreferences has: the dots announce a dialog, and
// this names the dialog itself.
QString mDialogs::efPreferences() { return Texts::lookup("mDialogs", "Preferences", "efPreferences"); }
QString mDialogs::efNatures() { return Texts::lookup("mDialogs", "Type", "efNatures"); }
QString mDialogs::efCategories() { return Texts::lookup("mDialogs", "Category", "efCategories"); }
QString mDialogs::efLibelles() { return Texts::lookup("mDialogs", "Description", "efLibelles"); }
QString mDialogs::efDivers() { return Texts::lookup("mDialogs", "Miscellaneous", "efDivers"); }
QString mDialogs::efSonorisation() { return Texts::lookup("mDialogs", "Sounding", "efSonorisation"); }
QString mDialogs::bCreer() { return Texts::lookup("mDialogs", "Create", "bCreer"); }
// "Click here" makes sense only as the help of the button itself. The same goes for HelpBCreerCat
// and helpBcreerLibelle, so none of the three can be moved to the entry field as it is.
QString mDialogs::helpBcreerNature() { return Texts::lookup("mDialogs", "Enter a new type of expense, and click here.", "helpBcreerNature"); }
QString mDialogs::HelpBCreerCat() { return Texts::lookup("mDialogs", "Enter a new type of category, and click here.", "HelpBCreerCat"); }
QString mDialogs::helpBcreerLibelle() { return Texts::lookup("mDialogs", "Enter a new description and validate by click here.", "helpBcreerLibelle"); }
QString mDialogs::helpBvalidation() { return Texts::lookup("mDialogs", "Validate the modification of selected line.", "helpBvalidation"); }
QString mDialogs::helpbsupprimerPrefs() { return Texts::lookup("mDialogs", "Let to delete the selected line.", "helpbsupprimerPrefs"); }
// The escapes are the UTF-8 bytes of « and », each with a no-break space on its inner side, so a
// line is not broken between quote and word. Octal escapes end after three digits; a hexadecimal
// one before "Cheque" would take the C as a further digit.
QString mDialogs::bAjoutNatureCheque() { return Texts::lookup("mDialogs", "Add type \302\253\302\240Cheque\302\240\302\273", "bAjoutNatureCheque"); }
QString mDialogs::helpBAjoutChequeNature() { return Texts::lookup("mDialogs", "Adds the \"Check\" expense nature, with serial number management.", "helpBAjoutChequeNature"); }
// Seven fields, six TABs, the last two fields empty. Fields 0 to 4 are in the order in which
// routines::Libelle00 and its followers pack a preset. A split that skips empty parts would give
// five columns instead of seven.
QString mDialogs::efEnteteLibellesPrefs() { return Texts::lookup("mDialogs", "Description\tCategory\tType\tDebit\tCredit\t\t", "efEnteteLibellesPrefs"); }
// Each of the six colour settings has two texts: a label like this one and a request to choose,
// like ChoisirCouleurCredit. A further colour needs both.
QString mDialogs::efCouleurLignesCredits() { return Texts::lookup("mDialogs", "Color of credit lines", "efCouleurLignesCredits"); }
QString mDialogs::ChoisirCouleurCredit() { return Texts::lookup("mDialogs", "Choose the color of credit lines", "ChoisirCouleurCredit"); }
QString mDialogs::efCouleurLignesDebits() { return Texts::lookup("mDialogs", "Color of debit lines", "efCouleurLignesDebits"); }
QString mDialogs::ChoisirCouleurDebit() { return Texts::lookup("mDialogs", "Choose the color of debit lines", "ChoisirCouleurDebit"); }
QString mDialogs::efCouleurSoldeNegatif() { return Texts::lookup("mDialogs", "negative balance color", "efCouleurSoldeNegatif"); }
QString mDialogs::ChoisirCouleurSoldeNegatif() { return Texts::lookup("mDialogs", "Choose the color of negative balances", "ChoisirCouleurSoldeNegatif"); }
QString mDialogs::efCouleurSoldePositif() { return Texts::lookup("mDialogs", "Positive balance color", "efCouleurSoldePositif"); }
// Says where zero belongs: a balance of 0.00 takes the positive colour, and only amounts below it,
// from -0.01 on, take the negative one. A test written as "greater than zero" would go against
// this text.
QString mDialogs::ChoisirCouleurSoldePositif() { return Texts::lookup("mDialogs", "Choose the color of positive or null balances", "ChoisirCouleurSoldePositif"); }
QString mDialogs::efCouleurLignesPaires() { return Texts::lookup("mDialogs", "Color of lines paire", "efCouleurLignesPaires"); }
QString mDialogs::ChoisirCouleurPaires() { return Texts::lookup("mDialogs", "Choose the color of paire lines", "ChoisirCouleurPaires"); }
QString mDialogs::efCouleurLignesPointees() { return Texts::lookup("mDialogs", "Color of lines pointed", "efCouleurLignesPointees"); }
QString mDialogs::ChoisirCouleurPointees() { return Texts::lookup("mDialogs", "Choose the color of pointed lines", "ChoisirCouleurPointees"); }
// Names no colour, so this one text can serve all six colour settings, while the labels and
// requests above exist once for each.
QString mDialogs::HelpSelectCouleur() { return Texts::lookup("mDialogs", "Click to open the color dialog.", "HelpSelectCouleur"); }
// Worded as a negation: the option switched on means that the background colours are not printed.
// Whoever reads its state must not take it for "print the colours".
QString mDialogs::CbPrintColor() { return Texts::lookup("mDialogs", "Don't print the background colors", "CbPrintColor"); }
QString mDialogs::helpNoPrintColorLines() { return Texts::lookup("mDialogs", "The color attributed to lines will not print", "helpNoPrintColorLines"); }
QString mDialogs::CbLignesHoriNom() { return Texts::lookup("mDialogs", "Adds horizontal lines to separate operations.", "CbLignesHoriNom"); }
QString mDialogs::helpLignesHorizontales() { return Texts::lookup("mDialogs", "Operations are separate by lines.", "helpLignesHorizontales"); }
QString mDialogs::CbLignesVertiNom() { return Texts::lookup("mDialogs", "Adds vertical lines to separate columns.", "CbLignesVertiNom"); }
QString mDialogs::helpLignesVerticales() { return Texts::lookup("mDialogs", "Columns are separate by lines.", "helpLignesVerticales"); }
QString mDialogs::CbRepDateJour() { return Texts::lookup("mDialogs", "Displays a mark on the line corresponding to today's date.", "CbRepDateJour"); }
// Speaks of the line closest to today, where CbRepDateJour speaks of the line of today's date.
// This wording also covers a list that holds no operation dated today.
QString mDialogs::helpCbRepereDateJour() { return Texts::lookup("mDialogs", "Allows you to visually locate the line closest to the current date in the list of operations.", "helpCbRepereDateJour"); }
QString mDialogs::cbProposeDateJour() { return Texts::lookup("mDialogs", "Put the daytime date when the data entry window open.", "cbProposeDateJour"); }
// Three lines parted by two \r, again carriage returns and not line feeds. The second line
// describes the option switched off and the third switched on, so both halves have to be looked at
// when the behaviour of either changes.
QString mDialogs::helpProposerDateJour() { return Texts::lookup("mDialogs", "At the open window of enter.\rIf deactivate, the date will be the last use.\rIf activate, the date will be today's date.", "helpProposerDateJour"); }
// The 30 is part of the sentence and not a marker. Nothing ties it to a timer, so a different
// interval has to be written into this text by hand, here and in the table.
QString mDialogs::cbSauvegardeAuto() { return Texts::lookup("mDialogs", "Automatic save every 30 seconds.", "cbSauvegardeAuto"); }
QString mDialogs::helpSauvegardeAuto() { return Texts::lookup("mDialogs", "Save automatiquely in file.", "helpSauvegardeAuto"); }
// Heads four choices, each with a name and a help text: start of the list, first operation not
// pointed, end of the list and current date. They are told apart by their keys, as the help texts
// begin alike.
QString mDialogs::gbPositionListe() { return Texts::lookup("mDialogs", "Position of operations list when the window open.", "gbPositionListe"); }
QString mDialogs::rbDebutListeNom() { return Texts::lookup("mDialogs", "Start of list", "rbDebutListeNom"); }
QString mDialogs::HelpDebutListe() { return Texts::lookup("mDialogs", "When you open account, Tallivor posting the first operation on a list.", "HelpDebutListe"); }
QString mDialogs::rbNonPointeeNom() { return Texts::lookup("mDialogs", "First operation not pointing", "rbNonPointeeNom"); }
// The texts describe the usual case only. They do not say what is shown when every operation is
// pointed, so that case has to be settled in the code that places the list.
QString mDialogs::HelpNonPointee() { return Texts::lookup("mDialogs", "When you open account, Tallivor posting the first operation not pointing.", "HelpNonPointee"); }
QString mDialogs::rbFinListeNom() { return Texts::lookup("mDialogs", "End of list", "rbFinListeNom"); }
QString mDialogs::HelpFinListe() { return Texts::lookup("mDialogs", "When you open account, Tallivor posting the end of operations list.", "HelpFinListe"); }
QString mDialogs::rbDateJourNom() { return Texts::lookup("mDialogs", "Current date", "rbDateJourNom"); }
QString mDialogs::HelpDateJour() { return Texts::lookup("mDialogs", "When you open account, the list of the operations will be positioned at the current date.", "HelpDateJour"); }
QString mDialogs::efValidSaisie() { return Texts::lookup("mDialogs", "Validation of data entry", "efValidSaisie"); }
QString mDialogs::efOpenSaisie() { return Texts::lookup("mDialogs", "Open data entry window", "efOpenSaisie"); }
QString mDialogs::efModifOpe() { return Texts::lookup("mDialogs", "Modification of operation", "efModifOpe"); }
QString mDialogs::efSupOpe() { return Texts::lookup("mDialogs", "Delete of operation", "efSupOpe"); }
QString mDialogs::efAlerte() { return Texts::lookup("mDialogs", "Error and alert", "efAlerte"); }
QString mDialogs::efMusiqueIntroNom() { return Texts::lookup("mDialogs", "Played when you open Tallivor", "efMusiqueIntroNom"); }
QString mDialogs::bChoisir() { return Texts::lookup("mDialogs", "Select", "bChoisir"); }
// Names one file type, .mp3, in plain words. The types that the file dialog lets through have to
// agree with it, as the text does not adapt to them.
QString mDialogs::efTitreSelectSon() { return Texts::lookup("mDialogs", "Select the .mp3 file to play", "efTitreSelectSon"); }
// One of the two answers to Erreurs::PreferencesNotWritten, whose sentence describes it as "try
// again". Trying again changes nothing by itself; the user is expected to have made room on the
// disk first.
QString mDialogs::bTryAgain() { return Texts::lookup("mDialogs", "Try Again", "bTryAgain"); }
// The longer wording says what is lost, this run's settings, where a bare "Quit" would hide it. It
// says nothing of documents, so it must not be the answer that drops unsaved operations.
QString mDialogs::bQuitWithoutSettings() { return Texts::lookup("mDialogs", "Quit Without Saving Settings", "bQuitWithoutSettings"); }
// Speaks of "this account", so it is for saving a document over another file. ReplaceWithExport
// asks the same for exported operations; the difference matters, as an export holds operations and
// not the whole account.
QString mDialogs::ReplaceExisting() { return Texts::lookup("mDialogs", "This file already exists. Do you want to replace it with this account?", "ReplaceExisting"); }
// Repeats the verb of both questions, ReplaceExisting and ReplaceWithExport, so that one button
// text fits either.
QString mDialogs::bReplace() { return Texts::lookup("mDialogs", "Replace", "bReplace"); }
QString mDialogs::ReplaceWithExport() { return Texts::lookup("mDialogs", "This file already exists. Do you want to replace it with the exported operations?", "ReplaceWithExport"); }
QString mMenu::mFichier() { return Texts::lookup("mMenu", "File", "mFichier"); }
QString mMenu::mOuvrir() { return Texts::lookup("mMenu", "Open...", "mOuvrir"); }
QString mMenu::mImporter() { return Texts::lookup("mMenu", "Import...", "mImporter"); }
QString mMenu::mExporter() { return Texts::lookup("mMenu", "Export...", "mExporter"); }
QString mMenu::mSauvegarder() { return Texts::lookup("mMenu", "Save", "mSauvegarder"); }
// Erreurs::SaveNotTheFileRead and SaveFileChanged send the user to this item by its name, "Save
// As". Those sentences are separate literals and have to follow a new wording.
QString mMenu::mSauvegarderSous() { return Texts::lookup("mMenu", "Save As...", "mSauvegarderSous"); }
QString mMenu::mImprimer() { return Texts::lookup("mMenu", "Print...", "mImprimer"); }
QString mMenu::mQuitter() { return Texts::lookup("mMenu", "Quit", "mQuitter"); }
QString mMenu::mApropos() { return Texts::lookup("mMenu", "About Tallivor...", "mApropos"); }
QString mMenu::mEdition() { return Texts::lookup("mMenu", "Edit", "mEdition"); }
// Undo, for the last edit. mDialogs::bAnnuler has nearly the same name but the text "Cancel", so
// mixing up the two contexts gives a wrong word and not an error.
QString mMenu::mAnnuler() { return Texts::lookup("mMenu", "Undo", "mAnnuler"); }
QString mMenu::mCouper() { return Texts::lookup("mMenu", "Cut", "mCouper"); }
QString mMenu::mCopier() { return Texts::lookup("mMenu", "Copie", "mCopier"); }
QString mMenu::mColler() { return Texts::lookup("mMenu", "Paste", "mColler"); }
// The third "Delete" after mFenetre1::bSupprimer and mDialogs::bSupprimerDg. Each can be worded to
// suit its place, which a lookup by source text alone would not allow.
QString mMenu::mEffacer() { return Texts::lookup("mMenu", "Delete", "mEffacer"); }
QString mMenu::mCalcul() { return Texts::lookup("mMenu", "Calculation", "mCalcul"); }
QString mMenu::mSoldeBanque() { return Texts::lookup("mMenu", "Bank balance", "mSoldeBanque"); }
QString mMenu::mSoldeProgressif() { return Texts::lookup("mMenu", "Progressive balance", "mSoldeProgressif"); }
QString mMenu::mStatistiques() { return Texts::lookup("mMenu", "Statistics", "mStatistiques"); }
// Quoted by name in mSaisie::HelpOpMens as the menu in which the automatic operations are found.
// Moving those items to another menu makes that help text wrong.
QString mMenu::mOptions() { return Texts::lookup("mMenu", "Options", "mOptions"); }
QString mMenu::mOperationsAutoMensuelles() { return Texts::lookup("mMenu", "Monthly Auto Operations", "mOperationsAutoMensuelles"); }
QString mMenu::mOperationsAutoAnnuelles() { return Texts::lookup("mMenu", "Annual Auto Operations", "mOperationsAutoAnnuelles"); }
// Help texts such as mSaisie::HelpMenuType quote this item without its dots, so the quoted word
// and the item are not equal strings and a search for one does not find the other.
QString mMenu::mPreferences() { return Texts::lookup("mMenu", "Preferences...", "mPreferences"); }
QString mMenu::mNouveau() { return Texts::lookup("mMenu", "New", "mNouveau"); }
// The item for a selection, beside mImprimer for the whole list. mExporterSelect and mExporter
// form the same kind of pair, so wording changes are best made to both members of a pair.
QString mMenu::mImprimerSelect() { return Texts::lookup("mMenu", "Print the selection...", "mImprimerSelect"); }
QString mMenu::mFermer() { return Texts::lookup("mMenu", "Close", "mFermer"); }
QString mMenu::mFormatImpression() { return Texts::lookup("mMenu", "Print setup...", "mFormatImpression"); }
QString mMenu::mModifier() { return Texts::lookup("mMenu", "Modify", "mModifier"); }
QString mMenu::mExporterSelect() { return Texts::lookup("mMenu", "Export the selection...", "mExporterSelect"); }
// The same source text as mFenetre1::Budget, under the context mMenu. It is the last accessor and
// matches the last entry of the table; a text added to one list needs its partner in the other.
QString mMenu::mBudget() { return Texts::lookup("mMenu", "Budget", "mBudget"); }
