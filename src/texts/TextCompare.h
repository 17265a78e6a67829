#pragma once

#include <QString>

// The program's ordinary comparison of texts ignores letter case, for
// equality (sound names, categories, the cheque type) and for ordering
// (sorting on a text column, the description index) alike. Nothing is trimmed.
namespace routines {

inline bool sameText(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

inline int compareText(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// Whether two names of documents are one name, for the rule that keeps two
// documents of one name from being open at once: letter case ignored, and
// their Unicode forms too (compared composed, NFC), since one name reaches
// the program typed composed ("café") or decomposed, as some systems write
// names, and both look alike in a title. Only names of files are compared
// so: the texts a document holds (categories, types, descriptions) are the
// user's own, compared as stored by sameText, and nothing is rewritten.
inline bool sameDocumentName(const QString &a, const QString &b)
{
    if (sameText(a, b))
        return true;
    return a.toCaseFolded().normalized(QString::NormalizationForm_C)
        == b.toCaseFolded().normalized(QString::NormalizationForm_C);
}

} // namespace routines
