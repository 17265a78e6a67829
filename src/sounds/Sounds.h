#pragma once

#include <QString>
#include <QStringList>

namespace Sounds {

// The fourteen named sounds, in alphabetical order; "NAME.wav" is each file.
const QStringList &names();

} // namespace Sounds

namespace Erreurs {

// Plays the named sound: "---", an empty name and a name that is none of the
// fourteen play nothing. Names are compared ignoring letter case; the output
// receives the name as requested. Never waits, never stops a sound.
void JoueSon(const QString &name);

} // namespace Erreurs
