// Lists of automatic operations read from documents written elsewhere
// (lines of an older layout, rows out of day order, totals not grouped or
// not even the total), which the list windows put in their own form:
// opening and closing a list changes nothing the user did, so nothing asks
// to be saved, while the list's own form goes back into the account and
// into its next save.
#include "AccountTestSupport.h"

#include "automatic-windows/WAutoAnnee.h"
#include "automatic-windows/WAutoMois.h"
#include "automatic/YearlyList.h"
#include "ledger/Account.h"
#include "support/WindowTestSupport.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// The lines shared by both documents after their automatic operations: the
// statistics period, then the windows' places.
QByteArray afterAutomatic(const QByteArray &places)
{
    return "1\t// start day\n1\t// start month\n2024\t// start annual\n"
           "31\t// last day\n12\t// last month\n2024\t// last annual\n"
        + places;
}

// A document of an older layout: no sort or width line, amounts in any
// notation, the yearly operations as one date a year (seven fields), the
// automatic operations flagged as written for the entry month, March 2024.
const QByteArray kOlderLayout = "-100\t // version\n"
                                "0\t // count\n"
                                "10\n10\n"
                                "14\t// day\n3\t// month\n2024\t// year\n1\t// cheque\n"
                                "2\t// monthly\n"
                                " \t31\tCB\tRent\tHouse\t500\t\t\n"
                                " \t05\tTransfer\tSalary\tBank transfer\t\t2000\t\n"
                                "2\t// annual\n"
                                " \t15/03/1999\tCB\tBirthday\tFood\t30\t\t\n"
                                " \t05/01/1999\tCard\tInsurance\tCar\t1234.5\t\t\n"
    + afterAutomatic("100\t// main left\n120\t// main top\n800\t// main width\n400\t// main height\n"
                     "200\t// input left\n210\t// input top\n60\t// monthly input left\n70\t// monthly input top\n"
                     "65\t// annual input left\n75\t// annual input top\n0\t// flag\n");

// A document of the current layout whose yearly rows are out of day order
// and whose yearly totals are not grouped (one is not even the total).
const QByteArray kCurrentLayout =
    "-500\t // version number\n"
    "1.00\t // direction of sorting\n"
    "2%,10%,8%,1*,10%,10%,10%,10%,0\t // columns width\n"
    "0\t // number of operations: number of lines\n"
    "1000.00\t// Initial balance\n1000.00\t// bank balance\n"
    "14\t// day for entry\n3\t// month for entry\n2024\t// year for entry\n0000124\t// next cheque number\n"
    "2\t// number of monthly automatic operations\n"
    " \t31\tCB\tRent\tHouse\t500.00\t0.00\t\n"
    " \t05\tTransfer\tSalary\tBank transfer\t0.00\t2000.00\t\n"
    "3\t// number of annual automatic operations\n"
    " \t15 ..M.........\tCB\tBirthday\tFood\t30.00\t0.00\t-30.00\t03\t\n"
    " \t10 J...........\tCard\tInsurance\tCar\t1234.50\t0.00\t-1234.50\t01\t\n"
    "\xE2\x99\xAA\t05 J...........\tTransfer\tBonus\tBank transfer\t0.00\t1500.00\t7\t01\t\n"
    + afterAutomatic("20\t// 1\n60\t// 2\n760\t// 3\n400\t// 4\n200\t// 5\n210\t// 6\n60\t// 7\n70\t// 8\n"
                     "30\t// 9\n90\t// 10\n760\t// 11\n380\t// 12\n65\t// 13\n75\t// 14\n25\t// 15\n95\t// 16\n"
                     "770\t// 17\n350\t// 18\n100\t// 19\n100\t// 20\n670\t// 21\n700\t// 22\n300\t// 23\n"
                     "20\t// 24\n130\t// 25\n760\t// 26\n310\t// 27\n140\t// 28\n150\t// 29\n660\t// 30\n"
                     "606\t// 31\n200\t// 32\n"
                     "202403\t// last month where automatic operations were written\n"
                     "0\t// number of lines for budget\n");

struct Document
{
    const char *name;
    QByteArray bytes;
    // The yearly rows as the yearly list puts them, with the twelve month
    // marks and the year's total, grouped (the list places a row read after
    // others by its first month and day against their days alone, so rows
    // read stay in the order read).
    QList<QStringList> yearly;
};

