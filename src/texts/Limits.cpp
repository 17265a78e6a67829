#include "texts/Limits.h"

#include "texts/MacRoman.h"
#include "texts/StoredTexts.h"

#include <QStringDecoder>

namespace Limits {

namespace {

QByteArrayView withoutByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

// Where the text may be cut at or below length, so that no surrogate pair
// is split.
qsizetype cutPoint(QStringView text, qsizetype length)
{
    if (text.size() <= length)
        return text.size();
    if (length > 0 && text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate())
        return length - 1;
    return length;
}

bool isContinuation(uchar c)
{
    return (c & 0xC0) == 0x80;
}

// Whether the bytes are UTF-8 as Qt's decoder takes it: no overlong form,
// no surrogate, nothing past U+10FFFF, no sequence cut short.
bool isUtf8(QByteArrayView bytes)
{
    const auto *at = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *const end = at + bytes.size();
    while (at < end) {
        const uchar c = *at;
        if (c < 0x80) {
            ++at;
            continue;
        }
        int more = 0;
        char32_t value = 0;
        char32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1;
            value = c & 0x1F;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            value = c & 0x0F;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            value = c & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (end - at <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if (!isContinuation(at[i]))
                return false;
            value = (value << 6) | (at[i] & 0x3F);
        }
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        at += more + 1;
    }
    return true;
}

} // namespace

bool cut(QString &text)
{
    if (text.size() <= kMaximumInputLength)
        return false;
    text.truncate(cutPoint(text, kMaximumInputLength));
    return true;
}

QStringView cut(QStringView text, bool *wasCut)
{
    if (text.size() <= kMaximumInputLength)
        return text;
    if (wasCut)
        *wasCut = true;
    return text.first(cutPoint(text, kMaximumInputLength));
}

QString decodedCut(QByteArrayView bytes, bool *wasCut)
{
    if (bytes.size() <= kMaximumInputLength)
        return routines::CorrigeTexte(bytes.toByteArray());
    const QByteArrayView text = withoutByteOrderMark(bytes);
    QString decoded;
    if (isUtf8(text)) {
        // Four bytes a character at most: more than enough characters, cut
        // back to the start of a character.
        qsizetype size = std::min<qsizetype>(text.size(), 4 * (kMaximumInputLength + 1));
        while (size < text.size() && isContinuation(uchar(text.at(size))))
            --size;
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        decoded = decoder.decode(text.first(size));
    } else {
        decoded = MacRoman::decode(text.first(std::min<qsizetype>(text.size(), kMaximumInputLength + 1)));
    }
    if (cut(decoded) && wasCut)
        *wasCut = true;
    return decoded;
}

} // namespace Limits
