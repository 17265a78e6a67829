#pragma once

#include <QLocale>
#include <QString>

#include <vector>

class QCoreApplication;

// Localisable texts: each key ("mSaisie.efDebit") is looked up by itself in
// the installed string tables (Qt translations compiled with ids: the key is
// the message id, the English default its source text). A table that lacks
// the key gives the English default, even when it translates another key
// with the same English default: keys never borrow each other's texts.
// Nothing is cached.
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
