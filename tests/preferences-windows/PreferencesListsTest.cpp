// The editors of the types of payment and of the categories.
#include "PreferencesFixture.h"

#include "texts/Limits.h"
#include "texts/TextTable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace preferencestest;

namespace {

// The state of an editor's field and buttons.
struct EditorState
{
    QString field;
    bool create;
    bool modify;
    bool remove;
    bool operator==(const EditorState &other) const
    {
        return field == other.field && create == other.create && modify == other.modify && remove == other.remove;
    }
};

std::ostream &operator<<(std::ostream &out, const EditorState &s)
{
    return out << '"' << s.field.toStdString() << "\" create " << s.create << " modify " << s.modify << " delete "
               << s.remove;
}

const QString kErreur13 =
    QStringLiteral("This line cannot be deleted, because it is imperative for a good functioning of Tallivor.");
const QString kErreur14 =
    QStringLiteral("This line cannot be modified, because it is imperative for a good functioning of Tallivor.");

} // namespace

class ListEditorTest : public PreferencesTest
{
protected:
    EditorState typeState() const
    {
        return {window->EditTypes()->text(), window->ButTypeNew()->isEnabled(), window->ButTypeModif()->isEnabled(),
                window->ButTypeDel()->isEnabled()};
    }
    EditorState categoryState() const
    {
        return {window->EditCategories()->text(), window->ButCatNew()->isEnabled(),
                window->ButCatModif()->isEnabled(), window->ButCatDel()->isEnabled()};
    }
};

TEST_F(ListEditorTest, ButtonsFollowTheSelectionAndTheField)
{
    open();
    // The same rules on both tabs.
    struct Editor { int tab; ReorderableList *list; QLineEdit *field; std::function<EditorState()> state; };
    const Editor editors[] = {
        {1, window->ListTypes(), window->EditTypes(), [this] { return typeState(); }},
        {2, window->ListCategories(), window->EditCategories(), [this] { return categoryState(); }},
    };
    for (const Editor &e : editors) {
        showTab(e.tab);
        const QString second = names(e.list).at(1);
        typeInto(e.field, QStringLiteral("x"));
        EXPECT_EQ(e.state(), (EditorState{"x", true, false, false})) << e.tab;
        typeInto(e.field, QString());
        EXPECT_EQ(e.state(), (EditorState{"", false, false, false})) << e.tab;
        selectRows(e.list, {1});
        EXPECT_EQ(e.state(), (EditorState{second, true, true, true})) << e.tab;
        selectRows(e.list, {1, 3});
        EXPECT_EQ(e.state(), (EditorState{"", false, false, true})) << e.tab;
        selectRows(e.list, {});
        EXPECT_EQ(e.state(), (EditorState{"", false, false, false})) << e.tab;
    }
}

