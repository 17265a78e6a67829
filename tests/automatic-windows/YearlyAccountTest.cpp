// The yearly automatic operations with the real account windows and their
// documents: edited in the yearly window opened from the Options menu,
// saved and read back, and written into the ledger, with the beep of the
// marked ones, by the entry window's command and by the catch-up that
// follows the reading of a document.
#include "AccountTestSupport.h"

#include "automatic-windows/SaisieAutoAnnee.h"
#include "automatic-windows/WAutoAnnee.h"
#include "automatic/YearlyList.h"
#include "entry-windows/EcritOpAutosDial.h"
#include "entry-windows/wSaisie.h"
#include "exchange/ClipboardLine.h"
#include "ledger/Account.h"
#include "support/WindowTestSupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const QString kBeep = QStringLiteral(u"\u266A");

// The lines of a document that hold its yearly operations, their count
// first.
QList<QByteArray> yearlyLines(const QByteArray &document)
{
    const QList<QByteArray> lines = document.split('\n');
    for (qsizetype at = 0; at < lines.size(); ++at) {
        if (lines.at(at).endsWith("// number of annual automatic operations"))
            return lines.mid(at, lines.at(at).split('\t').first().toInt() + 1);
    }
    return {};
}

class YearlyAccountTest : public AutoAccountTest
{
protected:
    // The yearly window, opened from the account window's menu command.
    static WAutoAnnee *openYearly(Fenetre1 *window)
    {
        window->OpAutoAnnee_Action();
        return WAutoAnnee::existing();
    }

    // Adds an operation through the yearly window's Add and its entry
    // dialog, as the user types and ticks it.
    static void addYearly(WAutoAnnee *yearly, const QString &day, const QList<int> &months, bool beep,
                          const QString &description, const QString &category, const QString &debit,
                          const QString &credit = QString())
    {
        QTest::mouseClick(yearly->Boutonsaisie(), Qt::LeftButton);
        SaisieAutoAnnee *dialog = SaisieAutoAnnee::existing();
        ASSERT_NE(dialog, nullptr);
        for (int month = 1; month <= 12; ++month) {
            if (dialog->monthBox(month)->isChecked() != months.contains(month))
                QTest::mouseClick(dialog->monthBox(month), Qt::LeftButton);
        }
        if (beep)
            QTest::mouseClick(dialog->cbBeep(), Qt::LeftButton);
        confirmEntry(dialog, day, description, category, debit, credit);
    }

    // A new account with a tax on the 31st of April and June (announced by
    // a beep), an insurance on the 5th of January and April and a gift on
    // the 10th of December (also announced), its automatic operations
    // written up to the month given, saved as the file named.
    QString savedAccount(const QString &name, qint64 lastWritten)
    {
        Fenetre1 *window = newAccount();
        WAutoAnnee *yearly = openYearly(window);
        addYearly(yearly, "31", {4, 6}, true, "Tax", "Taxes", "320.50");
        addYearly(yearly, "5", {1, 4}, false, "Insurance", "Car", "90");
        addYearly(yearly, "10", {12}, true, "Gift", "Holidays", "", "50");
        yearly->close();
        window->account()->gDateAuto = lastWritten;
        const QString path = file(name);
        chooser.answers << path;
        window->FileSave_Action();
        EXPECT_FALSE(window->account()->bmodif());
        EXPECT_FALSE(closeAccount(window));
        return path;
    }

    // What the program played, as its sound log shows it from outside.
    QStringList soundLog() const { return QString::fromUtf8(readFile(file("sounds.log"))).split(u'\n'); }

    void logSounds()
    {
        log = std::make_unique<LogSoundOutput>(file("sounds.log"), &sounds);
        SoundOutput::set(log.get());
    }

    std::unique_ptr<LogSoundOutput> log;
};

} // namespace

