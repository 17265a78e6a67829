/*
 * Builds a message id from module and name and asks Qt's installed translators on each call, so a
 * table installed later changes only the lookups made after it.
 */
#include "texts/Texts.h"

#include <QCoreApplication>
#include <QTranslator>

namespace Texts {

QString lookup(const char *module, const char *english, const char *name)
{
    // An id-based table answers the id itself when it does not hold it.
    const QByteArray key = QByteArray(module) + '.' + name;
    const QString translated = QCoreApplication::translate(nullptr, key.constData());
    // An empty translation counts as a missing one and gives the English default too.
    if (translated.isEmpty() || translated == QLatin1String(key))
        return QString::fromUtf8(english);
    return translated;
}

bool installTranslations(QCoreApplication *application, const QLocale &locale,
                         const QString &directory)
{
    auto *translator = new QTranslator(application);
    if (!translator->load(locale, QStringLiteral("tallivor"), QStringLiteral("_"), directory)) {
        // The application is its parent and would otherwise keep the unused translator until it
        // ends.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace Texts
