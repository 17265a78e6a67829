// The monthly automatic operations with the real account windows and their
// documents: edited in the monthly window, saved and read back, and written
// into the ledger by the entry window's command and by the catch-up that
// follows the reading of a document.
#include "AccountTestSupport.h"

#include "automatic/MonthlyList.h"
#include "automatic/MonthlyListModel.h"
#include "automatic-windows/SaisieAutoMois.h"
#include "automatic-windows/WAutoMois.h"
#include "entry-windows/EcritOpAutosDial.h"
#include "entry-windows/wSaisie.h"
#include "exchange/ClipboardLine.h"
#include "ledger/Account.h"
#include "support/WindowTestSupport.h"
#include "texts/TextTable.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class MonthlyAccountTest : public AutoAccountTest
{
protected:
    // The monthly window, opened from the account window's menu command.
    static WAutoMois *openMonthly(Fenetre1 *window)
    {
        window->OpAutoMois_Action();
        return WAutoMois::existing();
    }

    // Adds an operation through the monthly window's Add and its entry
    // dialog, as the user types it.
    static void addMonthly(WAutoMois *monthly, const QString &day, const QString &description,
                           const QString &category, const QString &debit, const QString &credit = QString())
    {
        QTest::mouseClick(monthly->Boutonsaisie(), Qt::LeftButton);
        SaisieAutoMois *dialog = SaisieAutoMois::existing();
        ASSERT_NE(dialog, nullptr);
        confirmEntry(dialog, day, description, category, debit, credit);
    }

    // A new account with a rent on the 31st and a salary on the 5th, its
    // automatic operations written up to the month given, saved as
    // the file named.
    QString savedAccount(const QString &name, qint64 lastWritten)
    {
        Fenetre1 *window = newAccount();
        WAutoMois *monthly = openMonthly(window);
        addMonthly(monthly, "31", "Rent", "House", "500");
        addMonthly(monthly, "5", "Salary", "Bank transfer", QString(), "2,000");
        monthly->close();
        window->account()->gDateAuto = lastWritten;
        const QString path = file(name);
        chooser.answers << path;
        window->FileSave_Action();
        EXPECT_FALSE(window->account()->bmodif());
        EXPECT_FALSE(closeAccount(window));
        return path;
    }
};

} // namespace

TEST_F(MonthlyAccountTest, MonthlyOperationsEditedInTheWindowAreSavedWithTheDocumentAndReadBack)
{
    Fenetre1 *window = newAccount();
    window->account()->gDateAuto = 202403;
    WAutoMois *monthly = openMonthly(window);
    ASSERT_NE(monthly, nullptr);
    EXPECT_EQ(window->myWautoMois, monthly);
    EXPECT_EQ(monthly->LabelCompte()->text(), "Untitled");

    addMonthly(monthly, "28", "Salary\tMarch", "Bank transfer", QString(), "2,000");
    addMonthly(monthly, "5", "Rent", "House", "500");
    // A ledger line pasted from another account, and the salary modified.
    QGuiApplication::clipboard()->setText(
        ClipboardLine::write({"X", "17/02/2024", "Card", "Books", "Holidays", "12.00", ""}, " ", "general"));
    monthly->runMenuHandler("EditPaste");
    monthly->selectRow(2);
    QTest::mouseClick(monthly->ButtonModif(), Qt::LeftButton);
    SaisieAutoMois *dialog = SaisieAutoMois::existing();
    ASSERT_EQ(dialog->FieldLibelle()->text(), "Salary March");
    dialog->FieldCredit()->setText("2,100");
    QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);

    const QList<QStringList> entered = {
        {" ", "05", "Auto Transf.", "Rent", "House", "500.00", "", ""},
        {" ", "17", "Card", "Books", "Holidays", "12.00", "", ""},
        {" ", "28", "Auto Transf.", "Salary March", "Bank transfer", "", "2,100.00", ""},
    };
    EXPECT_EQ(window->FieldOpAutoMois()->rows(), entered);
    EXPECT_TRUE(window->account()->bmodif());

    // File > Save of the monthly window saves the account it shows: a new
    // account asks for its file.
    const QString path = file("Household.tvr");
    chooser.answers << path;
    EXPECT_TRUE(monthly->runMenuHandler("FileSave"));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(window->account()->bmodif());
    EXPECT_EQ(window->windowTitle(), "Household.tvr");
    // The monthly lines in the document hold no TAB of their own.
    EXPECT_TRUE(readFile(path).contains("Salary March"));

    EXPECT_FALSE(closeAccount(window)) << "nothing left unsaved";
    EXPECT_EQ(WAutoMois::existing(), nullptr) << "the monthly window closes with its account";

    Fenetre1 *opened = openDocument(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->FieldOpAutoMois()->rows(), entered);
    EXPECT_EQ(opened->account()->gDateAuto, 202403);
    EXPECT_TRUE(ledger(opened).isEmpty()) << "this month was already written";
    EXPECT_FALSE(asking(opened));
    EXPECT_FALSE(opened->account()->bmodif());

    WAutoMois *shown = openMonthly(opened);
    EXPECT_EQ(shown->LabelCompte()->text(), "Household.tvr");
    EXPECT_EQ(shown->listModel()->rows(), entered);
    EXPECT_EQ(shown->totalModel()->cell(0, MonthlyList::Debit), "512.00");
    EXPECT_EQ(shown->totalModel()->cell(0, MonthlyList::Credit), "2,100.00");
}