TEST_F(YearlyAccountTest, YearlyOperationsEditedInTheWindowAreSavedWithTheDocumentAndReadBackUnchanged)
{
    Fenetre1 *window = newAccount();
    window->account()->gDateAuto = 202403;
    WAutoAnnee *yearly = openYearly(window);
    ASSERT_NE(yearly, nullptr);
    EXPECT_EQ(window->myWautoAnnee, yearly);
    EXPECT_EQ(yearly->LabelCompte()->text(), "Untitled");

    addYearly(yearly, "31", {6, 4}, true, "Tax\tbill", "Taxes", "320.50");
    addYearly(yearly, "5", {1}, false, "Insurance", "Car", "90");
    // A ledger line pasted from another account, then dragged first.
    QGuiApplication::clipboard()->setText(
        ClipboardLine::write({"X", "17/02/2024", "Card", "Books", "Holidays", "12.00", ""}, " ", "general"));
    yearly->runMenuHandler("EditPaste");
    AutoListModel *list = yearly->listModel();
    const std::unique_ptr<QMimeData> dragged(list->mimeData({list->index(2, 0)}));
    list->dropMimeData(dragged.get(), Qt::MoveAction, 0, 0, QModelIndex());

    const QList<QStringList> entered = {
        {" ", "17 .F..........", "Card", "Books", "Holidays", "12.00", "", "-12.00", "02"},
        {kBeep, "31 ...A.J......", "Auto Transf.", "Tax bill", "Taxes", "320.50", "", "-641.00", "0406"},
        {"", "05 J...........", "Auto Transf.", "Insurance", "Car", "90.00", "", "-90.00", "01"},
    };
    EXPECT_EQ(window->FieldOpAutoAnnee()->rows(), entered);
    EXPECT_TRUE(window->account()->bmodif());

    // File > Save of the yearly window saves the account it shows: a new
    // account asks for its file.
    const QString path = file("Household.tvr");
    chooser.answers << path;
    EXPECT_TRUE(yearly->runMenuHandler("FileSave"));
    EXPECT_FALSE(window->account()->bmodif());
    EXPECT_EQ(window->windowTitle(), "Household.tvr");
    // Closed, the window keeps its bounds in the account, saved with it.
    yearly->close();
    window->FileSave_Action();
    EXPECT_FALSE(closeAccount(window)) << "nothing left unsaved";
    const QByteArray saved = readFile(path);
    ASSERT_EQ(yearlyLines(saved).size(), 4);
    EXPECT_EQ(yearlyLines(saved).at(2),
              QByteArray("\xE2\x99\xAA\t31 ...A.J......\tAuto Transf.\tTax bill\tTaxes\t320.50\t0.00\t-641.00\t0406\t"));

    // Read back, shown, closed and saved again: the same yearly lines.
    Fenetre1 *opened = openDocument(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->FieldOpAutoAnnee()->rows(), entered);
    EXPECT_TRUE(ledger(opened).isEmpty()) << "this month was already written";
    WAutoAnnee *shown = openYearly(opened);
    EXPECT_EQ(shown->LabelCompte()->text(), "Household.tvr");
    EXPECT_EQ(shown->listModel()->rows(), entered);
    EXPECT_EQ(shown->totalModel()->cell(0, 4), "320.50");
    EXPECT_EQ(shown->totalModel()->cell(0, 13), "743.00");
    shown->close();
    EXPECT_FALSE(opened->account()->bmodif());
    opened->FileSave_Action();
    EXPECT_EQ(yearlyLines(readFile(path)), yearlyLines(saved));
    EXPECT_FALSE(closeAccount(opened));
}

