// The account window with its document: saved and opened again as it was
// left, the list position, the catch-up after reading, damaged documents
// and failed writes.
#include "OpenedDocumentsFixture.h"

#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "document/StoredGeometry.h"
#include "entry-windows/EcritOpAutosDial.h"
#include "files/FileWriter.h"
#include "settings/SettingsStore.h"
#include "support/FileBytes.h"
#include "support/ForkedChild.h"
#include "support/MemoryPeak.h"
#include "support/StandardErrorCapture.h"
#include "texts/TextTable.h"
#include "windows/DialogFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace windowtests;

using testfiles::readFile;
using testfiles::writeFile;

namespace {

class FailingWriter : public FileWriter
{
public:
    using FileWriter::write;
    Outcome write(const QString &, const QByteArray &, const WriteTarget &) override { return Outcome::Failed; }
};

class WindowDocumentTest : public OpenedDocumentsTest
{
protected:
    // The bytes of a document of the test's account window as it stands.
    QByteArray documentOfWindow() { return DocumentWriter::wholeDocument(account()); }

    QString file(const QString &name) const { return folder.filePath(name); }

};

} // namespace

TEST_F(WindowDocumentTest, ASavedAccountOpensAgainAsItWasLeft)
{
    // A window of the real kind, saved through Save As.
    auto *source = new Fenetre1;
    windows.append(source);
    fixtures::load(*source->account(), smallLedger(), 1, QStringLiteral("100.00"));
    source->account()->TriParDateDown();
    source->account()->CalcSoldeBanque();
    source->show();
    source->setAccountGeometry(QRect(20, 60, 760, 340));
    settle();
    source->ListOperation()->horizontalHeader()->resizeSection(1, 90);
    const QString path = file(QStringLiteral("Home.tvr"));
    chooser.answers << path;
    source->SaveAs_Action();
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(source->windowTitle(), QStringLiteral("Home.tvr"));
    EXPECT_EQ(source->account()->myFile, path);
    EXPECT_FALSE(source->account()->bmodif());
    const QStringList balances = fixtures::column(*source->account(), LedgerColumn::Balance);
    source->close();
    settle();

    Fenetre1 *opened = open(path);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Home.tvr"));
    EXPECT_EQ(opened->account()->myFile, path);
    EXPECT_FALSE(opened->account()->bmodif());
    EXPECT_EQ(opened->accountGeometry(), QRect(20, 60, 760, 340));
    EXPECT_EQ(opened->ListOperation()->horizontalHeader()->sectionSize(1), 90);
    EXPECT_EQ(opened->account()->TriListOperation(), -1);
    EXPECT_EQ(fixtures::column(*opened->account(), LedgerColumn::Balance), balances);
    EXPECT_EQ(opened->FieldSoldeInit()->text(), QStringLiteral("100.00"));
    EXPECT_EQ(opened->FieldSoldeBanque()->text(), QStringLiteral("145.00"));
    EXPECT_TRUE(shownAlert().isEmpty());

    // Saved twice with nothing changed in between, the document is the same.
    opened->FileSave_Action();
    const QByteArray first = readFile(path);
    EXPECT_TRUE(first.startsWith("-500"));
    opened->FileSave_Action();
    EXPECT_EQ(readFile(path), first);
}

