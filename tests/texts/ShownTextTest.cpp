#include "texts/ShownText.h"

#include <gtest/gtest.h>

namespace {

constexpr qsizetype kShown = ShownText::kLength;
const QString kEllipsis(QChar(0x2026));
const QString kEmoji = QStringLiteral(u"\U0001F600"); // two UTF-16 units

} // namespace

// A text is shown whole up to the length of what can be typed; a longer one
// shows its beginning and says that it goes on, never half of a pair.
TEST(ShownText, ShowsTextsWholeUpToTheInputLimitAndTheBeginningOfLongerOnes)
{
    static_assert(ShownText::kLength == Limits::kMaximumInputLength);
    struct Case
    {
        const char *what;
        QString text;
        QString shown;
    };
    const QString longest(kShown, u'a');
    const Case cases[] = {
        {"empty", QString(), QString()},
        {"at the limit", longest, longest},
        {"one unit more", longest + u'b', longest + kEllipsis},
        {"a pair across the limit", QString(kShown - 1, u'a') + kEmoji + u'b', QString(kShown - 1, u'a') + kEllipsis},
        {"a pair ending at the limit", QString(kShown - 2, u'a') + kEmoji + u'b',
         QString(kShown - 2, u'a') + kEmoji + kEllipsis},
        {"emoji only", kEmoji.repeated(kShown), kEmoji.repeated(kShown / 2) + kEllipsis},
        {"a hundred times the limit", QString(100 * kShown, u'c'), QString(kShown, u'c') + kEllipsis},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ShownText::of(c.text), c.shown) << c.what;
        EXPECT_EQ(ShownText::isPartial(c.text), c.shown != c.text) << c.what;
        EXPECT_TRUE(ShownText::of(c.text).startsWith(ShownText::head(c.text))) << c.what;
    }
    // A text shown whole is handed on as it is, not copied.
    EXPECT_TRUE(ShownText::of(longest).isSharedWith(longest));
}

TEST(ShownText, HeadOfAnyLengthKeepsPairsWhole)
{
    const QString text = QStringLiteral("ab") + kEmoji + QStringLiteral("cd");
    EXPECT_EQ(ShownText::head(text, 0), QString());
    EXPECT_EQ(ShownText::head(text, 2), QStringLiteral("ab"));
    EXPECT_EQ(ShownText::head(text, 3), QStringLiteral("ab"));
    EXPECT_EQ(ShownText::head(text, 4), QStringLiteral("ab") + kEmoji);
    EXPECT_EQ(ShownText::head(text, 100), text);
}
