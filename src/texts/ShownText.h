#pragma once

#include "texts/Limits.h"

#include <QString>
#include <QStringView>

// The part of a text that is ever drawn, elided, measured or shown in a
// tooltip or a field. Texts read from a file are kept whole whatever their
// length, and a description of hundreds of megabytes is a valid document;
// Qt's text layout, which every drawing, eliding and measuring goes through,
// fails on texts of that size (SIGSEGV), and costs time in proportion to the
// text on any size. So what is shown is bounded: no more than a text that
// can come in (typed, imported, pasted), so that every text the user gave
// is shown as given, and only a text read from a file beyond that is shown
// in part. Sorting, searching, copying and saving keep using the whole text.
namespace ShownText {

// UTF-16 units of a text that are shown at most.
constexpr qsizetype kLength = Limits::kMaximumInputLength;

// The first units of the text, at most length of them, never ending between
// the two halves of a surrogate pair: the whole text when it is no longer.
QStringView head(QStringView text, qsizetype length = kLength);

// Whether the text is longer than is ever shown.
inline bool isPartial(QStringView text)
{
    return text.size() > kLength;
}

// What a list, a legend, a tooltip or a printout draws for the text: the
// text itself (shared, not copied) when it is shown whole, else its head
// followed by "…", so that an elided or wrapped display still says that it
// goes on.
QString of(const QString &text);

} // namespace ShownText