// Two windows saving into one file would overwrite each other, and two
// documents of one name are never open at once: Save As onto the document
// of another window, or onto another file that only bears its name (in
// another letter case or Unicode form, or in another folder), is refused
// before any question. The alert and standard error say which it is, and
// what to do; for a name alone, which window keeps it out, from which
// folder, and both files.
TEST_F(WindowDocumentTest, SaveAsOntoTheDocumentOrTheNameOfAnotherOpenAccountIsRefusedWithWhy)
{
    auto *first = new Fenetre1;
    windows.append(first);
    first->show();
    const QString path = file(QStringLiteral("Caf\u00e9.tvr"));
    chooser.answers << path;
    first->SaveAs_Action();
    ASSERT_EQ(first->account()->myFile, path);
    const QByteArray saved = readFile(path);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("2025")));

    auto *second = new Fenetre1;
    windows.append(second);
    fixtures::load(*second->account(), smallLedger(), 1, QStringLiteral("100.00"));
    second->account()->setBmodif(true);
    second->show();
    settle();
    const QString sameName = Erreurs::SaveAsSameName().arg(QStringLiteral("Caf\u00e9.tvr"),
                                                           QStringLiteral("\u2026/") + QDir(folder.path()).dirName());
    const struct
    {
        const char *what;
        QString typed;
        bool itsDocument;
    } cases[] = {
        {"the document", path, true},
        {"the document, without the .tvr the save adds", file(QStringLiteral("Caf\u00e9")), true},
        {"its name in capitals", file(QStringLiteral("CAF\u00c9.TVR")), false},
        {"its name decomposed", file(QStringLiteral("Cafe\u0301.tvr")), false},
        {"its name in another folder", file(QStringLiteral("2025/Caf\u00e9.tvr")), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = AccountDocument::withExtension(c.typed);
        chooser.answers << c.typed;
        const auto asked = answerNextQuestion("Replace");
        StandardErrorCapture errors(file(QStringLiteral("stderr")));
        second->SaveAs_Action();
        settle();
        const QString said = QString::fromUtf8(errors.text());
        EXPECT_FALSE(*asked);
        if (c.itsDocument) {
            EXPECT_EQ(shownAlert(), QStringLiteral("File already open\n") + Erreurs::SaveAsOpenElsewhere() + u'\n' + target);
            EXPECT_TRUE(said.contains(
                QStringLiteral("Tallivor: %1 was not saved: %2\n").arg(target, Erreurs::SaveAsOpenElsewhere())))
                << said.toStdString();
        } else {
            EXPECT_EQ(shownAlert(), QStringLiteral("File already open\n") + sameName + u'\n' + target);
            EXPECT_TRUE(said.contains(QStringLiteral("Tallivor: %1 was not saved: a window already shows %2, another "
                                                     "document of the same name. Choose another name, or close that "
                                                     "window first.\n")
                                          .arg(target, path)))
                << said.toStdString();
            EXPECT_FALSE(QFileInfo::exists(target));
        }
        dismissAlert();
        // One line of the program's (Qt may add lines of its own).
        EXPECT_EQ(said.count(QStringLiteral("Tallivor: ")), 1) << said.toStdString();
        EXPECT_EQ(readFile(path), saved);
        EXPECT_TRUE(second->account()->myFile.isEmpty());
        EXPECT_TRUE(second->account()->bmodif());
    }

    // A name that no open account bears is saved as usual.
    chooser.answers << file(QStringLiteral("Savings.tvr"));
    second->SaveAs_Action();
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Savings.tvr"));
    EXPECT_FALSE(second->account()->bmodif());
}

// A name typed without the document's ".tvr" gets it, so that File > Open
// lists the account; any other ending is part of the name. An existing file
// at the name written is replaced only once the user says so, in the
// program's one question (the file dialog asks none), whether the ".tvr"
// was typed or added; the file of another window is refused without asking.
TEST_F(WindowDocumentTest, SaveAsGivesATypedNameTheDocumentExtension)
{
    const QString openElsewhere = file(QStringLiteral("Open.tvr"));
    ASSERT_TRUE(writeFile(openElsewhere, documentOfWindow()));
    open(openElsewhere);
    const QByteArray earlier("an earlier file\n");
    const struct
    {
        const char *typed;
        const char *saved;    // the file written, or nullptr
        bool exists;          // a file is at the name the extension makes
        const char *answer;   // to the question, when one comes
        QString alert;
    } cases[] = {
        {"Savings", "Savings.tvr", false, nullptr, QString()},
        {"Savings.2026", "Savings.2026.tvr", false, nullptr, QString()},
        {"Report.txt", "Report.txt.tvr", false, nullptr, QString()},
        {"Upper.TVR", "Upper.TVR", false, nullptr, QString()},
        {"Confirmed.tvr", "Confirmed.tvr", true, "Replace", QString()},
        {"Declined.tvr", nullptr, true, "Cancel", QString()},
        {"Existing", "Existing.tvr", true, "Replace", QString()},
        {"Kept", nullptr, true, "Cancel", QString()},
        {"Open", nullptr, false, nullptr,
         Erreurs::Erreur16() + u'\n' + Erreurs::SaveAsOpenElsewhere() + u'\n' + openElsewhere},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = file(QString::fromLatin1(c.typed));
        const QString extended = AccountDocument::withExtension(typed);
        if (c.exists) {
            ASSERT_TRUE(writeFile(extended, earlier));
        }
        auto *saving = new Fenetre1;
        windows.append(saving);
        fixtures::load(*saving->account(), smallLedger(), 1, QStringLiteral("100.00"));
        saving->account()->setBmodif(true);
        saving->show();
        settle();
        chooser.answers << typed;
        const auto asked = answerNextQuestion(c.answer ? c.answer : "Cancel");
        saving->SaveAs_Action();
        settle();
        EXPECT_EQ(*asked, c.answer != nullptr);
        EXPECT_EQ(shownAlert(), c.alert);
        dismissAlert();
        if (extended != typed) {
            EXPECT_FALSE(QFileInfo::exists(typed));
        }
        if (c.saved) {
            const QString saved = file(QString::fromLatin1(c.saved));
            EXPECT_EQ(readFile(saved), DocumentWriter::wholeDocument(*saving->account()));
            EXPECT_EQ(saving->account()->myFile, saved);
            EXPECT_EQ(saving->windowTitle(), QString::fromLatin1(c.saved));
            EXPECT_FALSE(saving->account()->bmodif());
        } else {
            if (c.exists) {
                EXPECT_EQ(readFile(extended), earlier);
            }
            EXPECT_TRUE(saving->account()->myFile.isEmpty());
            EXPECT_TRUE(saving->account()->bmodif());
        }
        saving->account()->setBmodif(false);
        saving->close();
        settle();
    }
}

