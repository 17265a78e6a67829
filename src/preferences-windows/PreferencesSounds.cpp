// The sounds of six events and the music of the start-up. A sound chosen
// is heard at once; a music file chosen is played once as a test.
#include "preferences-windows/Preferences.h"

#include "files/FileTypes.h"
#include "files/ShellPath.h"
#include "preferences/PreferenceRules.h"
#include "settings/SettingsStore.h"
#include "sounds/SoundOutput.h"
#include "sounds/Sounds.h"
#include "texts/Limits.h"
#include "texts/TextTable.h"
#include "widgets/HeldText.h"
#include "windows/FileChooser.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

void Preferences::Son_SelectionChanged(int index)
{
    QComboBox *son = Son(index);
    if (m_pInitialisation || !son || index >= m_shownSounds.size())
        return;
    // A longer name lengthens the file a little: the choice stays within
    // the bound too, or goes back.
    if (!fitsWith([](PreferencesFile::Lists &) {})) {
        const QSignalBlocker blocker(son);
        son->setCurrentIndex(m_shownSounds.at(index));
        return;
    }
    m_shownSounds[index] = son->currentIndex();
    Erreurs::JoueSon(son->currentText());
}

void Preferences::PushButton1_Pressed()
{
    const QString chosen = FileChooser::instance().openFile(
        nullptr, mDialogs::efTitreSelectSon(), FileTypes::dialogFilter(QStringLiteral("audio/mp3;audio/MPG3")));
    if (chosen.isEmpty()) {
        m_heldMusique->setText(QString());
        return;
    }
    // The path is kept on one line of the preferences file: a path that
    // cannot be is refused, and the field keeps what it held.
    if (PreferenceRules::holdsControlCharacter(chosen))
        return;
    const QString escaped = ShellPath::escape(chosen);
    if (escaped.size() > Limits::kMaximumPathLength
        || !fitsWith([&](PreferencesFile::Lists &lists) { lists.sounds[routines::SoundStartupMusic] = escaped; }))
        return;
    m_heldMusique->setText(escaped);
    SoundOutput::instance().playFile(ShellPath::unescape(m_heldMusique->text()));
}