TEST_F(ListEditorTest, TypesAreCreatedModifiedDeletedAndOrdered)
{
    open();
    showTab(1);
    ReorderableList *list = window->ListTypes();
    EXPECT_EQ(names(list), (QStringList{"Cheque", "Depot Count", "Transfer", "Card", "Auto Transf."}));

    // A name is kept as typed (or pasted), except for TABs and line breaks;
    // duplicates and blanks are names too.
    for (const QString &typed : {QStringLiteral("Voucher\tgift"), QStringLiteral("Card"), QStringLiteral("  ")}) {
        window->EditTypes()->setText(typed);
        press(window->ButTypeNew());
    }
    EXPECT_EQ(names(list).mid(5), (QStringList{"Voucher gift", "Card", "  "}));
    EXPECT_EQ(typeState(), (EditorState{"", false, false, false}));

    // Create adds at the end, even with a row selected, which stays so.
    selectRows(list, {1});
    press(window->ButTypeNew());
    EXPECT_EQ(names(list).last(), QStringLiteral("Depot Count"));
    EXPECT_EQ(list->selectedRow(), 1);

    typeInto(window->EditTypes(), QStringLiteral("Deposit"));
    press(window->ButTypeModif());
    EXPECT_EQ(names(list).at(1), QStringLiteral("Deposit"));
    EXPECT_EQ(typeState(), (EditorState{"", false, true, true}));
    // Validate modif. with the field left empty changes nothing.
    press(window->ButTypeModif());
    EXPECT_EQ(names(list).at(1), QStringLiteral("Deposit"));

    // With several rows selected, Delete takes the lowest.
    selectRows(list, {6, 2});
    press(window->ButTypeDel());
    EXPECT_EQ(names(list), (QStringList{"Cheque", "Deposit", "Card", "Auto Transf.", "Voucher gift", "Card", "  ",
                                        "Depot Count"}));
    EXPECT_EQ(list->selectedCount(), 0);
    EXPECT_EQ(typeState(), (EditorState{"", false, false, false}));

    // Dragged rows keep their order among themselves.
    selectRows(list, {6, 7});
    list->moveSelectedRowsBefore(0);
    selectRows(list, {7});
    press(window->ButTypeDel());
    press(window->ButtonOK());
    settle();
    const QStringList stored = {"  ", "Depot Count", "Cheque", "Deposit", "Card", "Auto Transf.", "Voucher gift"};
    EXPECT_EQ(routines::nbNature, stored.size());
    EXPECT_EQ(routines::ListeNature.mid(0, stored.size()), stored);
    EXPECT_EQ(routines::gPrefCheque, 1);
}

TEST_F(ListEditorTest, TheChequeAndAutomaticTransferTypesAreProtected)
{
    open();
    showTab(1);
    ReorderableList *list = window->ListTypes();
    const QStringList original = names(list);

    // The cheque type cannot be renamed; the field keeps what was typed.
    selectRows(list, {0});
    typeInto(window->EditTypes(), QStringLiteral("Check"));
    press(window->ButTypeModif());
    EXPECT_EQ(shownAlert(), kErreur14);
    EXPECT_EQ(names(list), original);
    EXPECT_EQ(window->EditTypes()->text(), QStringLiteral("Check"));
    dismissAlert();

    // The automatic-transfer type cannot be deleted: it stays in its place.
    selectRows(list, {4});
    press(window->ButTypeDel());
    EXPECT_EQ(shownAlert(), kErreur13);
    EXPECT_EQ(names(list), original);
    EXPECT_EQ(typeState(), (EditorState{"", false, false, false}));
    dismissAlert();

    // Renamed, it loses its protection; a row given its name (in any case)
    // takes it.
    selectRows(list, {4});
    typeInto(window->EditTypes(), QStringLiteral("Standing order"));
    press(window->ButTypeModif());
    selectRows(list, {3});
    typeInto(window->EditTypes(), QStringLiteral("AUTO TRANSF."));
    press(window->ButTypeModif());
    selectRows(list, {4});
    press(window->ButTypeDel());
    selectRows(list, {3});
    press(window->ButTypeDel());
    EXPECT_EQ(shownAlert(), kErreur13);
    EXPECT_EQ(names(list), (QStringList{"Cheque", "Depot Count", "Transfer", "AUTO TRANSF."}));
}

