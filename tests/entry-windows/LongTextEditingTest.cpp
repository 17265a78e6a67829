// Texts read from a file longer than the user may type: the entry window,
// the monthly and yearly entry dialogs and the preferences editors show their
// beginning read-only, and OK hands them back whole, so that opening such
// an operation and pressing OK changes nothing in the file.
#include "../account-windows/WindowFixture.h"

#include "automatic-windows/SaisieAutoAnnee.h"
#include "automatic-windows/SaisieAutoMois.h"
#include "automatic-windows/WAutoAnnee.h"
#include "automatic-windows/WAutoMois.h"
#include "document/DocumentWriter.h"
#include "entry-windows/wSaisie.h"
#include "preferences-windows/Preferences.h"
#include "preferences-windows/ReorderableList.h"
#include "preferences/TextRowsModel.h"
#include "settings/PreferencesFile.h"
#include "settings/SettingsStore.h"
#include "support/FileBytes.h"
#include "texts/ShownText.h"
#include "widgets/HeldText.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace windowtests;

using testfiles::readFile;
using testfiles::writeFile;

namespace {

// 100,000 UTF-16 units, a pair of surrogates across the length shown: the
// field shows the units before the pair.
QString longText(QChar filler)
{
    const QString text = QString(ShownText::kLength - 1, u'a') + QStringLiteral(u"\U0001F600")
                         + QString(100'000 - ShownText::kLength - 1, filler);
    return text;
}

// The field shows the beginning of the text, read-only, and says why.
void expectHeld(const QLineEdit *field, const QString &whole)
{
    ASSERT_NE(field, nullptr);
    // Compared by length: a failure would print texts of thousands of units.
    EXPECT_EQ(field->text().size(), ShownText::kLength - 1);
    EXPECT_TRUE(whole.startsWith(field->text()));
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->toolTip(), HeldText::toolTip());
}

int rowOf(const AutoOperationModel *list, int column, const QString &text)
{
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->cell(row, column) == text)
            return row;
    }
    return -1;
}

class LongTextEditingTest : public AccountWindowTest
{
protected:
    void TearDown() override
    {
        for (QWidget *window : {static_cast<QWidget *>(WAutoMois::existing()),
                                static_cast<QWidget *>(WAutoAnnee::existing())}) {
            if (window)
                window->close();
        }
        delete opened.data();
        if (Preferences *preferences = Preferences::existing())
            preferences->close();
        settle();
        AccountWindowTest::TearDown();
    }

    // An account window as the application opens a document.
    Fenetre1 *open(const QString &path)
    {
        delete opened.data();
        opened = new Fenetre1;
        opened->setWindowTitle(QFileInfo(path).fileName());
        EXPECT_EQ(opened->Lecture(path), Fenetre1::LectureStatus::Read);
        opened->show();
        settle();
        EXPECT_EQ(shownAlert(), QString());
        return opened;
    }

    QTemporaryDir folder;
    QPointer<Fenetre1> opened;
};