TEST_F(MonthlyAccountTest, DeletingOrPastingInTheMonthlyWindowMakesClosingTheAccountAsk)
{
    const QString path = savedAccount("Home.tvr", 202403);
    const QByteArray saved = readFile(path);

    // A paste, then the account closed without saving: asked, and the file
    // stays as it was.
    Fenetre1 *window = openDocument(path);
    WAutoMois *monthly = openMonthly(window);
    QGuiApplication::clipboard()->setText(
        ClipboardLine::write({" ", "12", "Card", "Gym", "Holidays", "30.00", ""}, " ", "automois"));
    monthly->Paste4Clipboard(-1);
    EXPECT_TRUE(closeAccount(window, "NoSave"));
    EXPECT_EQ(readFile(path), saved);

    // A deletion, then the account closed with Save: asked, and the
    // document no longer holds the operation.
    window = openDocument(path);
    monthly = openMonthly(window);
    ASSERT_EQ(monthly->listModel()->cell(0, MonthlyList::Description), "Salary");
    monthly->selectRow(0);
    const auto confirmed = answerNextQuestion("Save");
    QTest::mouseClick(monthly->ButtonSup(), Qt::LeftButton);
    EXPECT_TRUE(*confirmed);
    EXPECT_TRUE(closeAccount(window, "Save"));

    window = openDocument(path);
    ASSERT_EQ(window->FieldOpAutoMois()->rowCount(), 1);
    EXPECT_EQ(window->FieldOpAutoMois()->cell(0, MonthlyList::Description), "Rent");
}

TEST_F(MonthlyAccountTest, TheEntryWindowsCommandWritesTheMonthShownIntoTheLedger)
{
    const QString path = savedAccount("Home.tvr", 202403);
    Fenetre1 *window = openDocument(path);
    ASSERT_TRUE(ledger(window).isEmpty());

    // The Add button opens the entry window; the month is chosen there.
    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    auto *entry = qobject_cast<wSaisie *>(window->myWsaisie.data());
    ASSERT_NE(entry, nullptr);
    typeInto(entry->FieldAnnee(), "2024");
    typeInto(entry->FieldMois(), "4");
    ASSERT_TRUE(entry->EcritOpMens()->isEnabled());
    QTest::mouseClick(entry->EcritOpMens(), Qt::LeftButton);

    // April has 30 days: the rent of the 31st falls on the 30th.
    EXPECT_EQ(ledger(window), (QStringList{"05/04/2024 Salary", "30/04/2024 Rent"}));
    EXPECT_EQ(window->account()->ledger()->cell(1, LedgerColumn::Balance), "124,956.78");
    EXPECT_EQ(window->account()->gDateAuto, 202404);
    EXPECT_EQ(window->account()->moissaisie, "4");
    EXPECT_FALSE(entry->EcritOpMens()->isEnabled());
    EXPECT_TRUE(window->account()->bmodif());

    // Saved, and read again in April: the month is not written twice.
    window->FileSave_Action();
    EXPECT_FALSE(closeAccount(window));
    clock.setToday(QDate(2024, 4, 20));
    Fenetre1 *opened = openDocument(path);
    EXPECT_EQ(ledger(opened), (QStringList{"05/04/2024 Salary", "30/04/2024 Rent"}));
    EXPECT_EQ(opened->account()->gDateAuto, 202404);
    EXPECT_FALSE(asking(opened));
}

