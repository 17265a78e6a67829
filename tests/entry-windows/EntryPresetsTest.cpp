#include "EntryFixtures.h"

#include <QWindow>

using namespace entrytest;

class EntryPresetsTest : public EntryTest
{
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        openEntry();
    }

    void pick(const QString &preset) { choose(window->MenuLibelle(), preset); }
};

TEST_F(EntryPresetsTest, APresetFillsDescriptionCategoryTypeAndAmounts)
{
    struct Case
    {
        const char *preset;
        const char *category; // "" when none of the settings matches
        const char *type;
        const char *debit;
    };
    // The built-in presets name "CAR", "Extra spent" and "Transfert" while
    // the lists hold "Car", "Extra Spent" and "Transfer".
    const Case cases[] = {
        {"Supermarket", "Ordinary spent", "Card", ""},
        {"Personnel cash", "Cash", "Card", "60.00"},
        {"Gasoline", "Car", "Card", ""},
        {"Restaurant", "Extra Spent", "Card", ""},
        {"Telephone", "Ordinary spent", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.preset);
        window->FieldCredit()->setText(QStringLiteral("5.00"));
        pick(QString::fromLatin1(c.preset));
        EXPECT_EQ(window->FieldLibelle()->currentText(), QString::fromLatin1(c.preset));
        EXPECT_EQ(window->MenuCategorie()->currentText(), QString::fromLatin1(c.category));
        EXPECT_EQ(window->MenuType()->currentText(), QString::fromLatin1(c.type));
        EXPECT_EQ(window->FieldDebit()->text(), QString::fromLatin1(c.debit));
        EXPECT_TRUE(window->FieldCredit()->text().isEmpty()) << "an amount shown before is cleared";
    }
    // The preset's cheque-number field is left alone, and the whole entry
    // can be validated as it stands.
    EXPECT_EQ(window->FieldCheque()->text(), "0000125");
    pick(QStringLiteral("Personnel cash"));
    pressOk();
    ASSERT_EQ(account().ledger()->rowCount(), 1);
    EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Description), "Personnel cash");
    EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Debit), "60.00");
    EXPECT_EQ(window->MenuLibelle()->currentIndex(), -1) << "OK clears the preset chosen";
}

TEST_F(EntryPresetsTest, AnAmountTheUserTypedInIsKeptUntilTheNextEntry)
{
    typeInto(window->FieldDebit(), "12");
    pick(QStringLiteral("Personnel cash"));
    EXPECT_EQ(window->FieldDebit()->text(), "12");
    EXPECT_TRUE(window->CreditSaisie() == false);

    // Erased again, it stays empty: the user typed there.
    typeInto(window->FieldDebit(), QString());
    pick(QStringLiteral("Supermarket"));
    pick(QStringLiteral("Personnel cash"));
    EXPECT_TRUE(window->FieldDebit()->text().isEmpty());

    // After a validated entry presets fill the debit again.
    typeInto(window->FieldDebit(), "3");
    window->MenuCategorie()->setCurrentIndex(0);
    pressOk();
    ASSERT_EQ(shownAlert(), QString());
    pick(QStringLiteral("Personnel cash"));
    EXPECT_EQ(window->FieldDebit()->text(), "60.00");
}

TEST_F(EntryPresetsTest, TabbingThroughTheDebitFieldCountsAsTyping)
{
    window->FieldAnnee()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab); // to the description
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab); // to the debit
    ASSERT_EQ(QApplication::focusWidget(), window->FieldDebit());
    EXPECT_TRUE(window->DebitSaisie());
    EXPECT_FALSE(window->CreditSaisie());
    pick(QStringLiteral("Personnel cash"));
    EXPECT_TRUE(window->FieldDebit()->text().isEmpty());
}

TEST_F(EntryPresetsTest, ALoadedOperationKeepsTheTypingFlags)
{
    loadLedger(account(), {ledgerRow("01/03/2024", "Card", "Shoes", "80.00")});
    openEntry(0);
    pick(QStringLiteral("Personnel cash"));
    EXPECT_EQ(window->FieldDebit()->text(), "60.00");
}

TEST_F(EntryPresetsTest, ChoosingTheSamePresetAgainAppliesItAgain)
{
    pick(QStringLiteral("Gasoline"));
    window->FieldLibelle()->setEditText(QStringLiteral("Diesel"));
    emit window->MenuLibelle()->activated(window->MenuLibelle()->currentIndex());
    EXPECT_EQ(window->FieldLibelle()->currentText(), "Gasoline");
}

TEST_F(EntryPresetsTest, TheWheelOverTheMenusChangesNoChoice)
{
    for (QComboBox *menu : {window->MenuLibelle(), window->MenuType(), window->MenuCategorie(),
                            window->FieldLibelle()}) {
        turnWheel(menu, -120);
        turnWheel(menu, 120);
        EXPECT_EQ(menu->currentIndex(), -1) << menu->objectName().toStdString();
    }
    EXPECT_TRUE(window->FieldLibelle()->currentText().isEmpty());
    EXPECT_TRUE(window->FieldDebit()->text().isEmpty());
}

TEST_F(EntryPresetsTest, PresetsChangedSinceTheWindowOpenedAreFoundByTheirDescription)
{
    // The preferences removed the first two presets while the window stayed
    // open: its rows are as they were.
    routines::ListeLibelles.removeFirst();
    routines::ListeLibelles.removeFirst();
    routines::NbLibelles -= 2;
    pick(QStringLiteral("Gasoline"));
    EXPECT_EQ(window->FieldLibelle()->currentText(), "Gasoline");
    EXPECT_EQ(window->MenuCategorie()->currentText(), "Car");

    // A preset no longer there fills nothing, and nothing is read beyond
    // the presets in use.
    window->FieldLibelle()->setEditText(QString());
    pick(QStringLiteral("Supermarket"));
    EXPECT_TRUE(window->FieldLibelle()->currentText().isEmpty());
    routines::NbLibelles = 0;
    pick(QStringLiteral("Depot count"));
    EXPECT_TRUE(window->FieldLibelle()->currentText().isEmpty());
}