// Save As and Export open in the folder of the account's document; for an
// account without one, in the folder of the last document opened, saved or
// exported in this run, and before any in the working folder.
TEST_F(WindowDocumentTest, SaveAsAndExportOpenInTheDocumentsFolder)
{
    DialogFolder::forget();
    const QDir root(folder.path());
    for (const char *name : {"Accounts", "Elsewhere", "Exports"})
        ASSERT_TRUE(root.mkpath(QString::fromLatin1(name)));
    const auto untitledFolders = [this] {
        auto *untitled = new Fenetre1;
        windows.append(untitled);
        fixtures::load(*untitled->account(), smallLedger(), 1, QStringLiteral("100.00"));
        untitled->show();
        settle();
        chooser.folders.clear();
        untitled->SaveAs_Action();
        untitled->FileExporter_Action();
        untitled->close();
        settle();
        return chooser.folders;
    };
    const auto twice = [](const QString &folder) { return QStringList{folder, folder}; };

    EXPECT_EQ(untitledFolders(), twice(QDir::currentPath()));

    const QString home = root.filePath(QStringLiteral("Accounts/Home.tvr"));
    ASSERT_TRUE(writeFile(home, documentOfWindow()));
    Fenetre1 *titled = open(home);
    EXPECT_EQ(untitledFolders(), twice(root.filePath(QStringLiteral("Accounts"))));

    auto *saved = new Fenetre1;
    windows.append(saved);
    saved->show();
    chooser.answers << root.filePath(QStringLiteral("Elsewhere/Other.tvr"));
    saved->SaveAs_Action();
    ASSERT_EQ(saved->account()->myFile, root.filePath(QStringLiteral("Elsewhere/Other.tvr")));
    EXPECT_EQ(untitledFolders(), twice(root.filePath(QStringLiteral("Elsewhere"))));

    // The titled account's dialogs stay in its own folder.
    chooser.folders.clear();
    chooser.answers << root.filePath(QStringLiteral("Exports/Part.txt"));
    titled->FileExporter_Action();
    ASSERT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("Exports/Part.txt"))));
    titled->SaveAs_Action();
    EXPECT_EQ(chooser.folders, twice(root.filePath(QStringLiteral("Accounts"))));
    EXPECT_EQ(untitledFolders(), twice(root.filePath(QStringLiteral("Exports"))));
}

// A damaged column width of a million pixels costs nothing to open: the
// window draws every column within what a screen shows, and a save writes
// the widths back as they were read.
TEST_F(WindowDocumentTest, AColumnWidthBeyondAnyScreenOpensBoundedAndIsSavedAsRead)
{
    const QString widths = QStringLiteral("1000001,1000001%,8%,1*,10%,10%,10%,1e308*,0");
    account().columnWidths = widths;
    const QString path = file(QStringLiteral("Wide.tvr"));
    const QByteArray bytes = documentOfWindow();
    ASSERT_TRUE(bytes.contains(widths.toLatin1() + "\t // columns width\n"));
    ASSERT_TRUE(writeFile(path, bytes));

    const MemoryPeak peak;
    ASSERT_TRUE(peak.valid());
    Fenetre1 *opened = open(path);
    opened->repaint();
    settle();
    if (MemoryPeak::kMeaningful) {
        EXPECT_LT(peak.growth(), 8 * 1024 * 1024);
    }
    QHeaderView *header = opened->ListOperation()->horizontalHeader();
    for (int column = 0; column < 8; ++column)
        EXPECT_LE(header->sectionSize(column), StoredGeometry::kLargestExtent) << column;
    EXPECT_EQ(header->sectionSize(0), StoredGeometry::kLargestExtent);
    EXPECT_EQ(header->sectionSize(1), StoredGeometry::kLargestExtent);

    opened->account()->setBmodif(true);
    opened->FileSave_Action();
    EXPECT_TRUE(shownAlert().isEmpty());
    EXPECT_TRUE(readFile(path).contains(widths.toLatin1() + "\t // columns width\n"));
}

