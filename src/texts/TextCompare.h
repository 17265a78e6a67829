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
// their Unicode forms too, since one name reaches the program typed
// composed ("café") or decomposed, as some systems write names, and both
// look alike in a title. Unicode's caseless match of canonical forms: each
// name decomposed (NFD), its case folded, then normalised again (NFC). A
// fold before the first normalisation would part forms that are one name:
// "İ" and "I" + U+0307, or "ᾳ" and "α" + U+0345, whose mark folds to a
// letter of its own. Only names of files are compared so: the texts a
// document holds (categories, types, descriptions) are the user's own,
// compared as stored by sameText, and nothing is rewritten.
inline QString documentNameKey(const QString &name)
{
    return name.normalized(QString::NormalizationForm_D)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_C);
}

inline bool sameDocumentName(const QString &a, const QString &b)
{
    if (sameText(a, b))
        return true;
    return documentNameKey(a) == documentNameKey(b);
}

} // namespace routines
