/*
 * Checks how stored bytes become text and back: valid UTF-8 is read as it is and anything else as
 * Mac Roman, commas become tabs, tabs and line breaks become spaces, and the Mac Roman table
 * carries all 256 byte values both ways.
 */
#include "texts/MacRoman.h"
#include "texts/StoredTexts.h"

#include <gtest/gtest.h>

using namespace routines;

TEST(TextRepair, ReadsUtf8AsItIsAndAnythingElseAsMacRoman)
{
    EXPECT_EQ(CorrigeTexte(QByteArray("Caf\xC3\xA9")), QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_EQ(CorrigeTexte(QByteArray("Caf\x8E")), QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_EQ(CorrigeTexte(QByteArray("\xEF\xBB\xBFplain")), QStringLiteral("plain"));
    EXPECT_EQ(CorrigeTexte(QByteArray()), QString());
}

TEST(TextRepair, TurnsCommasIntoTabs)
{
    QString text = "a,b,,c";
    RemplaceVirgule2Tab(text);
    EXPECT_EQ(text, "a\tb\t\tc");
    QString none = "abc";
    RemplaceVirgule2Tab(none);
    EXPECT_EQ(none, "abc");
    QString empty;
    RemplaceVirgule2Tab(empty);
    EXPECT_EQ(empty, "");
}

TEST(TextRepair, StoredTextsLoseTheirLineBreaks)
{
    EXPECT_EQ(withoutLineBreaks("a\tb\rc\nd"), "a b c d");
    EXPECT_EQ(withoutLineBreaks("plain"), "plain");
}

TEST(MacRoman, RoundTripsEveryHighCharacter)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = MacRoman::decode(all);
    EXPECT_EQ(text.at(0x8E), QChar(0x00E9));
    EXPECT_EQ(text.at(0xDB), QChar(0x20AC));
    EXPECT_EQ(text.at(0xF0), QChar(0xF8FF));
    EXPECT_EQ(text.at(0xCA), QChar(0x00A0));
    EXPECT_EQ(MacRoman::encode(text), all);
    // The three bytes are one character, U+2603, which Mac Roman lacks: it is encoded as a single
    // question mark, not as three.
    EXPECT_EQ(MacRoman::encode(QString::fromUtf8("\xE2\x98\x83")), QByteArray("?"));
}