TEST_F(WindowDocumentTest, TheListOpensOnTheFirstOperationNotPointed)
{
    std::vector<LedgerCells> rows;
    QDate day(2024, 1, 1);
    for (int row = 0; row < 120; ++row, day = day.addDays(1))
        rows.push_back(fixtures::row(day.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("1.00"), QString(),
                                     row < 80 ? QStringLiteral("X") : QStringLiteral(" ")));
    openWindow(rows);
    const QString path = file(QStringLiteral("Long.tvr"));
    ASSERT_TRUE(writeFile(path, documentOfWindow()));

    routines::gDebutOrFin = routines::kListPositionFirstUnpointed;
    Fenetre1 *opened = open(path);
    QTableView *list = opened->ListOperation();
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    // The first row not pointed stands within the view, near its middle.
    const int top = list->rowViewportPosition(80);
    EXPECT_GE(top, 0);
    EXPECT_LE(top + list->rowHeight(80), list->viewport()->height());
    // Closed, so that the document opens again.
    opened->close();

    routines::gDebutOrFin = routines::kListPositionStart;
    EXPECT_EQ(open(path)->ListOperation()->verticalScrollBar()->value(), 0);
}

TEST_F(WindowDocumentTest, AutomaticOperationsAreCaughtUpOrAskedForAfterReading)
{
    account().FieldOpAutoMois()->appendRow({" ", "03", "CB", "Rent", "Home", "500.00", "", ""});
    struct Case { qint64 lastWritten; bool asked; int rowsAdded; };
    const Case cases[] = {
        {202502, false, 0}, // this month: nothing due
        {202501, false, 1}, // last month: written without asking
        {202412, true, 0},  // two months: asked first
    };
    for (const Case &c : cases) {
        account().gDateAuto = c.lastWritten;
        const QString path = file(QStringLiteral("Auto%1.tvr").arg(c.lastWritten));
        ASSERT_TRUE(writeFile(path, documentOfWindow()));
        Fenetre1 *opened = open(path);
        EXPECT_EQ(opened->account()->ledger()->rowCount(), 6 + c.rowsAdded) << c.lastWritten;
        EcritOpAutosDial *question = EcritOpAutosDial::existing();
        const bool asked = question && question->isVisible() && question->host() == opened;
        EXPECT_EQ(asked, c.asked) << c.lastWritten;
        if (asked) {
            EXPECT_EQ(question->LabelCompte()->text(), QFileInfo(path).fileName());
            // The answer writes into the account that was asked about.
            question->PushButton1_Pressed();
            EXPECT_EQ(opened->account()->ledger()->rowCount(), 8);
            EXPECT_EQ(opened->account()->gDateAuto, 202502);
        }
    }
}

TEST_F(WindowDocumentTest, ADamagedDocumentOpensUntitledAndIsNeverWrittenOver)
{
    const QByteArray whole = documentOfWindow();
    const QString path = file(QStringLiteral("Cut.tvr"));
    ASSERT_TRUE(writeFile(path, whole.left(whole.size() / 2)));

    Fenetre1 *opened = open(path, Fenetre1::LectureStatus::Refused);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Untitled"));
    EXPECT_TRUE(opened->account()->myFile.isEmpty());
    EXPECT_EQ(shownAlert(), Erreurs::Erreur20() + u'\n' + path);
    dismissAlert();

    // Saving asks for a new file.
    opened->account()->setBmodif(true);
    opened->FileSave_Action();
    EXPECT_EQ(chooser.titles, QStringList{QStringLiteral("Save As...")});
    EXPECT_EQ(readFile(path), whole.left(whole.size() / 2));

    // A file that cannot be read opens nothing.
    auto *nothing = new Fenetre1;
    windows.append(nothing);
    EXPECT_EQ(nothing->Lecture(file(QStringLiteral("missing.tvr"))), Fenetre1::LectureStatus::Unreadable);
    EXPECT_FALSE(nothing->isVisible());
}