TEST_F(YearlyAccountTest, ADocumentWithYearlyOperationsIsSavedBackByteForByte)
{
    // A document as the program saves it, its windows' places and sizes
    // within what the windows take, its automatic operations written up to
    // this month: opened, its yearly operations shown and closed, saved.
    const QByteArray document =
        "-500\t // version number\n"
        "1.00\t // direction of sorting (1 from oldest to newest, -1 from newest to oldest, 2 or -2 other sorts)\n"
        "2%,10%,8%,1*,10%,10%,10%,10%,0\t // columns width\n"
        "2\t // number of operations: number of lines\n"
        "X\t03/01/2024\tCB\tBakery\tOrdinary spent\t12.30\t0.00\t987.70\t1\t\n"
        " \t15/02/2024\tTransfer\tSalary\tBank transfer\t0.00\t2500.00\t3487.70\t1\t\n"
        "1000.00\t// Initial balance\n"
        "987.70\t// bank balance\n"
        "14\t// day for entry\n"
        "3\t// month for entry\n"
        "2024\t// year for entry\n"
        "0000124\t// next cheque number\n"
        "0\t// number of monthly automatic operations\n"
        "3\t// number of annual automatic operations\n"
        "\xE2\x99\xAA\t31 ...A.J......\tAuto Transf.\tTax bill\tTaxes\t320.50\t0.00\t-641.00\t0406\t\n"
        "\t05 J...........\tCard\tInsurance\tCar\t90.00\t0.00\t-90.00\t01\t\n"
        " \t10 ...........D\tTransfer\tGift\tHolidays\t0.00\t50.00\t50.00\t12\t\n"
        "1\t// start day for statistics\n"
        "1\t// start month for statistics\n"
        "2024\t// start annual for statistics\n"
        "31\t// last day for statistics\n"
        "12\t// last month for statistics\n"
        "2024\t// last annual for statistics\n"
        "20\t// horizontal position of the main window\n"
        "60\t// vertical position of the main window\n"
        "760\t// width of the main window\n"
        "400\t// height of the main window\n"
        "200\t// horizontal position of the input window\n"
        "210\t// vertical position of the input window\n"
        "60\t// horizontal position of the window for entering monthly automatic operations\n"
        "70\t// vertical position of the window for entering monthly automatic operations\n"
        "30\t// horizontal position of the window for entering monthly  operations\n"
        "90\t// horizontal position of the window for entering monthly  operations\n"
        "760\t// width of the window for entering monthly  operations\n"
        "380\t// height of the window for entering monthly  operations\n"
        "65\t// horizontal position of the window for entering annual automatic operations\n"
        "75\t// vertical position of the window for entering annual automatic operations\n"
        "25\t// horizontal position of the window for entering annual operations\n"
        "95\t// vertical position of the window for entering annual operations\n"
        "770\t// width of the window for entering annual operations\n"
        "350\t// height of the window for entering annual operations\n"
        "100\t// horizontal position of the statistics window\n"
        "100\t// vertical position of the statistics window\n"
        "670\t// width of the statistics window\n"
        "700\t// height of the statistics window\n"
        "300\t// middle of the statistics window\n"
        "20\t// horizontal position of the statistics detail window\n"
        "130\t// vertical position of the statistics detail window\n"
        "760\t// width of the statistics detail window\n"
        "310\t// height of the statistics detail window\n"
        "140\t// horizontal position of the budget window\n"
        "150\t// vertical position of the budget window\n"
        "660\t// width of the budget window\n"
        "606\t// height of the budget window\n"
        "200\t// middle of the budget window\n"
        "202403\t// last month where automatic operations were written\n"
        "1\t// number of lines for budget\n"
        "Taxes\t\t600.00\t// one line of budget\n";
    const QString path = file("Kept.tvr");
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(document), document.size());
    }

    Fenetre1 *window = openDocument(path);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(asking(window));
    WAutoAnnee *yearly = openYearly(window);
    ASSERT_NE(yearly, nullptr);
    EXPECT_EQ(yearly->listModel()->rows(), window->FieldOpAutoAnnee()->rows());
    EXPECT_EQ(yearly->listModel()->cell(0, YearlyList::Beep), kBeep);
    yearly->close();
    EXPECT_FALSE(window->account()->bmodif());
    window->FileSave_Action();

    const QByteArray saved = readFile(path);
    EXPECT_EQ(saved, document) << saved.toStdString();
    EXPECT_FALSE(closeAccount(window));
}

TEST_F(YearlyAccountTest, TheEntryWindowsCommandWritesTheOperationsDueThatMonthWithTheirBeep)
{
    const QString path = savedAccount("Home.tvr", 202403);
    Fenetre1 *window = openDocument(path);
    ASSERT_TRUE(ledger(window).isEmpty());
    logSounds();

    QTest::mouseClick(window->Boutonsaisie(), Qt::LeftButton);
    auto *entry = qobject_cast<wSaisie *>(window->myWsaisie.data());
    ASSERT_NE(entry, nullptr);
    typeInto(entry->FieldAnnee(), "2024");
    typeInto(entry->FieldMois(), "4");
    ASSERT_TRUE(entry->EcritOpMens()->isEnabled());
    QTest::mouseClick(entry->EcritOpMens(), Qt::LeftButton);

    // April has 30 days: the tax of the 31st falls on the 30th, with its beep.
    EXPECT_EQ(ledger(window), (QStringList{"05/04/2024 Insurance", "30/04/2024 Tax"}));
    EXPECT_EQ(window->account()->ledger()->cell(1, LedgerColumn::Debit), "320.50");
    EXPECT_EQ(soundLog().count("sound Blow"), 1);
    EXPECT_EQ(window->account()->gDateAuto, 202404);
}

