#pragma once

#include <QLocale>
#include <QString>

#include <vector>

class QCoreApplication;

// Localisable texts: each key ("mSaisie.efDebit") is looked up through Qt's
// translation system with the module as context, the English default as
// source text and the key's name as disambiguation, so that two keys with
// one English default stay distinct for translators. Nothing is cached.
namespace Texts {

struct Entry
{
    const char *module;
    const char *name;
    const char *english; // UTF-8
};

QString lookup(const char *module, const char *english, const char *name);

// Every key with its English default, in the modules' own order.
const std::vector<Entry> &all();

// Installs the string table "tallivor_<language>.qm" found in the directory
// for the locale (the compiled-in tables live in ":/strings"). Without a
// table every text is its English default. Returns true when one was loaded.
bool installTranslations(QCoreApplication *application, const QLocale &locale,
                         const QString &directory = QStringLiteral(":/strings"));

} // namespace Texts
