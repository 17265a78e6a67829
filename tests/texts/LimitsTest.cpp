#include "texts/Limits.h"

#include "texts/MacRoman.h"
#include "texts/StoredTexts.h"

#include <gtest/gtest.h>

namespace {

constexpr qsizetype kLimit = Limits::kMaximumInputLength;

} // namespace

TEST(Limits, CutsATextAtTheLimitNeverBetweenTheHalvesOfAPair)
{
    QString fits(kLimit, u'a');
    EXPECT_FALSE(Limits::cut(fits));
    EXPECT_EQ(fits.size(), kLimit);

    QString longer(kLimit + 1, u'a');
    EXPECT_TRUE(Limits::cut(longer));
    EXPECT_EQ(longer, QString(kLimit, u'a'));

    // A pair of surrogates across the limit goes whole.
    QString pairs = QString(kLimit - 1, u'a') + QStringLiteral(u"\U0001F600!");
    EXPECT_TRUE(Limits::cut(pairs));
    EXPECT_EQ(pairs, QString(kLimit - 1, u'a'));

    bool wasCut = false;
    EXPECT_EQ(Limits::cut(QStringView(fits), &wasCut).size(), kLimit);
    EXPECT_FALSE(wasCut);
    EXPECT_EQ(Limits::cut(QStringView(QString(10 * kLimit, u'b')), &wasCut), QString(kLimit, u'b'));
    EXPECT_TRUE(wasCut);
}

// Bytes of an imported file are UTF-8 when the whole of them is, else Mac
// Roman: cut or not, a text reads as the start of what it decodes to whole.
TEST(Limits, DecodesAsMuchOfTheBytesAsItKeepsAsTheWholeWouldRead)
{
    const QByteArray euro = QStringLiteral(u"\u20AC").toUtf8(); // three bytes
    const QByteArray grin = QStringLiteral(u"\U0001F600").toUtf8(); // four bytes, two characters
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool cut;
    };
    const Case cases[] = {
        {"ASCII at the limit", QByteArray(kLimit, 'a'), false},
        {"ASCII one past", QByteArray(kLimit + 1, 'a'), true},
        {"three-byte characters at the limit", euro.repeated(kLimit), false},
        {"three-byte characters one past", euro.repeated(kLimit + 1), true},
        {"after a byte order mark", "\xEF\xBB\xBF" + euro.repeated(kLimit), false},
        {"pairs at the limit", grin.repeated(kLimit / 2), false},
        {"pairs one past", grin.repeated(kLimit / 2) + "a", true},
        {"Mac Roman at the limit", QByteArray(kLimit, '\x8E'), false},
        {"Mac Roman one past", QByteArray(kLimit + 1, '\x8E'), true},
        // Valid UTF-8 for thousands of bytes, then one byte that is not:
        // the whole text is Mac Roman.
        {"Mac Roman past a long UTF-8 start", euro.repeated(3 * kLimit) + "\x8E", true},
        {"UTF-8 far longer than kept", euro.repeated(100000), true},
        {"a UTF-8 sequence cut short at the end", euro.repeated(2 * kLimit) + euro.left(2), true},
    };
    for (const Case &c : cases) {
        const QString whole = routines::CorrigeTexte(c.bytes);
        EXPECT_EQ(whole.size() > kLimit, c.cut) << c.what;
        bool wasCut = false;
        const QString decoded = Limits::decodedCut(c.bytes, &wasCut);
        EXPECT_EQ(wasCut, c.cut) << c.what;
        QString expected = whole;
        Limits::cut(expected);
        EXPECT_EQ(decoded, expected) << c.what;
    }
}
