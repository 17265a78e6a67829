<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>Erreurs</name>
    <message id="Erreurs.erreur01">
        <source>The start and end dates are illogical</source>
        <comment>erreur01</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.erreur02">
        <source>Incorrect day</source>
        <comment>erreur02</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.erreur03">
        <source>Incorrect month</source>
        <comment>erreur03</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.erreur04">
        <source>Incorrect year</source>
        <comment>erreur04</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.erreur05">
        <source>No selected nature</source>
        <comment>erreur05</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.erreur06">
        <source>The wording is empty</source>
        <comment>erreur06</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.erreur07">
        <source>Select one category</source>
        <comment>erreur07</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.erreur08">
        <source>Debit and credit are empty</source>
        <comment>erreur08</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.erreur10">
        <source>Incorrect numeric value.</source>
        <comment>erreur10</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.erreur11">
        <source>The file registration hasn&apos;t realized.</source>
        <comment>erreur11</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.erreur13">
        <source>This line cannot be deleted, because it is imperative for a good functioning of Tallivor.</source>
        <comment>erreur13</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.erreur14">
        <source>This line cannot be modified, because it is imperative for a good functioning of Tallivor.</source>
        <comment>erreur14</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.Erreur15">
        <source>The details of this line is not available</source>
        <comment>Erreur15</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.Erreur16">
        <source>File already open</source>
        <comment>Erreur16</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.Erreur17">
        <source>Error not anticiped by the programer.</source>
        <comment>Erreur17</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.Erreur18">
        <source>The version of Tallivor in your possession is too old to read this account file.</source>
        <comment>Erreur18</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.Erreur19">
        <source>This file cannot be read.</source>
        <comment>Erreur19</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.Erreur20">
        <source>This account file is incomplete or damaged. It has been opened without its file, which is left untouched.</source>
        <comment>Erreur20</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.Erreur21">
        <source>The month of the last automatic operations is not valid: no automatic operation has been written.</source>
        <comment>Erreur21</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.Erreur22">
        <source>Tallivor cannot keep that many operations in one account: nothing was added.</source>
        <comment>Erreur22</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.Erreur23">
        <source>Some texts were longer than Tallivor keeps and were shortened.</source>
        <comment>Erreur23</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.Erreur24">
        <source>Tallivor cannot keep more entries in this list.</source>
        <comment>Erreur24</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ProgramOfOtherUser">
        <source>Another user of this computer (user id %1) holds the name by which Tallivor knows that it runs, so nothing was opened here.</source>
        <comment>ProgramOfOtherUser</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ProgramNotAnswering">
        <source>Tallivor already runs but does not answer, so nothing was opened here.</source>
        <comment>ProgramNotAnswering</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ProgramCannotListen">
        <source>Tallivor cannot make sure that it runs only once (%1), so nothing was opened here.</source>
        <comment>ProgramCannotListen</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ProgramHolderUnknown">
        <source>Tallivor cannot tell who holds the name by which it knows that it runs, and that name takes no connection, so nothing was opened here.</source>
        <comment>ProgramHolderUnknown</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ProgramRequestTooLarge">
        <source>Tallivor already runs, and takes at most %1 documents (%2 bytes) from one launch: this launch names more, so nothing was opened here. Open them in smaller groups.</source>
        <comment>ProgramRequestTooLarge</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ProgramRequestNotTaken">
        <source>The running Tallivor does not take the documents of this launch (it may be another version of Tallivor), so nothing was opened here.</source>
        <comment>ProgramRequestNotTaken</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ProgramOfOtherVersion">
        <source>Another version of Tallivor runs and does not answer this one. Quit it first: nothing was opened here.</source>
        <comment>ProgramOfOtherVersion</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.PreferencesNotRead">
        <source>The preferences file cannot be read. It is left as it is: Tallivor uses its default settings, and this run&apos;s settings will not be written.</source>
        <comment>PreferencesNotRead</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.PreferencesNotWritten">
        <source>Tallivor could not write its settings into the preferences file below, which is left as it was. You can try again (for instance once there is room on the disk), or quit without saving this run&apos;s settings.</source>
        <comment>PreferencesNotWritten</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.PreferencesTooLarge">
        <source>The preferences cannot take this: their file would be larger than %1. Nothing was changed.</source>
        <comment>PreferencesTooLarge</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.DocumentHeld">
        <source>This document is open in another window or in another Tallivor. Open it again once that one has closed it.</source>
        <comment>DocumentHeld</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.SameNameOpen">
        <source>A window shows another document named %1, from %2. Close it to open this one.</source>
        <comment>SameNameOpen</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.SaveTooLarge">
        <source>The account is larger than a document can hold.</source>
        <comment>SaveTooLarge</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.SaveTooManyOperations">
        <source>The account has more operations than a document can hold.</source>
        <comment>SaveTooManyOperations</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.SaveAutomaticAmount">
        <source>An amount of the automatic operations is larger than a document can hold.</source>
        <comment>SaveAutomaticAmount</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.SaveInitialBalance">
        <source>The initial balance is larger than a document can hold.</source>
        <comment>SaveInitialBalance</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.SaveBankBalance">
        <source>The bank balance is larger than a document can hold.</source>
        <comment>SaveBankBalance</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.SaveNotTheFileRead">
        <source>This name now leads to another file than the one this window read, which is left as it is. Save As keeps the changes.</source>
        <comment>SaveNotTheFileRead</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.SaveFileChanged">
        <source>Another program has changed this file since this window read it: it is left as it is. Save As keeps the changes.</source>
        <comment>SaveFileChanged</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.SaveFileHeld">
        <source>This file is open in another window or in another Tallivor: it is left as it is.</source>
        <comment>SaveFileHeld</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.SaveAsOpenElsewhere">
        <source>Another window shows this document: nothing was saved. Choose another name, or close that window first.</source>
        <comment>SaveAsOpenElsewhere</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.SaveAsSameName">
        <source>A window shows another document named %1, from %2. Close it, or choose another name.</source>
        <comment>SaveAsSameName</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ExportNameEnding">
        <source>An export&apos;s name ends in .txt, .csv or .tvr.</source>
        <comment>ExportNameEnding</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ExportOwnDocument">
        <source>This is this window&apos;s own document: choose another name.</source>
        <comment>ExportOwnDocument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.UnopenedMore">
        <source>And %1 more that cannot be opened.</source>
        <comment>UnopenedMore</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.FileMissing">
        <source>This file does not exist.</source>
        <comment>FileMissing</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.NameNotText">
        <source>This file&apos;s name, or its folder&apos;s, holds bytes that are not UTF-8 text, which Tallivor cannot keep. Rename it, or choose another name.</source>
        <comment>NameNotText</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ReadNotAllowed">
        <source>Tallivor may not read this file.</source>
        <comment>ReadNotAllowed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ReadNotPlainFile">
        <source>This is not a plain file: a device, a pipe or a socket.</source>
        <comment>ReadNotPlainFile</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ReadTooLarge">
        <source>The file is larger than an account document can be.</source>
        <comment>ReadTooLarge</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ReadRefused">
        <source>The system refused the read: %1.</source>
        <comment>ReadRefused</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ImportStoppedAt">
        <source>Line %1 of %2</source>
        <comment>ImportStoppedAt</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ImportAddedNone">
        <source>The import stopped there: no operation was added.</source>
        <comment>ImportAddedNone</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ImportAddedOne">
        <source>The import stopped there, after adding 1 operation.</source>
        <comment>ImportAddedOne</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ImportAddedMany">
        <source>The import stopped there, after adding %1 operations.</source>
        <comment>ImportAddedMany</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ImportRefused">
        <source>This file cannot be imported.</source>
        <comment>ImportRefused</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ImportNameEnding">
        <source>An import's name ends in .txt or .csv.</source>
        <comment>ImportNameEnding</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ImportNotText">
        <source>It is not text: it holds NUL bytes, as pictures and programs do.</source>
        <comment>ImportNotText</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ImportTooLarge">
        <source>It is larger than %1, more than any list of operations.</source>
        <comment>ImportTooLarge</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.ImportTooManyLines">
        <source>It has more than %1 lines, more than any list of operations.</source>
        <comment>ImportTooManyLines</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.WriteDiskFull">
        <source>The disk is full.</source>
        <comment>WriteDiskFull</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.WriteQuotaUsedUp">
        <source>Your disk quota is used up.</source>
        <comment>WriteQuotaUsedUp</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.WriteReadOnly">
        <source>The disk or the folder is read-only.</source>
        <comment>WriteReadOnly</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.WriteFolderRefused">
        <source>Tallivor may not write in this folder.</source>
        <comment>WriteFolderRefused</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.WriteFileRefused">
        <source>Tallivor may not write over this file.</source>
        <comment>WriteFileRefused</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.WriteDiskError">
        <source>The disk reported an error.</source>
        <comment>WriteDiskError</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.WriteSizeLimit">
        <source>The file would pass the size limit set for Tallivor.</source>
        <comment>WriteSizeLimit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.WriteFolderInPlace">
        <source>A folder has this file&apos;s name.</source>
        <comment>WriteFolderInPlace</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.WriteRefused">
        <source>The system refused the write: %1.</source>
        <comment>WriteRefused</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.WriteKeptCopy">
        <source>The file&apos;s previous content is kept in %1.</source>
        <comment>WriteKeptCopy</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.WriteNoAccessList">
        <source>The file system takes no access list (ACL), which this copy needs to stay open to exactly the users of its original.</source>
        <comment>WriteNoAccessList</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.WriteAccessListUnread">
        <source>Tallivor cannot read this file&apos;s access list (ACL), which the file must keep when it is saved.</source>
        <comment>WriteAccessListUnread</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.WriteFileUnread">
        <source>Tallivor may not read this file, so it cannot keep a copy of what the file holds before writing over it.</source>
        <comment>WriteFileUnread</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.WriteStateFolder">
        <source>Tallivor could not keep this file&apos;s previous content in its state folder, %1.</source>
        <comment>WriteStateFolder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="Erreurs.WriteNoStateFolder">
        <source>Tallivor has no state folder in which to keep this file&apos;s previous content: neither HOME nor XDG_STATE_HOME (as a full path) is set.</source>
        <comment>WriteNoStateFolder</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mFenetre1</name>
    <message id="mFenetre1.soldebanque">
        <source>Bank balance</source>
        <comment>soldebanque</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.SoldeInit">
        <source>Init. balance</source>
        <comment>SoldeInit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.efListeOperations">
        <source>Operations list</source>
        <comment>efListeOperations</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.bSaisie">
        <source>Add</source>
        <comment>bSaisie</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.bModifNom">
        <source>Modif.</source>
        <comment>bModifNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.bSupprimer">
        <source>Delete</source>
        <comment>bSupprimer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.bPointage">
        <source>Pointing</source>
        <comment>bPointage</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.efentete">
        <source>P&#9;Date&#9;type&#9;Description&#9;Category&#9;Debit&#9;Credit&#9;Progressive Balance</source>
        <comment>efentete</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.helpSoldeBanque">
        <source>Tallivor comput the balance by added only the pointed operations. That you let to compare this amount with your bank balance. If you observe a gap, it&apos;s on erreur somewhere, it&apos;s your challenge to find her.</source>
        <comment>helpSoldeBanque</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.helpBSaisie">
        <source>Added a window to enter new operations.</source>
        <comment>helpBSaisie</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.helpbModif">
        <source>Let edition of selected operation</source>
        <comment>helpbModif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.helpbSupprimer">
        <source>Let to delete a selected operation(s).</source>
        <comment>helpbSupprimer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.helpbPointage">
        <source>Point the operation by adding a cross in start of the line. The bank balance is calculate by adding only the pointed operations. That let to compare the amount calculate by your bank and the amount calculate by Tallivor.</source>
        <comment>helpbPointage</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.HelpSoldeInit">
        <source>Balance before you enter a first operation. To edit just double click</source>
        <comment>HelpSoldeInit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.bPrint">
        <source>Print</source>
        <comment>bPrint</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.bPrintSelection">
        <source>Print the selection</source>
        <comment>bPrintSelection</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.HelpbPrint">
        <source>Print the entirely file or some selected lines</source>
        <comment>HelpbPrint</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.bDePointage">
        <source>Del. Pointing</source>
        <comment>bDePointage</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.Budget">
        <source>Budget</source>
        <comment>Budget</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.efentetebudget">
        <source>Category&#9;Montly&#9;Yearly</source>
        <comment>efentetebudget</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.Tabcategorie">
        <source>Category</source>
        <comment>Tabcategorie</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.TabType">
        <source>Type</source>
        <comment>TabType</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.TabDescription">
        <source>Description</source>
        <comment>TabDescription</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.efEnteteStat">
        <source>Category&#9;Real Debit&#9;Real Credit&#9;Budgeted Debit&#9;Budgeted Credit</source>
        <comment>efEnteteStat</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.efEnteteStatType">
        <source>Type&#9;Number&#9;Debit&#9;Credit</source>
        <comment>efEnteteStatType</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.efEnteteStatDescription">
        <source>Description&#9;Number&#9;Debit&#9;Credit</source>
        <comment>efEnteteStatDescription</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.HelpTableauStatistiques">
        <source>Find</source>
        <comment>HelpTableauStatistiques</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.objectif">
        <source>Objective</source>
        <comment>objectif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.BilanMensuel">
        <source>Monthly balance (Debit-Credit)</source>
        <comment>BilanMensuel</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.MoyenneProgressive">
        <source>Progressive average</source>
        <comment>MoyenneProgressive</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.bTotalMensuel">
        <source>Monthly total : </source>
        <comment>bTotalMensuel</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mFenetre1.Titleapropos">
        <source>About Tallivor</source>
        <comment>Titleapropos</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>routines</name>
    <message id="routines.PageN">
        <source>Page </source>
        <comment>PageN</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.SansTitre">
        <source>Untitled</source>
        <comment>SansTitre</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.kLettresMois">
        <source>JFMAMJJASOND</source>
        <comment>kLettresMois</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.bOK">
        <source>OK</source>
        <comment>bOK</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.SYMBOLEMONAIE">
        <source>$</source>
        <comment>SYMBOLEMONAIE</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Categorie00">
        <source>Ordinary spent</source>
        <comment>Categorie00</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Categorie01">
        <source>Cash</source>
        <comment>Categorie01</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Categorie02">
        <source>Car</source>
        <comment>Categorie02</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Categorie03">
        <source>Microcomputing</source>
        <comment>Categorie03</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Categorie04">
        <source>House</source>
        <comment>Categorie04</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Categorie05">
        <source>Bank transfer</source>
        <comment>Categorie05</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Categorie06">
        <source>Extra Spent</source>
        <comment>Categorie06</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Categorie07">
        <source>Refund operation</source>
        <comment>Categorie07</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Categorie08">
        <source>Profes. operation</source>
        <comment>Categorie08</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Categorie09">
        <source>Holidays</source>
        <comment>Categorie09</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Categorie10">
        <source>Taxes</source>
        <comment>Categorie10</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Libelle00">
        <source>Supermarket&#9;Ordinary spent&#9;Card&#9; &#9; </source>
        <comment>Libelle00</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Libelle01">
        <source>Personnel cash&#9;Cash&#9;Card&#9;60&#9; </source>
        <comment>Libelle01</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Libelle02">
        <source>Restaurant&#9;Extra spent&#9;Card&#9; &#9; </source>
        <comment>Libelle02</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Libelle03">
        <source>Telephone&#9;Ordinary spent&#9;Transfert&#9; &#9; </source>
        <comment>Libelle03</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Libelle04">
        <source>Gasoline&#9;CAR&#9;Card&#9; &#9; </source>
        <comment>Libelle04</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Libelle05">
        <source>Health Insurance&#9;Refund operation&#9;Transfert&#9; &#9; </source>
        <comment>Libelle05</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Libelle06">
        <source>Complementary&#9;Refund operation&#9;Transfert&#9; &#9; </source>
        <comment>Libelle06</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Libelle07">
        <source>Current Count&#9;Bank transfer&#9;Transfer&#9; &#9; </source>
        <comment>Libelle07</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.Libelle08">
        <source>Depot count&#9;Bank transfer&#9;Transfer&#9; &#9; </source>
        <comment>Libelle08</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.nature00">
        <source>Cheque</source>
        <comment>nature00</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.nature01">
        <source>Depot Count</source>
        <comment>nature01</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.nature02">
        <source>Transfer</source>
        <comment>nature02</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.nature03">
        <source>Card</source>
        <comment>nature03</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="routines.nature04">
        <source>Auto Transf.</source>
        <comment>nature04</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mSaisie</name>
    <message id="mSaisie.efJour">
        <source>Day</source>
        <comment>efJour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.efMois">
        <source>Month</source>
        <comment>efMois</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.efAnnee">
        <source>Year</source>
        <comment>efAnnee</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.efNcheque">
        <source>Bank Check</source>
        <comment>efNcheque</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.efDebit">
        <source>Debit</source>
        <comment>efDebit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.efCredit">
        <source>Credit</source>
        <comment>efCredit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.bEcritureOpeAuto">
        <source>Writing monthly auto operations</source>
        <comment>bEcritureOpeAuto</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.HelpAnnee">
        <source>Click on the arrows or scroll up / down to increase or decrease.</source>
        <comment>HelpAnnee</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.HelpMenuType">
        <source>Select the item that you want. If You want to add,  del or modify some items, choose &quot;Preferences&quot; in menu application.</source>
        <comment>HelpMenuType</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.helpMenuLibelle">
        <source>Select the item that you want or enter directly in top field. If You want to add, del or modify some items, choose &quot;Preferences&quot; in menu application.</source>
        <comment>helpMenuLibelle</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.helpFieldCheque">
        <source>Number of next bank check</source>
        <comment>helpFieldCheque</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.HelpFieldLibelle">
        <source>Enter your comment or select the item that you want in menu below.</source>
        <comment>HelpFieldLibelle</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.helpMenuCategorie">
        <source>Select the item that you want. If You want to add,  del or modify some items, choose &quot;Preferences&quot; in menu application.</source>
        <comment>helpMenuCategorie</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.helpFieldDebit">
        <source>Enter here the debit value.</source>
        <comment>helpFieldDebit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.helpFieldCredit">
        <source>Enter here the credit value.</source>
        <comment>helpFieldCredit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.HelpOpMens">
        <source>The monthly and annual automatic operations will add. Only operation correspondent with select month will write. &#13;To edit automatic operations, see the item &quot;Auto. Monthly/Annual Operations&quot; in menu &quot;Options&quot;. It is possible to activate the button by maintaining the key &quot;Option&quot; or &quot;Alt&quot; inserted.</source>
        <comment>HelpOpMens</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.TitreWAutoMois">
        <source>Montly automatic operations</source>
        <comment>TitreWAutoMois</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.TitreWAutoAnnee">
        <source>Yearly automatic operations</source>
        <comment>TitreWAutoAnnee</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.TitreSaisieOpMensuelles">
        <source>Seizure / Modif montly automatic operations</source>
        <comment>TitreSaisieOpMensuelles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.TitreSaisieOpAnnuelles">
        <source>Seizure / modif. Yearly automatic operation</source>
        <comment>TitreSaisieOpAnnuelles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.emettreson">
        <source>Play a beep when is writing.</source>
        <comment>emettreson</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.HelpcbBeep">
        <source>You will warn by a beep when this operation will write.</source>
        <comment>HelpcbBeep</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.efPointage">
        <source>Pointing</source>
        <comment>efPointage</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.efM1">
        <source>J</source>
        <comment>efM1</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.TitreSaisieOp">
        <source>Seizure / Modification</source>
        <comment>TitreSaisieOp</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.Aujourdhui">
        <source>Today</source>
        <comment>Aujourdhui</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.HelpJour">
        <source>Click on the arrows or scroll up / down to increase or decrease.</source>
        <comment>HelpJour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.HelpMois">
        <source>Click on the arrows or scroll up / down to increase or decrease.</source>
        <comment>HelpMois</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mSaisie.HelpTexteTropLong">
        <source>This text is longer than Tallivor lets you edit: only its beginning is shown, and it is kept as it is.</source>
        <comment>HelpTexteTropLong</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mDialogs</name>
    <message id="mDialogs.efEnregistrerModif">
        <source>Record modifications before closing ?</source>
        <comment>efEnregistrerModif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.bEnregistrer">
        <source>Record</source>
        <comment>bEnregistrer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.bNePasEnregistrer">
        <source>Don&apos;t record</source>
        <comment>bNePasEnregistrer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.bAnnuler">
        <source>Cancel</source>
        <comment>bAnnuler</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efVoulezVousSupprimer">
        <source>Do you want to delete operation(s) ?</source>
        <comment>efVoulezVousSupprimer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.bSupprimerDg">
        <source>Delete</source>
        <comment>bSupprimerDg</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.EcrireAutos">
        <source>Would you want to write auto operations to ?</source>
        <comment>EcrireAutos</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efRechercher">
        <source>Search</source>
        <comment>efRechercher</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.TitreStatistiques">
        <source>Statistics</source>
        <comment>TitreStatistiques</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efDebut">
        <source>Beginning</source>
        <comment>efDebut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efFin">
        <source>End</source>
        <comment>efFin</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.AutresCodes">
        <source>• Another Codes ---------------------------------------------------------</source>
        <comment>AutresCodes</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.Total">
        <source>••Total . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .</source>
        <comment>Total</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.LegendMore">
        <source>and %1 more</source>
        <comment>LegendMore</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.TitreDetailStat">
        <source>Statistics detail</source>
        <comment>TitreDetailStat</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efenteteDetailStat">
        <source>P&#9;Date&#9;Type&#9;Description&#9;Debit&#9;Credit&#9;Accumulation</source>
        <comment>efenteteDetailStat</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.bValidationModif">
        <source>Validate modif.</source>
        <comment>bValidationModif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efTotal12mois">
        <source>Total over the last 12 months</source>
        <comment>efTotal12mois</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efenteteOpAutoMois">
        <source> &#9;Date&#9;Type&#9;Description&#9;Category &#9;Debit&#9;Credit&#9;Balance</source>
        <comment>efenteteOpAutoMois</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efenteteOpAutoAnnuelles">
        <source> &#9;Date&#9;Type&#9;Description&#9; Category&#9;Debit&#9;Credit&#9;Annual Total</source>
        <comment>efenteteOpAutoAnnuelles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efenteteOpAutoAnRecap">
        <source> &#9;Jan&#9;Feb&#9;Mar&#9;Apr&#9;May&#9;Jun&#9;Jui&#9;Aug&#9;Sep&#9;Oct&#9;Nov&#9;Dec&#9;Total</source>
        <comment>efenteteOpAutoAnRecap</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efProposDesc">
        <source>Software to manage your banking account.</source>
        <comment>efProposDesc</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efEcritiMac">
        <source>Written in C++ with Qt, on a Linux computer.</source>
        <comment>efEcritiMac</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efAuteur">
        <source>Author</source>
        <comment>efAuteur</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efTraducteur">
        <source> </source>
        <comment>efTraducteur</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efPreferences">
        <source>Preferences</source>
        <comment>efPreferences</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efNatures">
        <source>Type</source>
        <comment>efNatures</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efCategories">
        <source>Category</source>
        <comment>efCategories</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efLibelles">
        <source>Description</source>
        <comment>efLibelles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efDivers">
        <source>Miscellaneous</source>
        <comment>efDivers</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efSonorisation">
        <source>Sounding</source>
        <comment>efSonorisation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.bCreer">
        <source>Create</source>
        <comment>bCreer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.helpBcreerNature">
        <source>Enter a new type of expense, and click here.</source>
        <comment>helpBcreerNature</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.HelpBCreerCat">
        <source>Enter a new type of category, and click here.</source>
        <comment>HelpBCreerCat</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.helpBcreerLibelle">
        <source>Enter a new description and validate by click here.</source>
        <comment>helpBcreerLibelle</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.helpBvalidation">
        <source>Validate the modification of selected line.</source>
        <comment>helpBvalidation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.helpbsupprimerPrefs">
        <source>Let to delete the selected line.</source>
        <comment>helpbsupprimerPrefs</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.bAjoutNatureCheque">
        <source>Add type « Cheque »</source>
        <comment>bAjoutNatureCheque</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.helpBAjoutChequeNature">
        <source>Adds the &quot;Check&quot; expense nature, with serial number management.</source>
        <comment>helpBAjoutChequeNature</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efEnteteLibellesPrefs">
        <source>Description&#9;Category&#9;Type&#9;Debit&#9;Credit&#9;&#9;</source>
        <comment>efEnteteLibellesPrefs</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efCouleurLignesCredits">
        <source>Color of credit lines</source>
        <comment>efCouleurLignesCredits</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.ChoisirCouleurCredit">
        <source>Choose the color of credit lines</source>
        <comment>ChoisirCouleurCredit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efCouleurLignesDebits">
        <source>Color of debit lines</source>
        <comment>efCouleurLignesDebits</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.ChoisirCouleurDebit">
        <source>Choose the color of debit lines</source>
        <comment>ChoisirCouleurDebit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efCouleurSoldeNegatif">
        <source>negative balance color</source>
        <comment>efCouleurSoldeNegatif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.ChoisirCouleurSoldeNegatif">
        <source>Choose the color of negative balances</source>
        <comment>ChoisirCouleurSoldeNegatif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efCouleurSoldePositif">
        <source>Positive balance color</source>
        <comment>efCouleurSoldePositif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.ChoisirCouleurSoldePositif">
        <source>Choose the color of positive or null balances</source>
        <comment>ChoisirCouleurSoldePositif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efCouleurLignesPaires">
        <source>Color of lines paire</source>
        <comment>efCouleurLignesPaires</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.ChoisirCouleurPaires">
        <source>Choose the color of paire lines</source>
        <comment>ChoisirCouleurPaires</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efCouleurLignesPointees">
        <source>Color of lines pointed</source>
        <comment>efCouleurLignesPointees</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.ChoisirCouleurPointees">
        <source>Choose the color of pointed lines</source>
        <comment>ChoisirCouleurPointees</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.HelpSelectCouleur">
        <source>Click to open the color dialog.</source>
        <comment>HelpSelectCouleur</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.CbPrintColor">
        <source>Don&apos;t print the background colors</source>
        <comment>CbPrintColor</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.helpNoPrintColorLines">
        <source>The color attributed to lines will not print</source>
        <comment>helpNoPrintColorLines</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.CbLignesHoriNom">
        <source>Adds horizontal lines to separate operations.</source>
        <comment>CbLignesHoriNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.helpLignesHorizontales">
        <source>Operations are separate by lines.</source>
        <comment>helpLignesHorizontales</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.CbLignesVertiNom">
        <source>Adds vertical lines to separate columns.</source>
        <comment>CbLignesVertiNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.helpLignesVerticales">
        <source>Columns are separate by lines.</source>
        <comment>helpLignesVerticales</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.CbRepDateJour">
        <source>Displays a mark on the line corresponding to today&apos;s date.</source>
        <comment>CbRepDateJour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.helpCbRepereDateJour">
        <source>Allows you to visually locate the line closest to the current date in the list of operations.</source>
        <comment>helpCbRepereDateJour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.cbProposeDateJour">
        <source>Put the daytime date when the data entry window open.</source>
        <comment>cbProposeDateJour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.helpProposerDateJour">
        <source>At the open window of enter.&#13;If deactivate, the date will be the last use.&#13;If activate, the date will be today&apos;s date.</source>
        <comment>helpProposerDateJour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.cbSauvegardeAuto">
        <source>Automatic save every 30 seconds.</source>
        <comment>cbSauvegardeAuto</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.helpSauvegardeAuto">
        <source>Save automatiquely in file.</source>
        <comment>helpSauvegardeAuto</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.gbPositionListe">
        <source>Position of operations list when the window open.</source>
        <comment>gbPositionListe</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.rbDebutListeNom">
        <source>Start of list</source>
        <comment>rbDebutListeNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.HelpDebutListe">
        <source>When you open account, Tallivor posting the first operation on a list.</source>
        <comment>HelpDebutListe</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.rbNonPointeeNom">
        <source>First operation not pointing</source>
        <comment>rbNonPointeeNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.HelpNonPointee">
        <source>When you open account, Tallivor posting the first operation not pointing.</source>
        <comment>HelpNonPointee</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.rbFinListeNom">
        <source>End of list</source>
        <comment>rbFinListeNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.HelpFinListe">
        <source>When you open account, Tallivor posting the end of operations list.</source>
        <comment>HelpFinListe</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.rbDateJourNom">
        <source>Current date</source>
        <comment>rbDateJourNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.HelpDateJour">
        <source>When you open account, the list of the operations will be positioned at the current date.</source>
        <comment>HelpDateJour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efValidSaisie">
        <source>Validation of data entry</source>
        <comment>efValidSaisie</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efOpenSaisie">
        <source>Open data entry window</source>
        <comment>efOpenSaisie</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efModifOpe">
        <source>Modification of operation</source>
        <comment>efModifOpe</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efSupOpe">
        <source>Delete of operation</source>
        <comment>efSupOpe</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efAlerte">
        <source>Error and alert</source>
        <comment>efAlerte</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efMusiqueIntroNom">
        <source>Played when you open Tallivor</source>
        <comment>efMusiqueIntroNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.bChoisir">
        <source>Select</source>
        <comment>bChoisir</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.efTitreSelectSon">
        <source>Select the .mp3 file to play</source>
        <comment>efTitreSelectSon</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.bTryAgain">
        <source>Try Again</source>
        <comment>bTryAgain</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.bQuitWithoutSettings">
        <source>Quit Without Saving Settings</source>
        <comment>bQuitWithoutSettings</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.ReplaceExisting">
        <source>This file already exists. Do you want to replace it with this account?</source>
        <comment>ReplaceExisting</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.bReplace">
        <source>Replace</source>
        <comment>bReplace</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mDialogs.ReplaceWithExport">
        <source>This file already exists. Do you want to replace it with the exported operations?</source>
        <comment>ReplaceWithExport</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mMenu</name>
    <message id="mMenu.mFichier">
        <source>File</source>
        <comment>mFichier</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mOuvrir">
        <source>Open...</source>
        <comment>mOuvrir</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mImporter">
        <source>Import...</source>
        <comment>mImporter</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mExporter">
        <source>Export...</source>
        <comment>mExporter</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mSauvegarder">
        <source>Save</source>
        <comment>mSauvegarder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mSauvegarderSous">
        <source>Save As...</source>
        <comment>mSauvegarderSous</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mImprimer">
        <source>Print...</source>
        <comment>mImprimer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mQuitter">
        <source>Quit</source>
        <comment>mQuitter</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mApropos">
        <source>About Tallivor...</source>
        <comment>mApropos</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mEdition">
        <source>Edit</source>
        <comment>mEdition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mAnnuler">
        <source>Undo</source>
        <comment>mAnnuler</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mCouper">
        <source>Cut</source>
        <comment>mCouper</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mCopier">
        <source>Copie</source>
        <comment>mCopier</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mColler">
        <source>Paste</source>
        <comment>mColler</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mEffacer">
        <source>Delete</source>
        <comment>mEffacer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mCalcul">
        <source>Calculation</source>
        <comment>mCalcul</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mSoldeBanque">
        <source>Bank balance</source>
        <comment>mSoldeBanque</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mSoldeProgressif">
        <source>Progressive balance</source>
        <comment>mSoldeProgressif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mStatistiques">
        <source>Statistics</source>
        <comment>mStatistiques</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mOptions">
        <source>Options</source>
        <comment>mOptions</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mOperationsAutoMensuelles">
        <source>Monthly Auto Operations</source>
        <comment>mOperationsAutoMensuelles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mOperationsAutoAnnuelles">
        <source>Annual Auto Operations</source>
        <comment>mOperationsAutoAnnuelles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mPreferences">
        <source>Preferences...</source>
        <comment>mPreferences</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mNouveau">
        <source>New</source>
        <comment>mNouveau</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mImprimerSelect">
        <source>Print the selection...</source>
        <comment>mImprimerSelect</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mFermer">
        <source>Close</source>
        <comment>mFermer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mFormatImpression">
        <source>Print setup...</source>
        <comment>mFormatImpression</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mModifier">
        <source>Modify</source>
        <comment>mModifier</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mExporterSelect">
        <source>Export the selection...</source>
        <comment>mExporterSelect</comment>
        <translation type="unfinished"></translation>
    </message>
    <message id="mMenu.mBudget">
        <source>Budget</source>
        <comment>mBudget</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