TEST_F(ListEditorTest, TheChequeTypeGoesAndComesBackWithTheList)
{
    open();
    showTab(1);
    ReorderableList *list = window->ListTypes();
    EXPECT_FALSE(window->ButAjoutCheque()->isEnabled());
    selectRows(list, {0});
    press(window->ButTypeDel());
    EXPECT_TRUE(window->ButAjoutCheque()->isEnabled());
    // Nothing is stored before OK.
    EXPECT_EQ(routines::gPrefCheque, 1);

    press(window->ButAjoutCheque());
    EXPECT_EQ(names(list), (QStringList{"Depot Count", "Transfer", "Card", "Auto Transf.", "Cheque"}));
    EXPECT_FALSE(window->ButAjoutCheque()->isEnabled());

    // A cheque type typed by hand counts as the cheque type.
    selectRows(list, {4});
    press(window->ButTypeDel());
    typeInto(window->EditTypes(), QStringLiteral("cheque"));
    press(window->ButTypeNew());
    EXPECT_FALSE(window->ButAjoutCheque()->isEnabled());
    selectRows(list, {4});
    typeInto(window->EditTypes(), QStringLiteral("Cheques"));
    press(window->ButTypeModif());
    EXPECT_EQ(shownAlert(), kErreur14);
    dismissAlert();

    // OK stores the flag from the list stored with it.
    selectRows(list, {4});
    press(window->ButTypeDel());
    press(window->ButtonOK());
    settle();
    EXPECT_EQ(routines::gPrefCheque, 0);
    EXPECT_EQ(routines::ListeNature.mid(0, routines::nbNature),
              (QStringList{"Depot Count", "Transfer", "Card", "Auto Transf."}));

    // The next window offers to put it back.
    open();
    showTab(1);
    EXPECT_TRUE(window->ButAjoutCheque()->isEnabled());
    press(window->ButAjoutCheque());
    press(window->ButtonOK());
    settle();
    EXPECT_EQ(routines::gPrefCheque, 1);
    EXPECT_EQ(routines::ListeNature.at(routines::nbNature - 1), QStringLiteral("Cheque"));
}

TEST_F(ListEditorTest, CategoriesAreCreatedModifiedDeletedAndOrdered)
{
    open();
    showTab(2);
    ReorderableList *list = window->ListCategories();
    const QStringList original = names(list);
    EXPECT_EQ(original.size(), 11);

    window->EditCategories()->setText(QStringLiteral("Pets\r\nand vet"));
    press(window->ButCatNew());
    typeInto(window->EditCategories(), QStringLiteral("CASH"));
    press(window->ButCatNew());
    EXPECT_EQ(names(list).mid(11), (QStringList{"Pets  and vet", "CASH"}));

    // Renaming a category leaves the selected preset alone, but unselects it.
    showTab(3);
    selectRows(window->ListLibelles(), {0});
    showTab(2);
    selectRows(list, {1});
    typeInto(window->EditCategories(), QStringLiteral("Money"));
    press(window->ButCatModif());
    EXPECT_EQ(names(list).at(1), QStringLiteral("Money"));
    EXPECT_EQ(categoryState(), (EditorState{"", false, true, true}));
    EXPECT_EQ(window->ListLibelles()->selectedCount(), 0);

    // The pop-up of the Description tab follows at the next change of tab.
    EXPECT_FALSE(window->MenuCategories()->findText(QStringLiteral("Money")) >= 0);
    showTab(3);
    EXPECT_EQ(popupRows(window->MenuCategories()).mid(1), names(list));

    showTab(2);
    selectRows(list, {12, 0, 5});
    press(window->ButCatDel());
    EXPECT_EQ(names(list).first(), QStringLiteral("Money"));
    EXPECT_EQ(list->selectedCount(), 0);

    selectRows(list, {11});
    list->moveSelectedRowsBefore(0);
    const QStringList expected = names(list);
    EXPECT_EQ(expected.first(), QStringLiteral("CASH"));
    press(window->ButtonOK());
    settle();
    EXPECT_EQ(routines::NbCategories, expected.size());
    EXPECT_EQ(routines::ListeCategories.mid(0, expected.size()), expected);
}

TEST_F(ListEditorTest, EmptyListsAreStoredEmpty)
{
    open();
    showTab(2);
    while (window->ListCategories()->rows()->rowCount() > 0) {
        selectRows(window->ListCategories(), {0});
        press(window->ButCatDel());
    }
    showTab(3);
    EXPECT_EQ(popupRows(window->MenuCategories()), QStringList{" "});
    while (window->ListLibelles()->rows()->rowCount() > 0) {
        selectRows(window->ListLibelles(), {0});
        press(window->ButLibDel());
    }
    press(window->ButtonOK());
    settle();
    EXPECT_EQ(routines::NbCategories, 0);
    EXPECT_EQ(routines::NbLibelles, 0);
    EXPECT_EQ(routines::nbNature, 5);
}

