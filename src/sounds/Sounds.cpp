/*
 * Checks a requested sound name against a fixed list and passes a match to the current sound
 * output.
 */
#include "sounds/Sounds.h"

#include "sounds/SoundOutput.h"
#include "texts/TextCompare.h"

namespace Sounds {

const QStringList &names()
{
    // Built once, on the first call, and handed out by reference from then on.
    static const QStringList list = {
        QStringLiteral("Basso"), QStringLiteral("Blow"), QStringLiteral("Bottle"),
        QStringLiteral("Frog"), QStringLiteral("Funk"), QStringLiteral("Glass"),
        QStringLiteral("Hero"), QStringLiteral("Morse"), QStringLiteral("Ping"),
        QStringLiteral("Pop"), QStringLiteral("Purr"), QStringLiteral("Sosumi"),
        QStringLiteral("Submarine"), QStringLiteral("Tink"),
    };
    return list;
}

} // namespace Sounds

namespace Erreurs {

void JoueSon(const QString &name)
{
    // The list has no such name either, so this return only saves the search.
    if (name == QLatin1String("---"))
        return;
    for (const QString &known : Sounds::names()) {
        if (routines::sameText(name, known)) {
            SoundOutput::instance().playNamed(name);
            return;
        }
    }
}

} // namespace Erreurs
