<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Erreurs</name>
    <message id="Erreurs.erreur02">
        <source>Incorrect day</source>
        <comment>erreur02</comment>
        <translation>Jour incorrect</translation>
    </message>
</context>
<context>
    <name>mFenetre1</name>
    <message id="mFenetre1.bSupprimer">
        <source>Delete</source>
        <comment>bSupprimer</comment>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>mMenu</name>
    <message id="mMenu.mEffacer">
        <source>Delete</source>
        <comment>mEffacer</comment>
        <translation>Effacer</translation>
    </message>
</context>
<context>
    <name>mSaisie</name>
    <message id="mSaisie.HelpJour">
        <source>Click on the arrows or scroll up / down to increase or decrease.</source>
        <comment>HelpJour</comment>
        <translation>Flèches ou molette pour changer le jour.</translation>
    </message>
    <message id="mSaisie.HelpMois">
        <source>Click on the arrows or scroll up / down to increase or decrease.</source>
        <comment>HelpMois</comment>
        <translation>Flèches ou molette pour changer le mois.</translation>
    </message>
</context>
<context>
    <name>mDialogs</name>
    <message id="mDialogs.bAjoutNatureCheque">
        <source>Add type « Cheque »</source>
        <comment>bAjoutNatureCheque</comment>
        <translation>Ajouter le type « Chèque »</translation>
    </message>
    <message id="mDialogs.helpProposerDateJour">
        <source>At the open window of enter.&#13;If deactivate, the date will be the last use.&#13;If activate, the date will be today&apos;s date.</source>
        <comment>helpProposerDateJour</comment>
        <translation>Première ligne&#13;Deuxième ligne</translation>
    </message>
</context>
</TS>