// The preferences file holds each list whole only up to its limit: past it,
// Create adds nothing and says why. Names are typed up to the length every
// stored text has.
TEST_F(ListEditorTest, FullListsTakeNoMoreEntriesAndNamesStopAtTheLimit)
{
    const auto fill = [](QStringList &list, int &count, int maximum, const QString &record) {
        list.clear();
        for (int i = 0; i < maximum; ++i)
            list << record.arg(i);
        list << QString();
        count = maximum;
    };
    fill(routines::ListeCategories, routines::NbCategories, Limits::kMaximumCategories, QStringLiteral("Category %1"));
    // Full without the cheque type: putting it back is refused too.
    fill(routines::ListeNature, routines::nbNature, Limits::kMaximumTypes, QStringLiteral("Type %1"));
    fill(routines::ListeLibelles, routines::NbLibelles, Limits::kMaximumPresets,
         QStringLiteral("Preset %1\tCategory 1\tType 1\t1.00\t \t"));
    open();
    struct Case
    {
        int tab;
        ReorderableList *list;
        QLineEdit *field;
        QPushButton *create;
    };
    const Case cases[] = {
        {1, window->ListTypes(), window->EditTypes(), window->ButTypeNew()},
        {1, window->ListTypes(), nullptr, window->ButAjoutCheque()},
        {2, window->ListCategories(), window->EditCategories(), window->ButCatNew()},
        {3, window->ListLibelles(), window->EditLibelles(), window->ButLibNew()},
    };
    for (const Case &c : cases) {
        showTab(c.tab);
        const QStringList before = names(c.list);
        if (c.field) {
            // Typed past the limit (the most of it given at once: typing
            // thousands of keys costs seconds).
            typeInto(c.field, QStringLiteral("n"));
            c.field->insert(QString(Limits::kMaximumInputLength - 2, u'n'));
            QTest::keyClicks(c.field, QString(20, u'n'));
            EXPECT_EQ(c.field->text(), QString(Limits::kMaximumInputLength, u'n'));
        }
        ASSERT_TRUE(c.create->isEnabled()) << c.create->objectName().toStdString();
        press(c.create);
        EXPECT_EQ(shownAlert(), Erreurs::Erreur24()) << c.create->objectName().toStdString();
        dismissAlert();
        EXPECT_EQ(names(c.list), before) << c.create->objectName().toStdString();
    }

    // With room again, the longest name is kept whole.
    showTab(2);
    selectRows(window->ListCategories(), {0});
    press(window->ButCatDel());
    typeInto(window->EditCategories(), QStringLiteral("n"));
    window->EditCategories()->insert(QString(Limits::kMaximumInputLength - 1, u'n'));
    press(window->ButCatNew());
    EXPECT_EQ(shownAlert(), QString());
    EXPECT_EQ(names(window->ListCategories()).last(), QString(Limits::kMaximumInputLength, u'n'));
}

// A list read from the file longer than additions may make it keeps every
// entry through the dialog: it takes no more, but its entries are renamed
// and kept on OK.
TEST_F(ListEditorTest, AListReadLongerThanTheLimitKeepsEveryEntryAndTakesNoMore)
{
    routines::ListeCategories.clear();
    for (int i = 0; i < 600; ++i)
        routines::ListeCategories << QStringLiteral("Category %1").arg(i);
    routines::ListeCategories << QString();
    routines::NbCategories = 600;
    open();
    showTab(2);
    ReorderableList *list = window->ListCategories();
    ASSERT_EQ(names(list).size(), 600);
    typeInto(window->EditCategories(), QStringLiteral("One more"));
    press(window->ButCatNew());
    EXPECT_EQ(shownAlert(), Erreurs::Erreur24());
    dismissAlert();
    selectRows(list, {599});
    typeInto(window->EditCategories(), QStringLiteral("Renamed"));
    press(window->ButCatModif());
    EXPECT_EQ(shownAlert(), QString());
    press(window->ButtonOK());
    settle();
    ASSERT_EQ(routines::NbCategories, 600);
    EXPECT_EQ(routines::ListeCategories.at(598), QStringLiteral("Category 598"));
    EXPECT_EQ(routines::ListeCategories.at(599), QStringLiteral("Renamed"));
}
