#include "texts/ShownText.h"

namespace ShownText {

QStringView head(QStringView text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    if (length <= 0)
        return text.first(0);
    // A pair cut in its middle would leave a lone high surrogate, which
    // draws as a box and is no valid text to hand on.
    if (text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate())
        --length;
    return text.first(length);
}

QString of(const QString &text)
{
    if (!isPartial(text))
        return text;
    return head(text).toString() + QChar(0x2026);
}

} // namespace ShownText
