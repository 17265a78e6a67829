/*
 * Asks whether to retry a failed write of the preferences, through one dialog that is built on
 * first use and then reused. The constructor leaves the question empty; each call fills it in with
 * the file and the reason, plays the alert sound and waits for the answer.
 */
#include "app/PreferencesNotWritten.h"

#include "settings/SettingsStore.h"
#include "sounds/Sounds.h"
#include "texts/TextTable.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Goes back to null by itself if the dialog is deleted, so instance() then builds a new one and
// existing() never returns a dangling pointer.
QPointer<PreferencesNotWritten> g_instance;

const QString kTryAgain = QStringLiteral("TryAgain");

} // namespace

PreferencesNotWritten *PreferencesNotWritten::instance()
{
    if (!g_instance)
        g_instance = new PreferencesNotWritten;
    return g_instance.data();
}

PreferencesNotWritten *PreferencesNotWritten::existing()
{
    return g_instance.data();
}

PreferencesNotWritten::PreferencesNotWritten() : ConfirmationDialog("PreferencesNotWritten", QSize(480, 186))
{
    m_question = addQuestion(QString(), QRect(70, 15, 395, 126));
    addCautionIcon();
    addButton("QuitWithoutSaving", mDialogs::bQuitWithoutSettings(), QRect(13, 152, 215, 20),
              QStringLiteral("QuitWithoutSaving"));
    QPushButton *tryAgain = addButton("TryAgain", mDialogs::bTryAgain(), QRect(345, 152, 120, 20), kTryAgain);
    tryAgain->setDefault(true);
}

bool PreferencesNotWritten::askToTryAgain(const QString &file, const QString &reason, QWidget *parent)
{
    m_question->setText(Erreurs::PreferencesNotWritten() + u'\n' + wrappablePath(file) + u'\n' + reason);
    Erreurs::JoueSon(routines::gSonorisation.value(routines::SoundAlert));
    // Only this button's result means a retry; any other result counts as quitting without saving.
    return ask(parent) == kTryAgain;
}
