/*
 * Resets the settings, applies the built-in defaults and checks the lists, colours and flags that
 * result. The settings are shared globals, so the test resets them before it starts and again at
 * its end.
 */
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

using namespace routines;

TEST(SettingsStore, FirstRunDefaultsFillTheListsInTheUsersLanguage)
{
    resetSettingsToLoadValues();
    applyBuiltInDefaults();
    // Asserted, not merely expected: a wrong count ends the test before at(10) reads the list.
    ASSERT_EQ(NbCategories, 11);
    EXPECT_EQ(ListeCategories.at(0), QStringLiteral("Ordinary spent"));
    EXPECT_EQ(ListeCategories.at(10), QStringLiteral("Taxes"));
    ASSERT_EQ(NbLibelles, 9);
    // Five fields parted by tabs, the last a single space.
    EXPECT_EQ(ListeLibelles.at(1), QStringLiteral("Personnel cash\tCash\tCard\t60\t "));
    ASSERT_EQ(nbNature, 5);
    EXPECT_EQ(ListeNature.at(0), QStringLiteral("Cheque"));
    EXPECT_EQ(ListeNature.at(4), QStringLiteral("Auto Transf."));
    EXPECT_EQ(gPrefCheque, 1);
    for (const QColor &colour : {gColorCredit, gColorDebit, gColorPaires, gColorPointees, gColorSoldeNegatif,
                                 gColorSoldePositif})
        EXPECT_EQ(colour, QColor(255, 255, 255));
    EXPECT_EQ(gColorPointage, QColor(255, 0, 0));
    EXPECT_TRUE(gRepereDateJour);
    EXPECT_FALSE(gSaisieDateJour || gSauvegardeAuto || gLignesHori || gLignesVerti || gNoPrintColor);
    // Seven entries, each holding the name that plays nothing.
    EXPECT_EQ(gSonorisation, QStringList(7, QStringLiteral("---")));
    // The preferences window's bounds keep the values the program starts with.
    EXPECT_EQ(gPrefsTop, 50);
    EXPECT_EQ(gPrefsLeft, 20);
    EXPECT_EQ(gPrefsWidth, 679);
    EXPECT_EQ(gPrefsHeight, 349);
    resetSettingsToLoadValues();
}