const Document kDocuments[] = {
    {"older layout",
     kOlderLayout,
     {{" ", "15 ..M.........", "CB", "Birthday", "Food", "30.00", "", "-30.00", "03"},
      {" ", "05 J...........", "Card", "Insurance", "Cash", "1,234.50", "", "-1,234.50", "01"}}},
    {"current layout",
     kCurrentLayout,
     {{" ", "15 ..M.........", "CB", "Birthday", "Food", "30.00", "", "-30.00", "03"},
      {" ", "10 J...........", "Card", "Insurance", "Car", "1,234.50", "", "-1,234.50", "01"},
      {QStringLiteral(u"\u266A"), "05 J...........", "Transfer", "Bonus", "Bank transfer", "", "1,500.00", "1,500.00",
       "01"}}},
};

class AutoListDocumentTest : public AutoAccountTest
{
protected:
    Fenetre1 *openWritten(const Document &document)
    {
        const QString path = file(QStringLiteral("Written elsewhere.tvr"));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(out.write(document.bytes), document.bytes.size());
        out.close();
        Fenetre1 *window = openDocument(path);
        EXPECT_NE(window, nullptr);
        if (window) {
            EXPECT_FALSE(asking(window));
            EXPECT_FALSE(window->account()->bmodif());
        }
        return window;
    }
};

TEST_F(AutoListDocumentTest, OpeningAndClosingAListWrittenElsewhereMarksNothing)
{
    for (const Document &document : kDocuments) {
        SCOPED_TRACE(document.name);
        Fenetre1 *window = openWritten(document);
        ASSERT_NE(window, nullptr);
        const QList<QStringList> monthlyRead = window->FieldOpAutoMois()->rows();

        // Each list, opened and closed twice: marks nothing.
        for (int round = 0; round < 2; ++round) {
            window->OpAutoMois_Action();
            ASSERT_NE(WAutoMois::existing(), nullptr);
            WAutoMois::existing()->close();
            settle();
            window->OpAutoAnnee_Action();
            WAutoAnnee *yearly = WAutoAnnee::existing();
            ASSERT_NE(yearly, nullptr);
            EXPECT_EQ(yearly->listModel()->rows(), document.yearly);
            yearly->close();
            settle();
            EXPECT_FALSE(window->account()->bmodif()) << "round " << round;
        }

        // What went back into the account is the lists' own form: the
        // monthly rows as read (that list keeps the order given), the
        // yearly rows as the yearly list showed them.
        EXPECT_EQ(window->FieldOpAutoMois()->rows(), monthlyRead);
        EXPECT_EQ(window->FieldOpAutoMois()->cell(0, 1), QStringLiteral("31"));
        EXPECT_EQ(window->FieldOpAutoAnnee()->rows(), document.yearly);

        // A change the user makes still marks the account.
        window->OpAutoAnnee_Action();
        WAutoAnnee *yearly = WAutoAnnee::existing();
        ASSERT_NE(yearly, nullptr);
        yearly->selectRow(0);
        const auto confirmed = answerNextQuestion("Save");
        QTest::mouseClick(yearly->ButtonSup(), Qt::LeftButton);
        EXPECT_TRUE(*confirmed);
        EXPECT_TRUE(window->account()->bmodif());
        yearly->close();
        settle();
        EXPECT_EQ(window->FieldOpAutoAnnee()->rows(), document.yearly.mid(1));
        EXPECT_TRUE(closeAccount(window, "NoSave"));
    }
}

TEST_F(AutoListDocumentTest, TheListsOwnFormIsWhatTheNextSaveWrites)
{
    const Document &document = kDocuments[1];
    Fenetre1 *window = openWritten(document);
    ASSERT_NE(window, nullptr);
    window->OpAutoAnnee_Action();
    ASSERT_NE(WAutoAnnee::existing(), nullptr);
    WAutoAnnee::existing()->close();
    settle();
    ASSERT_FALSE(window->account()->bmodif());
    // Nothing asks to be saved; saving anyway writes the rows in the
    // list's order with their totals.
    EXPECT_FALSE(closeAccount(window, "Save"));
    EXPECT_EQ(readFile(file(QStringLiteral("Written elsewhere.tvr"))), document.bytes) << "closing wrote nothing";

    window = openWritten(document);
    window->OpAutoAnnee_Action();
    WAutoAnnee::existing()->close();
    settle();
    window->FileSave_Action();
    const QByteArray saved = readFile(file(QStringLiteral("Written elsewhere.tvr")));
    EXPECT_TRUE(saved.contains("3\t// number of annual automatic operations\n"
                               " \t15 ..M.........\tCB\tBirthday\tFood\t30.00\t0.00\t-30.00\t03\t\n"
                               " \t10 J...........\tCard\tInsurance\tCar\t1234.50\t0.00\t-1,234.50\t01\t\n"
                               "\xE2\x99\xAA\t05 J...........\tTransfer\tBonus\tBank transfer\t0.00\t1500.00\t"
                               "1,500.00\t01\t\n"))
        << saved.toStdString();
    EXPECT_FALSE(window->account()->bmodif());
}

} // namespace
