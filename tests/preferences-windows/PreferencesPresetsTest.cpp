// The editor of the preset descriptions.
#include "PreferencesFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace preferencestest;

namespace {

struct PresetState
{
    QString description, category, type, debit, credit;
    bool create, modify, remove;
    bool operator==(const PresetState &o) const
    {
        return description == o.description && category == o.category && type == o.type && debit == o.debit
               && credit == o.credit && create == o.create && modify == o.modify && remove == o.remove;
    }
};

std::ostream &operator<<(std::ostream &out, const PresetState &s)
{
    return out << '[' << s.description.toStdString() << '|' << s.category.toStdString() << '|'
               << s.type.toStdString() << '|' << s.debit.toStdString() << '|' << s.credit.toStdString()
               << "] create " << s.create << " modify " << s.modify << " delete " << s.remove;
}

} // namespace

class PresetEditorTest : public PreferencesTest
{
protected:
    void SetUp() override
    {
        PreferencesTest::SetUp();
        open();
        showTab(3);
    }
    PresetState state() const
    {
        return {window->EditLibelles()->text(), chosen(window->MenuCategories()), chosen(window->MenuTypes()),
                window->EditDebit()->text(),    window->EditCredit()->text(),     window->ButLibNew()->isEnabled(),
                window->ButLibModif()->isEnabled(), window->ButLibDel()->isEnabled()};
    }
    // Fills the editor's fields and pop-ups as the user would.
    void fill(const QString &description, const QString &category, const QString &type, const QString &debit,
              const QString &credit)
    {
        typeInto(window->EditLibelles(), description);
        window->MenuCategories()->setCurrentIndex(window->MenuCategories()->findText(category));
        window->MenuTypes()->setCurrentIndex(window->MenuTypes()->findText(type));
        typeInto(window->EditDebit(), debit);
        typeInto(window->EditCredit(), credit);
    }
};

TEST_F(PresetEditorTest, SelectingPresetsFillsTheEditor)
{
    ReorderableList *list = window->ListLibelles();
    struct Case { QList<int> selected; PresetState shown; };
    const Case cases[] = {
        // "CAR" finds the category "Car", letter case ignored.
        {{4}, {"Gasoline", "Car", "Card", " ", " ", true, true, true}},
        // No type "Transfert" among the types: the blank row.
        {{3}, {"Telephone", "Ordinary spent", " ", " ", " ", true, true, true}},
        {{1}, {"Personnel cash", "Cash", "Card", "60.00", " ", true, true, true}},
        {{1, 2}, {"", " ", " ", "", "", false, false, true}},
        {{}, {"", " ", " ", "", "", false, false, false}},
    };
    for (const Case &c : cases) {
        selectRows(list, c.selected);
        EXPECT_EQ(state(), c.shown) << c.selected.size();
    }
}

TEST_F(PresetEditorTest, AmountsAreCheckedAndTheBeepSoundsForWhatIsNoNumber)
{
    ReorderableList *list = window->ListLibelles();
    struct Case { const char *debit; const char *credit; const char *newCells; const char *modifiedCells; int beeps; };
    // The debit of a new preset is shown with two decimals; other amounts
    // keep the plain form of their check.
    const Case cases[] = {
        {"12.5", "12.5", "12.50|12.5", "12.5|12.5", 0},
        {"1 250.50", "1,000", "1,250.50|1000", "1250.50|1000", 0},
        {"-5", "+7", "-5.00|+7", "-5|+7", 0},
        {"0", "0.00", " | ", " | ", 0},
        {"", " ", " | ", " | ", 0},
        {"12a", "5-", " | ", " | ", 2},
        {"1.2.3", "3", " |3", " |3", 1},
        // An amount beyond the largest kept is refused as a text that is no
        // amount is; the largest itself is kept.
        {"10000000000000000", "-9,000,000,000,000,000.01", " | ", " | ", 2},
        {"9,000,000,000,000,000.00", "-9000000000000000", "9,000,000,000,000,000.00|-9000000000000000",
         "9000000000000000.00|-9000000000000000", 0},
    };
    for (const Case &c : cases) {
        const int at = list->rows()->rowCount();
        fill(QStringLiteral("Fuel"), QStringLiteral("Car"), QStringLiteral("Card"), QString::fromUtf8(c.debit),
             QString::fromUtf8(c.credit));
        press(window->ButLibNew());
        const QStringList added = list->rows()->row(at);
        EXPECT_EQ(added.mid(0, 3), (QStringList{"Fuel", "Car", "Card"}));
        EXPECT_EQ(added.mid(3).join(u'|'), QString::fromUtf8(c.newCells)) << c.debit << " " << c.credit;
        EXPECT_EQ(takeSounds().count(QStringLiteral("beep")), c.beeps) << c.debit << " " << c.credit;
        // After Create the editor is empty and the pop-ups show no choice.
        EXPECT_EQ(state(), (PresetState{"", "", "", "", "", false, false, false}));

        selectRows(list, {at});
        typeInto(window->EditDebit(), QString::fromUtf8(c.debit));
        typeInto(window->EditCredit(), QString::fromUtf8(c.credit));
        press(window->ButLibModif());
        EXPECT_EQ(list->rows()->row(at).mid(3).join(u'|'), QString::fromUtf8(c.modifiedCells))
            << c.debit << " " << c.credit;
        EXPECT_EQ(takeSounds().count(QStringLiteral("beep")), c.beeps) << c.debit << " " << c.credit;
        // Validate modif. leaves nothing selected.
        EXPECT_EQ(state(), (PresetState{"", " ", " ", "", "", false, false, false}));
    }
}