TEST_F(YearlyAccountTest, TheCatchUpWritesTheOperationsOfEveryMonthDueWithTheirBeep)
{
    const QString path = savedAccount("Home.tvr", 202403);
    logSounds();
    clock.setToday(QDate(2024, 6, 2));
    Fenetre1 *window = openDocument(path);
    ASSERT_TRUE(asking(window));
    QTest::mouseClick(EcritOpAutosDial::existing()->PushButton1(), Qt::LeftButton);

    EXPECT_EQ(ledger(window), (QStringList{"05/04/2024 Insurance", "30/04/2024 Tax", "30/06/2024 Tax"}));
    EXPECT_EQ(soundLog().count("sound Blow"), 2);
    EXPECT_EQ(window->account()->gDateAuto, 202406);
}

TEST_F(YearlyAccountTest, PastingOrDeletingInTheYearlyWindowMakesClosingTheAccountAsk)
{
    const QString path = savedAccount("Home.tvr", 202403);
    const QByteArray saved = readFile(path);

    // A paste, then the account closed without saving: asked, and the file
    // stays as it was.
    Fenetre1 *window = openDocument(path);
    WAutoAnnee *yearly = openYearly(window);
    QGuiApplication::clipboard()->setText(
        ClipboardLine::write({" ", "12", "Card", "Gym", "Holidays", "30.00", ""}, " ", "automois"));
    yearly->Paste4Clipboard(-1);
    EXPECT_TRUE(closeAccount(window, "NoSave"));
    EXPECT_EQ(WAutoAnnee::existing(), nullptr);
    EXPECT_EQ(readFile(path), saved);

    // A deletion, then the account closed with Save: asked, and the
    // document no longer holds the operation.
    window = openDocument(path);
    yearly = openYearly(window);
    yearly->selectRow(0);
    ASSERT_EQ(yearly->listModel()->cell(0, YearlyList::Description), "Tax");
    const auto confirmed = answerNextQuestion("Save");
    QTest::mouseClick(yearly->ButtonSup(), Qt::LeftButton);
    EXPECT_TRUE(*confirmed);
    EXPECT_TRUE(closeAccount(window, "Save"));

    window = openDocument(path);
    EXPECT_EQ(window->FieldOpAutoAnnee()->rowCount(), 2);
    EXPECT_EQ(window->FieldOpAutoAnnee()->cell(0, YearlyList::Description), "Insurance");
}

TEST_F(YearlyAccountTest, TheWindowShowsTheAccountThatOpenedItLastAndClosesWithTheFirst)
{
    const QString path = savedAccount("Home.tvr", 202403);
    Fenetre1 *home = openDocument(path);
    Fenetre1 *other = newAccount();
    WAutoAnnee *yearly = openYearly(home);
    EXPECT_EQ(openYearly(other), yearly);
    EXPECT_EQ(yearly->listModel()->rowCount(), 0);
    addYearly(yearly, "3", {3}, false, "Fee", "Taxes", "5");
    EXPECT_EQ(other->FieldOpAutoAnnee()->rowCount(), 1);
    EXPECT_EQ(home->FieldOpAutoAnnee()->rowCount(), 3);
    EXPECT_FALSE(home->account()->bmodif());

    // The first account still holds the window: closing it closes the
    // window, whose rows stay with the account it shows.
    EXPECT_FALSE(closeAccount(home));
    EXPECT_EQ(WAutoAnnee::existing(), nullptr);
    EXPECT_EQ(other->FieldOpAutoAnnee()->cell(0, YearlyList::Description), "Fee");
}
