// Names of documents are one name whatever their letter case and Unicode
// form, as two files that look alike in a title must never be open at once.
#include "texts/TextCompare.h"

#include <gtest/gtest.h>

TEST(DocumentNames, OneNameInAnyCaseAndUnicodeFormIsOneNameAndOthersAreNot)
{
    const struct
    {
        const char *what;
        QString a;
        QString b;
        bool same;
    } cases[] = {
        {"letter case", QStringLiteral("Checking.tvr"), QStringLiteral("CHECKING.TVR"), true},
        {"composed and decomposed", QStringLiteral("Caf\u00e9.tvr"), QStringLiteral("CAFE\u0301.tvr"), true},
        // A letter whose decomposed form folds to another letter and mark.
        {"I with a dot above", QStringLiteral("\u0130zmir.tvr"), QStringLiteral("I\u0307zmir.tvr"), true},
        {"I with a dot above, folded", QStringLiteral("\u0130zmir.tvr"), QStringLiteral("i\u0307zmir.tvr"), true},
        // A mark that folds to a letter of its own (U+0345 to iota).
        {"alpha with ypogegrammeni", QStringLiteral("\u1fb3.tvr"), QStringLiteral("\u03b1\u0345.tvr"), true},
        {"alpha with prosgegrammeni", QStringLiteral("\u1fbc.tvr"), QStringLiteral("\u0391\u0345.tvr"), true},
        {"the two cases of it", QStringLiteral("\u1fb3.tvr"), QStringLiteral("\u1fbc.tvr"), true},
        {"and alpha iota, its folded form", QStringLiteral("\u1fb3.tvr"), QStringLiteral("\u0391\u0399.tvr"), true},
        {"an accent is no letter case", QStringLiteral("Cafe.tvr"), QStringLiteral("Caf\u00e9.tvr"), false},
        {"a dotless i is another letter", QStringLiteral("\u0131zmir.tvr"), QStringLiteral("Izmir.tvr"), false},
        {"and so is an i with a dot", QStringLiteral("\u0130zmir.tvr"), QStringLiteral("Izmir.tvr"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(routines::sameDocumentName(c.a, c.b), c.same);
        EXPECT_EQ(routines::sameDocumentName(c.b, c.a), c.same);
    }
}