TEST_F(WindowDocumentTest, AWriteThatFailsKeepsTheFileAndTheWindow)
{
    const QString path = file(QStringLiteral("Home.tvr"));
    ASSERT_TRUE(writeFile(path, documentOfWindow()));
    Fenetre1 *opened = open(path);
    const QByteArray before = readFile(path);
    opened->account()->setBmodif(true);
    FailingWriter failing;
    FileWriter::set(&failing);

    const auto asked = answerNextQuestion("Save");
    EXPECT_FALSE(opened->close());
    settle();
    EXPECT_TRUE(*asked);
    EXPECT_EQ(shownAlert(), QStringLiteral("The file registration hasn't realized.\n") + path);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_TRUE(opened->account()->bmodif());
    EXPECT_EQ(readFile(path), before);
    dismissAlert();

    // Once the disk takes it again, Save closes.
    FileWriter::set(nullptr);
    opened->account()->FieldOpAutoMois()->appendRow({" ", "05", "CB", "Gym", "Leisure", "20.00", "", ""});
    const auto again = answerNextQuestion("Save");
    EXPECT_TRUE(opened->close());
    settle();
    EXPECT_TRUE(*again);
    EXPECT_NE(readFile(path), before);
}

// A small document on a full disk (a child process that may write no file
// past a few hundred bytes): its bytes only reach the disk when the file is
// flushed. The save fails as any other: the user is told, the old file stays
// whole and the account modified; once there is room again, the next
// auto-save writes it.
TEST_F(WindowDocumentTest, ASmallDocumentOnAFullDiskIsKeptWholeAndTheUserTold)
{
    const QString path = file(QStringLiteral("Home.tvr"));
    ASSERT_TRUE(writeFile(path, documentOfWindow()));
    Fenetre1 *opened = open(path);
    const QByteArray before = readFile(path);
    ASSERT_LT(before.size(), 16 * 1024);
    routines::gSauvegardeAuto = true;
    oLigne ligne = fixtures::operation(QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2025"),
                                       QStringLiteral("Books"), QStringLiteral("9.00"));
    opened->account()->EcritOperation(ligne);

    ForkedChild child([&] {
        ForkedChild::fillDiskAt(before.size() / 4);
        opened->FileSave_Action();
        settle();
        ForkedChild::report("alert: " + shownAlert().toUtf8() + '\n');
        ForkedChild::report(QByteArrayLiteral("modified: ") + (opened->account()->bmodif() ? "yes" : "no") + '\n');
        ForkedChild::report(QByteArrayLiteral("file: ") + (readFile(path) == before ? "whole" : "changed") + '\n');
        dismissAlert();
        ForkedChild::freeDisk();
        opened->Timer1_Action();
        settle();
        ForkedChild::report(QByteArrayLiteral("then modified: ") + (opened->account()->bmodif() ? "yes" : "no"));
        return 0;
    });
    ASSERT_TRUE(child.finish(60000));
    EXPECT_TRUE(child.exitedWith(0));
    EXPECT_EQ(child.report().toStdString(), "alert: The file registration hasn't realized.\nThe file would pass the "
                                            "size limit set for Tallivor.\n"
                                                + path.toStdString() + "\nmodified: yes\nfile: whole\nthen modified: no");
    EXPECT_TRUE(readFile(path).contains("Books"));
}

TEST_F(WindowDocumentTest, AutoSaveRewritesTheDocumentOfAnAccountWithAFile)
{
    const QString path = file(QStringLiteral("Home.tvr"));
    ASSERT_TRUE(writeFile(path, documentOfWindow()));
    Fenetre1 *opened = open(path);
    routines::gSauvegardeAuto = true;
    oLigne ligne = fixtures::operation(QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2025"),
                                       QStringLiteral("Books"), QStringLiteral("9.00"));
    opened->account()->EcritOperation(ligne);
    opened->Timer1_Action();
    EXPECT_FALSE(opened->account()->bmodif());
    EXPECT_TRUE(readFile(path).contains("Books"));
    // Closing saves it without a question.
    const auto asked = answerNextQuestion("Cancel");
    EXPECT_TRUE(opened->close());
    settle();
    EXPECT_FALSE(*asked);
}
