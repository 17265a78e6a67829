/*
 * Decodes the bytes of stored files, as UTF-8 or else as Mac Roman, and swaps separator characters
 * in texts: commas for TABs in place, or TABs and line ends for blanks in a copy.
 */
#include "texts/StoredTexts.h"

#include "texts/MacRoman.h"

#include <QStringDecoder>

#include <algorithm>

namespace routines {

QString CorrigeTexte(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // This must be a QString, not auto: decode() returns only a proxy, and hasError() below tells
    // nothing until the proxy has been converted.
    const QString text = decoder.decode(view);
    if (!decoder.hasError())
        return text;
    return MacRoman::decode(view);
}

void RemplaceVirgule2Tab(QString &text)
{
    text.replace(u',', u'\t');
}

QString withoutLineBreaks(const QString &text)
{
    // Most texts hold none: they are handed back shared, not copied.
    const auto isBreak = [](QChar c) { return c == u'\t' || c == u'\r' || c == u'\n'; };
    if (std::none_of(text.cbegin(), text.cend(), isBreak))
        return text;
    QString clean = text;
    for (QChar &c : clean) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return clean;
}

} // namespace routines
