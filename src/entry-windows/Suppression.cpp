/*
 * Builds the delete question on top of ConfirmationDialog, whose ask() shows it and returns the
 * answer.
 */
#include "entry-windows/Suppression.h"

#include "texts/TextTable.h"

#include <QPointer>
#include <QPushButton>

namespace {
QPointer<Suppression> g_instance;
}

Suppression *Suppression::instance()
{
    if (!g_instance)
        g_instance = new Suppression;
    return g_instance.data();
}

Suppression *Suppression::existing()
{
    return g_instance.data();
}

Suppression::Suppression() : ConfirmationDialog("Suppression", QSize(417, 121))
{
    addCautionIcon();
    addQuestion(mDialogs::efVoulezVousSupprimer(), QRect(70, 20, 329, 42));
    addButton("Cancel", mDialogs::bAnnuler(), QRect(104, 74, 105, 20), QStringLiteral("Cancel"));
    // The answer is "Delete" although the object is named "Save"; callers receive the answer text.
    QPushButton *remove = addButton("Save", mDialogs::bSupprimerDg(), QRect(216, 74, 111, 20), QStringLiteral("Delete"));
    // Return therefore confirms the deletion.
    remove->setDefault(true);
}