// Modif. then OK on an operation of the ledger, of the monthly list or of
// the yearly list whose description is 100,000 units long, then a save:
// the file is the one that was read, byte for byte. The file is one the
// program wrote itself after the same steps over a short description, that
// description then lengthened.
TEST_F(LongTextEditingTest, ModifyThenOkOnALongDescriptionKeepsTheFileByteForByte)
{
    struct Case
    {
        const char *what;
        QString marker;
        // Opens the operation bearing the description in its entry window
        // or dialog, checks the fields when they hold the long text, and
        // presses OK.
        std::function<void(Fenetre1 *window, const QString &description)> modifyThenOk;
    };
    const auto autoList = [](AutoListWindow *list, const QString &description, AutoEntryDialog *(*dialog)()) {
        const int row = rowOf(list->listModel(), 3, description);
        ASSERT_GE(row, 0);
        list->selectRow(row);
        QTest::mouseClick(list->ButtonModif(), Qt::LeftButton);
        AutoEntryDialog *entry = dialog();
        ASSERT_NE(entry, nullptr);
        if (ShownText::isPartial(description)) {
            expectHeld(entry->FieldLibelle(), description);
            EXPECT_TRUE(entry->descriptionText() == description);
        }
        QTest::mouseClick(entry->PushButton1(), Qt::LeftButton);
        EXPECT_EQ(shownAlert(), QString());
        EXPECT_FALSE(entry->isVisible());
        list->close();
        settle();
    };
    const Case cases[] = {
        {"ledger", QStringLiteral("Marker-L"),
         [](Fenetre1 *window, const QString &description) {
             const int row = int(fixtures::column(*window->account(), LedgerColumn::Description).indexOf(description));
             ASSERT_GE(row, 0);
             window->selectLedgerRow(row);
             QTest::mouseClick(window->ButtonModif(), Qt::LeftButton);
             auto *entry = qobject_cast<wSaisie *>(window->myWsaisie.data());
             ASSERT_NE(entry, nullptr);
             if (ShownText::isPartial(description)) {
                 expectHeld(entry->FieldLibelle()->lineEdit(), description);
                 EXPECT_TRUE(entry->descriptionText() == description);
             }
             QTest::mouseClick(entry->BouttonOK(), Qt::LeftButton);
             EXPECT_EQ(shownAlert(), QString());
             entry->close();
             settle();
         }},
        {"monthly", QStringLiteral("Marker-M"),
         [&](Fenetre1 *window, const QString &description) {
             window->OpAutoMois_Action();
             autoList(WAutoMois::existing(), description, [] { return static_cast<AutoEntryDialog *>(SaisieAutoMois::existing()); });
         }},
        {"yearly", QStringLiteral("Marker-Y"),
         [&](Fenetre1 *window, const QString &description) {
             window->OpAutoAnnee_Action();
             autoList(WAutoAnnee::existing(), description, [] { return static_cast<AutoEntryDialog *>(SaisieAutoAnnee::existing()); });
         }},
    };

    // An account with each marker once.
    Account &start = account();
    start.ledger()->setRows({{QStringLiteral(" "), QStringLiteral("03/02/2025"), QStringLiteral("Card"),
                              QStringLiteral("Marker-L"), QStringLiteral("Cash"), QStringLiteral("12.50"), QString(),
                              QString(), QStringLiteral("1")},
                             {QStringLiteral("X"), QStringLiteral("04/02/2025"), QStringLiteral("Card"),
                              QStringLiteral("Bakery"), QStringLiteral("Cash"), QStringLiteral("3.20"), QString(),
                              QString(), QStringLiteral("1")}});
    start.FieldOpAutoMois()->setRows({{" ", "05", "Card", "Marker-M", "Cash", "45.00", ""}});
    start.FieldOpAutoAnnee()->setRows({{" ", "12 ............", "Card", "Marker-Y", "Taxes", "120.00", "", "", "03"}});
    // Written up to the current month: nothing to catch up when it is read.
    start.gDateAuto = 202502;
    start.CalcSolde();
    start.CalcSoldeBanque();
    const QString path = folder.filePath(QStringLiteral("Long.tvr"));
    ASSERT_TRUE(writeFile(path, DocumentWriter::wholeDocument(start)));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // What the program writes after these steps on the short text.
        Fenetre1 *window = open(path);
        c.modifyThenOk(window, c.marker);
        window->Enregistre(false);
        ASSERT_FALSE(window->account()->bmodif());
        QByteArray fixture = readFile(path);
        ASSERT_EQ(fixture.count(c.marker.toUtf8()), 1);

        const QString description = longText(u'x');
        fixture.replace(c.marker.toUtf8(), description.toUtf8());
        ASSERT_TRUE(writeFile(path, fixture));
        window = open(path);
        c.modifyThenOk(window, description);
        window->Enregistre(false);
        EXPECT_FALSE(window->account()->bmodif());
        EXPECT_TRUE(readFile(path) == fixture);
        // The next case starts from the short text again.
        fixture.replace(description.toUtf8(), c.marker.toUtf8());
        ASSERT_TRUE(writeFile(path, fixture));
    }
}