TEST_F(MonthlyAccountTest, TheCatchUpAfterReadingWritesEveryMonthDue)
{
    const QString path = savedAccount("Home.tvr", 202403);

    // One month later: that month is written without a question.
    clock.setToday(QDate(2024, 4, 10));
    Fenetre1 *window = openDocument(path);
    EXPECT_FALSE(asking(window));
    EXPECT_EQ(ledger(window), (QStringList{"05/04/2024 Salary", "30/04/2024 Rent"}));
    EXPECT_EQ(window->account()->gDateAuto, 202404);
    EXPECT_TRUE(closeAccount(window, "NoSave")) << "the writing is a change to save";

    // Three months later: asked first. Cancel writes nothing, the reading
    // having gone on to its end meanwhile.
    clock.setToday(QDate(2024, 6, 2));
    window = openDocument(path);
    ASSERT_TRUE(asking(window));
    EcritOpAutosDial *question = EcritOpAutosDial::existing();
    EXPECT_EQ(question->LabelCompte()->text(), "Home.tvr");
    EXPECT_TRUE(window->isVisible());
    QTest::mouseClick(question->PushButton2(), Qt::LeftButton);
    EXPECT_TRUE(ledger(window).isEmpty());
    EXPECT_EQ(window->account()->gDateAuto, 202403);
    EXPECT_FALSE(closeAccount(window));

    // Asked again the next time; OK writes every month due, in date order.
    clock.setToday(QDate(2024, 7, 1));
    window = openDocument(path);
    ASSERT_TRUE(asking(window));
    QTest::mouseClick(EcritOpAutosDial::existing()->PushButton1(), Qt::LeftButton);
    EXPECT_FALSE(asking(window));
    EXPECT_EQ(ledger(window), (QStringList{"05/04/2024 Salary", "30/04/2024 Rent", "05/05/2024 Salary",
                                           "31/05/2024 Rent", "05/06/2024 Salary", "30/06/2024 Rent",
                                           "05/07/2024 Salary", "31/07/2024 Rent"}));
    EXPECT_EQ(window->account()->ledger()->cell(7, LedgerColumn::Balance), "129,456.78");
    EXPECT_EQ(window->account()->gDateAuto, 202407);

    window->FileSave_Action();
    EXPECT_FALSE(closeAccount(window));
    window = openDocument(path);
    EXPECT_FALSE(asking(window));
    EXPECT_EQ(window->account()->ledger()->rowCount(), 8);
}

TEST_F(MonthlyAccountTest, AMarkThatIsNoMonthWritesNothingAfterReadingAndTheUserIsTold)
{
    const QString path = savedAccount("Home.tvr", 2403);
    Fenetre1 *window = openDocument(path);
    EXPECT_EQ(shownAlert(), Erreurs::Erreur21() + u'\n' + path);
    EXPECT_FALSE(asking(window));
    EXPECT_TRUE(ledger(window).isEmpty());
    EXPECT_EQ(window->account()->gDateAuto, 2403);
    dismissAlert();

    // The entry window's command writes a chosen month and sets the mark
    // right again.
    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    auto *entry = qobject_cast<wSaisie *>(window->myWsaisie.data());
    ASSERT_NE(entry, nullptr);
    typeInto(entry->FieldAnnee(), "2024");
    typeInto(entry->FieldMois(), "3");
    QTest::mouseClick(entry->EcritOpMens(), Qt::LeftButton);
    EXPECT_EQ(ledger(window), (QStringList{"05/03/2024 Salary", "31/03/2024 Rent"}));
    window->FileSave_Action();
    EXPECT_FALSE(closeAccount(window));

    window = openDocument(path);
    EXPECT_EQ(shownAlert(), QString());
    EXPECT_EQ(window->account()->gDateAuto, 202403);
    EXPECT_EQ(window->account()->ledger()->rowCount(), 2);
}
