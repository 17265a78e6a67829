/*
 * Passes text lookups to Qt's translation system and loads the translator that answers them.
 */
#include "foundations/Texts.h"

#include <QCoreApplication>
#include <QTranslator>

namespace Texts {

QString lookup(const char *module, const char *english, const char *name)
{
    return QCoreApplication::translate(module, english, name);
}

bool installTranslations(QCoreApplication *application, const QLocale &locale,
                         const QString &directory)
{
    // Qt does not take ownership of an installed translator, so the application is made its
    // parent.
    auto *translator = new QTranslator(application);
    if (!translator->load(locale, QStringLiteral("tallivor"), QStringLiteral("_"), directory)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace Texts