// OK hands back the long description whole with whatever else the user
// changed, and the long category of the settings that the menu shows in
// part; a preset or a row of the list chosen replaces the description, and
// the field is an ordinary one again.
TEST_F(LongTextEditingTest, TheEntryWindowHandsBackALongDescriptionUntilAnotherIsChosen)
{
    const QString description = longText(u'z');
    const QString category = longText(u'c');
    routines::ListeCategories.insert(routines::NbCategories++, category);
    openWindow({{QStringLiteral(" "), QStringLiteral("03/02/2025"), QStringLiteral("Card"), description,
                 category, QStringLiteral("12.50"), QString(), QString(), QStringLiteral("1")},
                {QStringLiteral(" "), QStringLiteral("04/02/2025"), QStringLiteral("Card"), QStringLiteral("Bakery"),
                 QStringLiteral("Cash"), QStringLiteral("3.20"), QString(), QString(), QStringLiteral("1")}});
    window->account()->InitlbIndex();
    window->selectLedgerRow(0);
    QTest::mouseClick(window->ButtonModif(), Qt::LeftButton);
    auto *entry = qobject_cast<wSaisie *>(window->myWsaisie.data());
    ASSERT_NE(entry, nullptr);
    QLineEdit *field = entry->FieldLibelle()->lineEdit();
    expectHeld(field, description);
    EXPECT_LE(entry->MenuCategorie()->currentText().size(), ShownText::kLength);

    // The debit changed, the description stays whole.
    entry->FieldDebit()->setText(QStringLiteral("9.99"));
    QTest::mouseClick(entry->BouttonOK(), Qt::LeftButton);
    EXPECT_EQ(shownAlert(), QString());
    EXPECT_TRUE(fixtures::column(account(), LedgerColumn::Description)
                == QStringList({description, QStringLiteral("Bakery")}));
    EXPECT_TRUE(account().ledger()->cell(0, LedgerColumn::Category) == category);
    EXPECT_EQ(account().ledger()->cell(0, LedgerColumn::Debit), QStringLiteral("9.99"));
    // OK empties the field for the next operation: editable again.
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_NE(field->toolTip(), HeldText::toolTip());

    // The long row of the description list fills the field as a load does;
    // a preset then replaces it.
    QComboBox *list = entry->FieldLibelle();
    const int longRow = list->findText(description.first(ShownText::kLength - 1), Qt::MatchStartsWith);
    ASSERT_GE(longRow, 0);
    EXPECT_EQ(list->itemText(longRow), ShownText::of(description));
    list->setCurrentIndex(longRow);
    expectHeld(field, description);
    EXPECT_TRUE(entry->descriptionText() == description);
    entry->MenuLibelle()->setCurrentIndex(entry->MenuLibelle()->findText(QStringLiteral("Gasoline")));
    EXPECT_EQ(entry->descriptionText(), QStringLiteral("Gasoline"));
    EXPECT_EQ(field->text(), QStringLiteral("Gasoline"));
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_NE(field->toolTip(), HeldText::toolTip());
}

// Modify in the preset, type and category editors keeps a long entry whole:
// the preferences written afterwards are the ones read. They were written
// by the program after the same steps over the short entry, then
// lengthened.
TEST_F(LongTextEditingTest, ModifyOnALongPreferencesEntryKeepsThePreferencesByteForByte)
{
    struct Case
    {
        const char *name;
        ReorderableList *(Preferences::*list)() const;
        QLineEdit *(Preferences::*field)() const;
        QPushButton *(Preferences::*modify)() const;
        QString entry;
        // What stands right after the entry in its line of the file.
        QByteArray after;
    };
    const Case cases[] = {
        {"preset", &Preferences::ListLibelles, &Preferences::EditLibelles, &Preferences::ButLibModif,
         QStringLiteral("Gasoline"), QByteArrayLiteral("\t")},
        {"type", &Preferences::ListTypes, &Preferences::EditTypes, &Preferences::ButTypeModif,
         QStringLiteral("Transfer"), QByteArrayLiteral("\t //")},
        {"category", &Preferences::ListCategories, &Preferences::EditCategories, &Preferences::ButCatModif,
         QStringLiteral("Microcomputing"), QByteArrayLiteral("\t //")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto modifyThenOk = [&c](const QString &entry) {
            Preferences *preferences = Preferences::instance();
            preferences->show();
            settle();
            const TextRowsModel *rows = (preferences->*c.list)()->rows();
            int row = -1;
            for (int r = 0; r < rows->rowCount(); ++r) {
                if (rows->cell(r, 0) == entry)
                    row = r;
            }
            ASSERT_GE(row, 0);
            (preferences->*c.list)()->selectRow(row);
            if (ShownText::isPartial(entry))
                expectHeld((preferences->*c.field)(), entry);
            QTest::mouseClick((preferences->*c.modify)(), Qt::LeftButton);
            QTest::mouseClick(preferences->ButtonOK(), Qt::LeftButton);
            settle();
            EXPECT_EQ(Preferences::existing(), nullptr);
        };
        modifyThenOk(c.entry);
        QByteArray fixture = PreferencesFile::write();
        const QByteArray marker = c.entry.toUtf8() + c.after;
        ASSERT_EQ(fixture.count(marker), 1);
        const QString entry = longText(u'p');
        fixture.replace(marker, entry.toUtf8() + c.after);

        ASSERT_TRUE(PreferencesFile::read(fixture));
        modifyThenOk(entry);
        EXPECT_TRUE(PreferencesFile::write() == fixture);
    }
}

} // namespace