TEST_F(PresetEditorTest, PresetsAreCreatedModifiedDeletedAndStoredInOrder)
{
    ReorderableList *list = window->ListLibelles();
    fill(QStringLiteral("Bus"), QStringLiteral("Car"), QStringLiteral("Card"), QStringLiteral("45"), QString());
    // Pasted, a TAB would split the stored preset.
    window->EditLibelles()->setText(QStringLiteral("Bus\tpass"));
    press(window->ButLibNew());
    // Create after Create without a choice in the pop-ups: no category or type.
    fill(QStringLiteral("Gift"), QString(), QString(), QString(), QStringLiteral("20"));
    press(window->ButLibNew());
    EXPECT_EQ(list->rows()->row(9), (QStringList{"Bus pass", "Car", "Card", "45.00", " "}));
    EXPECT_EQ(list->rows()->row(10), (QStringList{"Gift", "", "", " ", "20"}));

    // A row without a debit shows a blank, which Validate modif. keeps.
    selectRows(list, {0});
    EXPECT_EQ(window->EditDebit()->text(), QStringLiteral(" "));
    typeInto(window->EditLibelles(), QStringLiteral("Supermarket (weekly)"));
    window->MenuTypes()->setCurrentIndex(window->MenuTypes()->findText(QStringLiteral("Cheque")));
    press(window->ButLibModif());
    EXPECT_EQ(list->rows()->row(0), (QStringList{"Supermarket (weekly)", "Ordinary spent", "Cheque", " ", " "}));

    // Delete takes the lowest selected row and leaves the others unselected.
    selectRows(list, {7, 2, 5});
    press(window->ButLibDel());
    EXPECT_EQ(list->rows()->rowCount(), 10);
    EXPECT_EQ(list->rows()->cell(2, 0), QStringLiteral("Telephone"));
    EXPECT_EQ(list->selectedCount(), 0);
    EXPECT_EQ(state(), (PresetState{"", "", "", "", "", false, false, false}));

    selectRows(list, {9, 8});
    list->moveSelectedRowsBefore(1);
    press(window->ButtonOK());
    settle();
    ASSERT_EQ(routines::NbLibelles, 10);
    EXPECT_EQ(routines::ListeLibelles.mid(0, 4),
              (QStringList{"Supermarket (weekly)\tOrdinary spent\tCheque\t \t ", "Bus pass\tCar\tCard\t45.00\t ",
                           "Gift\t\t\t \t20.00", "Personnel cash\tCash\tCard\t60.00\t "}));
    // Presets keep category and type names that no list holds.
    EXPECT_EQ(routines::ListeLibelles.at(4), QStringLiteral("Telephone\tOrdinary spent\tTransfert\t \t "));
}

TEST_F(PresetEditorTest, CreateAndValidateNeedADescription)
{
    ReorderableList *list = window->ListLibelles();
    // Entering an amount field offers Create, which still needs a description.
    window->EditDebit()->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_TRUE(window->ButLibNew()->isEnabled());
    press(window->ButLibNew());
    EXPECT_EQ(list->rows()->rowCount(), 9);

    // Return right after Create must not blank the preset still selected.
    selectRows(list, {1});
    press(window->ButLibNew());
    EXPECT_EQ(list->rows()->rowCount(), 10);
    EXPECT_EQ(list->selectedRow(), 1);
    EXPECT_TRUE(window->ButLibModif()->isEnabled());
    QTest::keyClick(window->EditLibelles(), Qt::Key_Return);
    EXPECT_EQ(list->rows()->row(1), (QStringList{"Personnel cash", "Cash", "Card", "60.00", " "}));

    // With a description, Return validates the modification.
    typeInto(window->EditLibelles(), QStringLiteral("Cash"));
    QTest::keyClick(window->EditLibelles(), Qt::Key_Return);
    EXPECT_EQ(list->rows()->cell(1, 0), QStringLiteral("Cash"));
    EXPECT_EQ(list->selectedCount(), 0);
}

TEST_F(PresetEditorTest, TheEditedPresetKeepsItsChoicesWhileOtherTabsAreLookedAt)
{
    // A new category shows in the pop-up once the tab is shown again.
    showTab(2);
    typeInto(window->EditCategories(), QStringLiteral("Transport"));
    press(window->ButCatNew());
    showTab(3);
    selectRows(window->ListLibelles(), {4});
    window->MenuCategories()->setCurrentIndex(window->MenuCategories()->findText(QStringLiteral("Transport")));
    showTab(1);
    showTab(3);
    EXPECT_EQ(state(), (PresetState{"Gasoline", "Transport", "Card", " ", " ", true, true, true}));
    press(window->ButLibModif());
    EXPECT_EQ(window->ListLibelles()->rows()->row(4), (QStringList{"Gasoline", "Transport", "Card", " ", " "}));

    // A category renamed elsewhere is no longer found: the blank row.
    showTab(2);
    selectRows(window->ListCategories(), {0});
    typeInto(window->EditCategories(), QStringLiteral("Everyday"));
    press(window->ButCatModif());
    showTab(3);
    selectRows(window->ListLibelles(), {0});
    EXPECT_EQ(chosen(window->MenuCategories()), QStringLiteral(" "));
    EXPECT_EQ(window->ListLibelles()->rows()->cell(0, 1), QStringLiteral("Ordinary spent"));
}
