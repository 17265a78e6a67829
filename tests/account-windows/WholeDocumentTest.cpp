// A document the program saved, with some of its fields lengthened past
// anything typing takes in, or its lists past what additions make them:
// it opens bound to its file with no alert, and saving writes it back byte
// for byte.
#include "OpenedDocumentsFixture.h"

#include "entry-windows/EcritOpAutosDial.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace windowtests;

using testfiles::readFile;
using testfiles::writeFile;

namespace {

// Where two documents first differ, shortened: lines may be long.
std::string firstDifference(const QByteArray &actual, const QByteArray &expected)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        if (a.value(i) != e.value(i)) {
            return "line " + std::to_string(i + 1) + ":\n  actual:   " + a.value(i).left(200).toStdString()
                + "\n  expected: " + e.value(i).left(200).toStdString();
        }
    }
    return std::string();
}

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// The document with field `field` (from 0) of the line holding `marker`
// replaced.
QByteArray withField(const QByteArray &document, const QByteArray &marker, int field, const QByteArray &text)
{
    QList<QByteArray> lines = document.split('\n');
    for (QByteArray &line : lines) {
        if (!line.contains(marker))
            continue;
        QList<QByteArray> fields = line.split('\t');
        fields[field] = text;
        line = fields.join('\t');
        return lines.join('\n');
    }
    return QByteArray();
}

// The document with the list after the count line of that comment made of
// `count` copies of its first line.
QByteArray withListOf(const QByteArray &document, const QByteArray &comment, int count)
{
    QList<QByteArray> lines = document.split('\n');
    for (qsizetype at = 0; at < lines.size(); ++at) {
        if (!lines.at(at).endsWith('\t' + comment))
            continue;
        const int old = lines.at(at).split('\t').first().toInt();
        const QByteArray first = lines.at(at + 1);
        lines.remove(at + 1, old);
        lines[at] = QByteArray::number(count) + '\t' + comment;
        for (int copy = 0; copy < count; ++copy)
            lines.insert(at + 1, first);
        return lines.join('\n');
    }
    return QByteArray();
}

class WholeDocumentTest : public OpenedDocumentsTest
{
protected:
    // Opens the file, checks that it is bound to its window with no alert,
    // saves it and closes it: the bytes then in the file.
    QByteArray openAndSave(const QString &path)
    {
        Fenetre1 *opened = open(path);
        EXPECT_EQ(opened->windowTitle(), QFileInfo(path).fileName());
        EXPECT_EQ(opened->account()->myFile, path);
        EXPECT_EQ(shownAlert(), QString());
        dismissAlert();
        EXPECT_FALSE(opened->account()->bmodif());
        opened->FileSave_Action();
        EXPECT_FALSE(opened->account()->bmodif());
        delete opened;
        settle();
        return readFile(path);
    }

    // An account saved by the program, opened and saved again: the ledger
    // of the fixture, a monthly and a yearly operation, two budget lines.
    QByteArray savedAccount()
    {
        auto *source = new Fenetre1;
        windows.append(source);
        Account &account = *source->account();
        fixtures::load(account, smallLedger(), 1, QStringLiteral("100.00"));
        account.FieldOpAutoMois()->appendRow({" ", "05", "Transfer", "Standing order", "House", "500.00", "", ""});
        account.FieldOpAutoAnnee()->appendRow(
            {" ", "10 ..M.........", "Card", "Yearly tax", "Taxes", "90.00", "", "-90.00", "03"});
        account.NbBudget = 2;
        account.ListeBudget = {QStringLiteral("Food\t25\t600"), QStringLiteral("House\t \t1200"), QString()};
        // Nothing to catch up when it opens.
        account.gDateAuto = 202502;
        account.CalcSolde();
        account.CalcSoldeBanque();
        source->show();
        settle();
        const QString path = folder.filePath(QStringLiteral("Saved.tvr"));
        chooser.answers << path;
        source->SaveAs_Action();
        delete source;
        settle();
        return openAndSave(path);
    }

};

} // namespace

TEST_F(WholeDocumentTest, LongTextsAndLongListsAreSavedBackByteForByte)
{
    const QByteArray saved = savedAccount();
    ASSERT_TRUE(saved.startsWith("-500\t"));
    const QByteArray bakery = "\tBakery\t";
    const QByteArray emoji = utf8(QStringLiteral(u"\U0001F600").repeated(130));
    const QByteArray euros300 = utf8(QString(300, QChar(0x20AC)));
    struct Case
    {
        const char *what;
        QByteArray document;
    };
    const Case cases[] = {
        {"as saved", saved},
        {"a description of 257 units", withField(saved, bakery, 3, QByteArray(257, 'a'))},
        {"a description of 300 units", withField(saved, bakery, 3, euros300)},
        {"a description of 4,097 units", withField(saved, bakery, 3, QByteArray(4097, 'b'))},
        {"a description of 32,768 units", withField(saved, bakery, 3, QByteArray(32768, 'c'))},
        {"a description of 100,000 units", withField(saved, bakery, 3, QByteArray(100000, 'd'))},
        {"a description of 130 emoji", withField(saved, bakery, 3, emoji)},
        {"a type of 300 units", withField(saved, bakery, 2, euros300)},
        {"a category of 300 units", withField(saved, bakery, 4, euros300)},
        {"a mark of 300 units", withField(saved, bakery, 0, euros300)},
        {"a monthly description of 300 units", withField(saved, "\tStanding order\t", 3, euros300)},
        {"a yearly description of 300 units", withField(saved, "\tYearly tax\t", 3, euros300)},
        {"1,001 monthly lines", withListOf(saved, "// number of monthly automatic operations", 1001)},
        {"1,001 yearly lines", withListOf(saved, "// number of annual automatic operations", 1001)},
        {"501 budget lines", withListOf(saved, "// number of lines for budget", 501)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.document.isEmpty());
        const QString path = folder.filePath(QStringLiteral("Account.tvr"));
        ASSERT_TRUE(writeFile(path, c.document));
        const QByteArray again = openAndSave(path);
        EXPECT_TRUE(again == c.document) << firstDifference(again, c.document);
    }
}
