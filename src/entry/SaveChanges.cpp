/*
 * Builds the three-button question about unsaved changes and shares one dialog between callers,
 * created by the first call of instance().
 */
#include "entry/SaveChanges.h"

#include "app/SettingsStore.h"
#include "sounds/Sounds.h"
#include "texts/TextTable.h"

#include <QPointer>
#include <QPushButton>

namespace {
QPointer<SaveChanges> g_instance;
}

SaveChanges *SaveChanges::instance()
{
    if (!g_instance)
        g_instance = new SaveChanges;
    return g_instance.data();
}

// Looking here first avoids creating the dialog, and with it the alert that the constructor plays.
SaveChanges *SaveChanges::existing()
{
    return g_instance.data();
}

SaveChanges::SaveChanges() : ConfirmationDialog("SaveChanges", QSize(418, 142))
{
    addQuestion(mDialogs::efEnregistrerModif(), QRect(70, 20, 303, 30));
    QPushButton *save = addButton("Save", mDialogs::bEnregistrer(), QRect(287, 80, 105, 20), QStringLiteral("Save"));
    addButton("Cancel", mDialogs::bAnnuler(), QRect(154, 80, 121, 20), QStringLiteral("Cancel"));
    addCautionIcon();
    addButton("NoSave", mDialogs::bNePasEnregistrer(), QRect(13, 80, 135, 20), QStringLiteral("NoSave"));
    // Return saves, so a hasty key press does not discard the changes.
    save->setDefault(true);
    // The opening of the dialog sounds the alert once, when it is created.
    Erreurs::JoueSon(routines::gSonorisation.value(routines::SoundAlert));
}
