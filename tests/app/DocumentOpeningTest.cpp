// Opening documents in the program: one window for one file however its path
// is spelled, a document another window or program holds refused with a
// word, and every document of a hand-over that cannot be opened named in one
// alert. Saving from those windows writes only over their own files.
#include "AppTestSupport.h"
#include "ProgramProcess.h"

#include "account-windows/Fenetre1.h"
#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "files/FilePath.h"
#include "ledger/Account.h"
#include "ledger/LedgerRow.h"
#include "support/ForkedChild.h"
#include "support/RawNames.h"
#include "support/StandardErrorCapture.h"
#include "texts/TextTable.h"
#include "windows/FileChooser.h"
#include "windows/PrintService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Whether that process holds a lock on the file at the path, as the kernel
// lists the locks (/proc/locks). Only looked at: a probe that took the lock
// for a moment could make that process, if it tried then, find the file
// held by another and leave it (as a loaded machine makes likely).
bool holdsLock(qint64 pid, const QString &path)
{
    struct stat file{};
    if (pid <= 0 || ::stat(QFile::encodeName(path).constData(), &file) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    // "1: FLOCK  ADVISORY  WRITE 4242 fe:00:131 0 EOF" (a waiting one has
    // "->" after its number). The inode alone is compared: a stacked file
    // system shows another device than the one that holds the lock.
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields.at(1) == "FLOCK" && fields.at(4).toLongLong() == pid
            && fields.at(5).split(':').last().toULongLong() == quint64(file.st_ino))
            return true;
    }
    return false;
}

// A lock as another Tallivor holds it: on an open file of its own.
class ForeignLock
{
public:
    explicit ForeignLock(const QString &path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        m_locked = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~ForeignLock() { release(); }
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    bool locked() const { return m_locked; }

private:
    int m_fd = -1;
    bool m_locked = false;
};

class DocumentOpening : public ApplicationFixture
{
protected:
    QString document(const QString &name, const QString &day = QStringLiteral("5"))
    {
        Account account;
        account.joursaisie = day;
        const QString path = environment->root() + u'/' + name;
        EXPECT_TRUE(ScopedEnvironment::writeFile(path, DocumentWriter::wholeDocument(account)));
        return path;
    }
    void handOver(const QStringList &paths)
    {
        application->Event_DocumentsHandedOver(paths);
        settle();
    }
    // Opens the document as the system hands it over, or as File > Open
    // chooses it.
    void openDocument(const QString &path, bool handedOver)
    {
        if (handedOver) {
            handOver({path});
            return;
        }
        chooser.answers << path;
        application->FichierOuvrir();
        settle();
    }
    QString heldAlert(const QString &path) const { return Erreurs::DocumentHeld() + u'\n' + path; }
    // root/real/sub and root/work, with root/work/link -> ../real/sub.
    static bool makeLinkToRealSub(const QString &root)
    {
        return QDir().mkpath(root + QStringLiteral("/real/sub")) && QDir().mkpath(root + QStringLiteral("/work"))
            && QFile::link(QStringLiteral("../real/sub"), root + QStringLiteral("/work/link"));
    }
    // A new account without a file, one operation in it, unsaved.
    Fenetre1 *newAccountWithABakery()
    {
        Fenetre1 *window = application->NewDoc();
        window->account()->ledger()->appendRows({LedgerCells{
            QStringLiteral(" "), QStringLiteral("01/03/2026"), QStringLiteral("CB"), QStringLiteral("Bakery"),
            QStringLiteral("Food"), QStringLiteral("3.00"), QString(), QString(), QStringLiteral("1")}});
        window->account()->setBmodif(true);
        settle();
        return window;
    }
};

} // namespace

// Any path to an open document (a hard link, a link, another spelling)
// brings its window forward: no second window, no alert.
TEST_F(DocumentOpening, EveryPathToAnOpenDocumentBringsItsWindowForward)
{
    const QString path = document(QStringLiteral("Accounts.tvr"));
    const QString hardLink = environment->root() + QStringLiteral("/Other name.tvr");
    const QString link = environment->root() + QStringLiteral("/Shortcut.tvr");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(hardLink).constData()), 0);
    ASSERT_TRUE(QFile::link(hardLink, link));
    handOver({path});
    ASSERT_EQ(accountWindows().size(), 1);
    Fenetre1 *window = accountWindows().first();

    application->NewDoc();
    settle();
    for (const QString &name : {hardLink, link, environment->root() + QStringLiteral("/./Other name.tvr")}) {
        SCOPED_TRACE(name.toStdString());
        handOver({name});
        EXPECT_TRUE(shownAlert().isEmpty());
        EXPECT_EQ(accountWindows().size(), 2);
        EXPECT_EQ(DocumentWindow::frontWindow(), window);
    }
}

// Two documents of one name are never open at once, the name's letter case
// ignored. Handed over (the command line, another launch) or chosen with
// File > Open, the open document itself, under any path to it, opens no
// second window: handed over it comes forward without a word, chosen it
// is "File already open". Another file of that name is not opened either,
// and the alert and standard error say which window keeps it out and what
// to do; nothing comes forward in its stead.
TEST_F(DocumentOpening, ADocumentNamedAsAnOpenOneOpensNothingAndSaysWhyUnlessItIsThatDocument)
{
    const QString root = environment->root();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/2024")) && QDir().mkpath(root + QStringLiteral("/2025"))
                && QDir().mkpath(root + QStringLiteral("/links")));
    const QString open = document(QStringLiteral("2024/checking.tvr"), QStringLiteral("1"));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/2024"), root + QStringLiteral("/current")));
    ASSERT_TRUE(QFile::link(open, root + QStringLiteral("/links/checking.tvr")));
    ASSERT_TRUE(QFile::link(open, root + QStringLiteral("/links/Shortcut.tvr")));
    const QString nextYear = document(QStringLiteral("2025/checking.tvr"), QStringLiteral("2"));
    const QString shouting = document(QStringLiteral("2025/CHECKING.TVR"), QStringLiteral("3"));
    handOver({open});
    ASSERT_EQ(accountWindows().size(), 1);
    Fenetre1 *window = accountWindows().first();

    const struct
    {
        const char *what;
        QString path;
        bool sameFile;
    } cases[] = {
        {"the same file", open, true},
        {"another path to it", root + QStringLiteral("/current/checking.tvr"), true},
        {"a link to it of its name", root + QStringLiteral("/links/checking.tvr"), true},
        {"a link to it of another name", root + QStringLiteral("/links/Shortcut.tvr"), true},
        {"another file of its name", nextYear, false},
        {"another file of its name in other letters", shouting, false},
    };
    const QString why = Erreurs::Erreur16() + u'\n'
        + Erreurs::SameNameOpen().arg(QStringLiteral("checking.tvr"), QStringLiteral("\u2026/2024"));
    for (const auto &c : cases) {
        for (const bool handedOver : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (handedOver ? ", handed over" : ", File > Open"));
            Fenetre1 *front = application->NewDoc();
            settle();
            StandardErrorCapture errors(root + QStringLiteral("/stderr"));
            openDocument(c.path, handedOver);
            const QByteArray said = errors.text();
            EXPECT_EQ(accountWindows().size(), 2);
            if (c.sameFile) {
                EXPECT_EQ(shownAlert(), handedOver ? QString() : Erreurs::Erreur16());
                EXPECT_EQ(DocumentWindow::frontWindow(), handedOver ? window : front);
                EXPECT_FALSE(said.contains("Tallivor: ")) << said.toStdString();
            } else {
                EXPECT_EQ(shownAlert(), why + u'\n' + c.path);
                EXPECT_EQ(DocumentWindow::frontWindow(), front);
                EXPECT_TRUE(said.contains(QFile::encodeName(
                    QStringLiteral("Tallivor: %1 was not opened: a window already shows %2, another document of "
                                   "the same name. Close that window to open this one.\n")
                        .arg(c.path, open))))
                    << said.toStdString();
                EXPECT_EQ(said.count("Tallivor: "), 1) << said.toStdString();
            }
            dismissAlert();
            front->close();
            settle();
        }
    }
    EXPECT_EQ(window->account()->myFile, open);
}

// A ".." after a link leads where the kernel says: with work/link ->
// ../real/sub, work/link/../Acct.tvr is real/Acct.tvr, never work/Acct.tvr
// (what taking ".." out as text would give). Handed over or chosen with
// File > Open, that document opens, is named and compared by its real
// folder; Save As and the export write there too.
TEST_F(DocumentOpening, ANameWithDotDotAfterALinkIsTheFileTheKernelReads)
{
    const QString root = QFileInfo(environment->root()).canonicalFilePath();
    ASSERT_TRUE(makeLinkToRealSub(root));
    const QString real = root + QStringLiteral("/real/Acct.tvr");
    document(QStringLiteral("real/Acct.tvr"), QStringLiteral("1"));
    const QString decoy = document(QStringLiteral("work/Acct.tvr"), QStringLiteral("2"));
    const QByteArray decoyBytes = ScopedEnvironment::readFile(decoy);
    const QString named = root + QStringLiteral("/work/link/../Acct.tvr");
    const QString why = Erreurs::Erreur16() + u'\n'
        + Erreurs::SameNameOpen().arg(QStringLiteral("Acct.tvr"), QStringLiteral("\u2026/real")) + u'\n' + decoy;

    for (const bool handedOver : {true, false}) {
        SCOPED_TRACE(handedOver ? "handed over" : "File > Open");
        const auto openNamed = [&] { openDocument(named, handedOver); };
        openNamed();
        EXPECT_TRUE(shownAlert().isEmpty()) << shownAlert().toStdString();
        ASSERT_EQ(accountWindows().size(), 1);
        Fenetre1 *window = accountWindows().first();
        EXPECT_EQ(window->account()->myFile, real);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Acct.tvr"));
        EXPECT_TRUE(window->isDocumentFile(named));
        EXPECT_FALSE(window->isDocumentFile(decoy));

        // That name again is that document; the file the text names is
        // another of its name, kept out with its reason.
        openNamed();
        EXPECT_EQ(shownAlert(), handedOver ? QString() : Erreurs::Erreur16());
        dismissAlert();
        handOver({decoy});
        EXPECT_EQ(shownAlert(), why);
        dismissAlert();
        EXPECT_EQ(accountWindows().size(), 1);
        window->account()->setBmodif(false);
        window->close();
        settle();
    }
    EXPECT_EQ(ScopedEnvironment::readFile(decoy), decoyBytes);

    // Save As and the export of an account without a file.
    Fenetre1 *window = newAccountWithABakery();
    chooser.answers << root + QStringLiteral("/work/link/../Saved");
    window->SaveAs_Action();
    settle();
    EXPECT_TRUE(shownAlert().isEmpty()) << shownAlert().toStdString();
    EXPECT_EQ(window->account()->myFile, root + QStringLiteral("/real/Saved.tvr"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Saved.tvr"));
    EXPECT_TRUE(ScopedEnvironment::readFile(root + QStringLiteral("/real/Saved.tvr")).contains("Bakery"));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/work/Saved.tvr")));
    chooser.answers << root + QStringLiteral("/work/link/../Saved.txt");
    window->FileExporter_Action();
    settle();
    EXPECT_TRUE(shownAlert().isEmpty()) << shownAlert().toStdString();
    EXPECT_TRUE(ScopedEnvironment::readFile(root + QStringLiteral("/real/Saved.txt")).contains("Bakery"));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/work/Saved.txt")));
    // The dialogs open beside the document, in its real folder.
    EXPECT_EQ(chooser.folders.last(), root + QStringLiteral("/real"));
}

// The same, typed in the program's own dialogs as a user types: File >
// Open, Save As, the export, and a PDF printout's file chosen from the
// print dialog. Qt would hand over the file beside the link each time
// (there is one), which Save As, the export and the printout would replace.
TEST_F(DocumentOpening, ANameTypedInTheDialogsWithDotDotAfterALinkIsTheFileTheKernelReads)
{
    const QString root = QFileInfo(environment->root()).canonicalFilePath();
    ASSERT_TRUE(makeLinkToRealSub(root));
    const QString real = root + QStringLiteral("/real/");
    document(QStringLiteral("real/Acct.tvr"), QStringLiteral("1"));
    QStringList decoys;
    for (const char *name : {"Acct.tvr", "Saved.tvr", "Saved.txt", "Printed.pdf"}) {
        decoys << root + QStringLiteral("/work/") + QString::fromLatin1(name);
        ASSERT_TRUE(ScopedEnvironment::writeFile(decoys.last(), "beside the link\n"));
    }
    const QString typed = root + QStringLiteral("/work/link/../");
    FileChooser::set(nullptr);
    PrintService::set(nullptr);

    // A hand at the screen: each file dialog up takes the next name typed
    // in its field, then Return; the print dialog chooses its file through
    // its button, then prints.
    QStringList names;
    bool browsed = false;
    QTimer hand;
    hand.setInterval(10);
    QObject::connect(&hand, &QTimer::timeout, [&] {
        QWidget *up = QApplication::activeModalWidget();
        if (!up || !up->isActiveWindow()) {
            if (up)
                up->activateWindow();
            return;
        }
        if (auto *files = qobject_cast<QFileDialog *>(up)) {
            auto *field = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (names.isEmpty() || !field) {
                files->reject();
                return;
            }
            field->setFocus();
            field->setText(names.takeFirst());
            QTest::keyClick(field, Qt::Key_Return);
        } else if (auto *print = qobject_cast<QPrintDialog *>(up)) {
            if (browsed) {
                print->accept();
                return;
            }
            browsed = true;
            // From the event loop: the file dialog it shows runs its own.
            if (auto *browse = print->findChild<QAbstractButton *>(QStringLiteral("fileBrowser")))
                QMetaObject::invokeMethod(browse, &QAbstractButton::click, Qt::QueuedConnection);
        } else if (auto *question = qobject_cast<QDialog *>(up)) {
            // Whether to replace a file: none is asked about here.
            ADD_FAILURE() << "a question: " << question->windowTitle().toStdString();
            question->reject();
        }
    });
    hand.start();

    names << typed + QStringLiteral("Acct.tvr");
    application->FichierOuvrir();
    settle();
    EXPECT_TRUE(shownAlert().isEmpty()) << shownAlert().toStdString();
    ASSERT_EQ(accountWindows().size(), 1);
    EXPECT_EQ(accountWindows().first()->account()->myFile, real + QStringLiteral("Acct.tvr"));

    Fenetre1 *window = newAccountWithABakery();
    names << typed + QStringLiteral("Saved");
    window->SaveAs_Action();
    settle();
    EXPECT_EQ(window->account()->myFile, real + QStringLiteral("Saved.tvr"));
    names << typed + QStringLiteral("Saved.txt");
    window->FileExporter_Action();
    settle();
    names << typed + QStringLiteral("Printed.pdf");
    window->FilePrint_Action();
    settle();
    hand.stop();
    PrintService::set(nullptr);

    EXPECT_TRUE(shownAlert().isEmpty()) << shownAlert().toStdString();
    EXPECT_TRUE(names.isEmpty()) << names.join(u' ').toStdString();
    EXPECT_TRUE(ScopedEnvironment::readFile(real + QStringLiteral("Saved.tvr")).contains("Bakery"));
    EXPECT_TRUE(ScopedEnvironment::readFile(real + QStringLiteral("Saved.txt")).contains("Bakery"));
    EXPECT_TRUE(ScopedEnvironment::readFile(real + QStringLiteral("Printed.pdf")).startsWith("%PDF"));
    for (const QString &decoy : decoys)
        EXPECT_EQ(ScopedEnvironment::readFile(decoy), "beside the link\n") << decoy.toStdString();
}

// The file a window holds is its document, by device and inode, whatever
// its path says now. Renamed on disk while open, it is its window's under
// its new name; another file put at its old name is another document,
// kept out by its name with the reason, until that window closes. Removed,
// it is its window's at its path still, where a save writes it again.
TEST_F(DocumentOpening, ADocumentRenamedWhileOpenIsItsWindowsUnderItsNewNameAndAnotherFileAtItsOldNameIsNot)
{
    const QString root = environment->root();
    const QString path = document(QStringLiteral("Accounts.tvr"), QStringLiteral("1"));
    handOver({path});
    ASSERT_EQ(accountWindows().size(), 1);
    Fenetre1 *window = accountWindows().first();
    const QString renamed = root + QStringLiteral("/Renamed.tvr");
    ASSERT_TRUE(QFile::rename(path, renamed));
    document(QStringLiteral("Accounts.tvr"), QStringLiteral("2"));
    const QString why = Erreurs::Erreur16() + u'\n'
        + Erreurs::SameNameOpen().arg(QStringLiteral("Accounts.tvr"),
                                      QStringLiteral("\u2026/") + QFileInfo(root).fileName())
        + u'\n' + path;

    const struct
    {
        const char *what;
        QString path;
        bool itsDocument;
    } cases[] = {
        {"its new name", renamed, true},
        {"another file at its old name", path, false},
    };
    for (const auto &c : cases) {
        for (const bool handedOver : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (handedOver ? ", handed over" : ", File > Open"));
            Fenetre1 *front = application->NewDoc();
            settle();
            StandardErrorCapture errors(root + QStringLiteral("/stderr"));
            openDocument(c.path, handedOver);
            const QByteArray said = errors.text();
            EXPECT_EQ(accountWindows().size(), 2);
            if (c.itsDocument) {
                EXPECT_EQ(shownAlert(), handedOver ? QString() : Erreurs::Erreur16());
                EXPECT_EQ(DocumentWindow::frontWindow(), handedOver ? window : front);
                EXPECT_FALSE(said.contains("Tallivor: ")) << said.toStdString();
            } else {
                EXPECT_EQ(shownAlert(), why);
                EXPECT_EQ(DocumentWindow::frontWindow(), front);
                // Two files, each named: the one at the name, and the
                // window's, where it stands now.
                EXPECT_TRUE(said.contains(QFile::encodeName(
                    QStringLiteral("Tallivor: %1 was not opened: a window already shows %2 (read as %1), another "
                                   "document of the same name. Close that window to open this one.\n")
                        .arg(path, renamed))))
                    << said.toStdString();
            }
            dismissAlert();
            front->close();
            settle();
        }
    }

    // Its new name removed too, it is known by its device and inode.
    struct stat held{};
    ASSERT_EQ(::stat(QFile::encodeName(renamed).constData(), &held), 0);
    ASSERT_TRUE(QFile::remove(renamed));
    {
        StandardErrorCapture errors(root + QStringLiteral("/stderr"));
        handOver({path});
        EXPECT_EQ(shownAlert(), why);
        dismissAlert();
        const QByteArray said = errors.text();
        EXPECT_TRUE(said.contains(QFile::encodeName(
            QStringLiteral("Tallivor: %1 was not opened: a window already shows the file read as %1 and removed "
                           "since (device %2:%3, inode %4), another document of the same name.")
                .arg(path, QString::number(major(held.st_dev)), QString::number(minor(held.st_dev)),
                     QString::number(held.st_ino)))))
            << said.toStdString();
    }

    // Removed while open: its path names nothing, which is told as
    // nothing there, whichever window bears the name; the window stays, and
    // its save writes the document again where it was.
    ASSERT_TRUE(QFile::remove(path));
    application->NewDoc();
    settle();
    handOver({path});
    EXPECT_TRUE(shownAlert().contains(Erreurs::FileMissing())) << shownAlert().toStdString();
    EXPECT_TRUE(shownAlert().contains(path)) << shownAlert().toStdString();
    dismissAlert();
    EXPECT_EQ(accountWindows().size(), 2);

    // Once its window has closed, another file at that name opens.
    document(QStringLiteral("Accounts.tvr"), QStringLiteral("3"));
    window->account()->setBmodif(false);
    window->close();
    settle();
    handOver({path});
    EXPECT_TRUE(shownAlert().isEmpty()) << shownAlert().toStdString();
    EXPECT_EQ(DocumentWindow::frontWindow()->windowTitle(), QStringLiteral("Accounts.tvr"));
    EXPECT_EQ(static_cast<Fenetre1 *>(DocumentWindow::frontWindow())->account()->myFile, path);
}

// One name in its two Unicode forms, composed (as typed) and decomposed (as
// some systems write names), is one name, letter case ignored, also where
// its folded form has no composed form (İ) or a mark folds to a letter (ᾳ):
// whichever opens first keeps the other out, with the reason. Each keeps
// its name as its file spells it.
TEST_F(DocumentOpening, ANameInAnotherUnicodeFormIsTheSameName)
{
    const QString root = environment->root();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/2024")) && QDir().mkpath(root + QStringLiteral("/2025")));
    const struct
    {
        QString composed;
        QString decomposed;
    } names[] = {
        {QStringLiteral("Caf\u00e9.tvr"), QStringLiteral("CAFE\u0301.tvr")},
        {QStringLiteral("\u0130zmir.tvr"), QStringLiteral("I\u0307zmir.tvr")},
        {QStringLiteral("\u1fb3.tvr"), QStringLiteral("\u03b1\u0345.tvr")},
    };
    for (const auto &n : names) {
        const QString composed = document(QStringLiteral("2024/") + n.composed, QStringLiteral("1"));
        const QString decomposed = document(QStringLiteral("2025/") + n.decomposed, QStringLiteral("2"));
        const struct
        {
            QString first;
            QString second;
            const char *folder;
        } orders[] = {{composed, decomposed, "2024"}, {decomposed, composed, "2025"}};
        for (const auto &o : orders) {
            SCOPED_TRACE(o.first.toStdString());
            const QString title = QFileInfo(o.first).fileName();
            handOver({o.first, o.second});
            ASSERT_EQ(accountWindows().size(), 1);
            Fenetre1 *window = accountWindows().first();
            EXPECT_EQ(window->windowTitle(), title);
            EXPECT_EQ(window->account()->myFile, o.first);
            EXPECT_EQ(shownAlert(), Erreurs::Erreur16() + u'\n'
                                        + Erreurs::SameNameOpen().arg(title, QStringLiteral("\u2026/")
                                                                                 + QString::fromLatin1(o.folder))
                                        + u'\n' + o.second);
            dismissAlert();
            window->account()->setBmodif(false);
            window->close();
            settle();
        }
    }
}

// A name whose bytes are no UTF-8, as a launch names it (the command line,
// another run: its bytes kept apart), or a name of text that the kernel
// leads, through a link and "..", into a folder whose name is no UTF-8, is
// refused with why, in the alert and on standard error (its own bytes
// there): the file of text that it reads as with U+FFFD is never opened
// in its stead, whether or not the file itself is there.
TEST_F(DocumentOpening, ANameThatIsNoUtf8IsRefusedAndNoOtherFileOpensInItsStead)
{
    const QString root = environment->root();
    const QByteArray bytes = FilePath::toNative(root);
    RawNames raw;
    ASSERT_TRUE(raw.make(bytes + "/k\xff" "e.tvr"));
    ASSERT_TRUE(raw.make(bytes + "/d\xfe/") && raw.make(bytes + "/d\xfe/sub/"));
    ASSERT_EQ(::symlink("d\xfe/sub", (bytes + "/bytes").constData()), 0);
    // What each name reads as, replaced: documents that must stay shut.
    document(QStringLiteral("k\uFFFDe.tvr"));
    document(QStringLiteral("k\uFFFD\uFFFDe.tvr"));
    const struct
    {
        const char *what;
        QString path;
        QByteArray file; // after the root: the file refused
    } cases[] = {
        {"the byte 0xff, the file there", FilePath::fromNative(bytes + "/k\xff" "e.tvr"), "/k\xff" "e.tvr"},
        {"the byte 0xfe, no file there", FilePath::fromNative(bytes + "/k\xfe" "e.tvr"), "/k\xfe" "e.tvr"},
        {"Latin-1 cut short, no file there", FilePath::fromNative(bytes + "/k\xc3\xc3" "e.tvr"),
         "/k\xc3\xc3" "e.tvr"},
        {"led there by the kernel", root + QStringLiteral("/bytes/../Acct.tvr"), "/d\xfe/Acct.tvr"},
    };
    for (const auto &c : cases) {
        for (const bool handedOver : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (handedOver ? ", handed over" : ", File > Open"));
            StandardErrorCapture errors(root + QStringLiteral("/stderr"));
            openDocument(c.path, handedOver);
            const QByteArray said = errors.text();
            const QByteArray file = bytes + c.file;
            EXPECT_TRUE(accountWindows().isEmpty());
            EXPECT_EQ(shownAlert(), Erreurs::NameNotText() + u'\n' + QString::fromUtf8(file));
            EXPECT_TRUE(said.contains("Tallivor: " + file + ": " + Erreurs::NameNotText().toUtf8() + '\n'))
                << said.toStdString();
            dismissAlert();
        }
    }
}

// Only a file at a name is kept out by an open document of its name: a
// name that leads to nothing does not exist, and is said so.
TEST_F(DocumentOpening, AMissingDocumentNamedAsAnOpenOneDoesNotExist)
{
    const QString root = environment->root();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/2024")) && QDir().mkpath(root + QStringLiteral("/2025")));
    handOver({document(QStringLiteral("2024/checking.tvr"))});
    ASSERT_EQ(accountWindows().size(), 1);
    for (const QString &path : {root + QStringLiteral("/2025/checking.tvr"), root + QStringLiteral("/2026/Checking.tvr")}) {
        for (const bool handedOver : {true, false}) {
            SCOPED_TRACE(path.toStdString() + (handedOver ? ", handed over" : ", File > Open"));
            StandardErrorCapture errors(root + QStringLiteral("/stderr"));
            openDocument(path, handedOver);
            const QByteArray said = errors.text();
            EXPECT_EQ(shownAlert(), Erreurs::FileMissing() + u'\n' + path);
            EXPECT_TRUE(said.contains(QFile::encodeName(QStringLiteral("Tallivor: %1: %2\n").arg(path, Erreurs::FileMissing()))))
                << said.toStdString();
            EXPECT_EQ(accountWindows().size(), 1);
            dismissAlert();
        }
    }
}

// A name handed over from no folder (a launch whose folder was removed)
// names no file here: a file of that name in this program's folder is
// another, and is not opened in its stead.
TEST_F(DocumentOpening, ANameFromNoFolderIsNeverLookedUpInTheProgramsFolder)
{
    ASSERT_EQ(QDir::currentPath(), environment->workFolder());
    for (const QString &name : {QStringLiteral(":Accounts.tvr"), QStringLiteral("Accounts.tvr")}) {
        SCOPED_TRACE(name.toStdString());
        document(QStringLiteral("work/") + name);
        handOver({name});
        EXPECT_TRUE(accountWindows().isEmpty());
        EXPECT_EQ(shownAlert(), Erreurs::Erreur19() + u'\n' + name);
        dismissAlert();
    }
}

// A document whose lock another program holds is not opened: the alert and
// standard error say so. Once it is let go, it opens.
TEST_F(DocumentOpening, ADocumentAnotherProgramHoldsOpensOnceItIsLetGo)
{
    const QString path = document(QStringLiteral("Accounts.tvr"));
    ForeignLock other(path);
    ASSERT_TRUE(other.locked());
    handOver({path});
    EXPECT_EQ(shownAlert(), heldAlert(path));
    EXPECT_TRUE(accountWindows().isEmpty());
    dismissAlert();

    // File > Open says the same.
    chooser.answers << path;
    application->FichierOuvrir();
    settle();
    EXPECT_EQ(shownAlert(), heldAlert(path));
    EXPECT_TRUE(accountWindows().isEmpty());
    dismissAlert();

    other.release();
    handOver({path});
    EXPECT_TRUE(shownAlert().isEmpty());
    ASSERT_EQ(accountWindows().size(), 1);
    EXPECT_EQ(accountWindows().first()->account()->myFile, path);
}

// Documents handed over at once that cannot be opened are all named in one
// alert, each under its reason; those that can be opened open.
TEST_F(DocumentOpening, DocumentsThatCannotBeOpenedAreNamedInOneAlert)
{
    const QString missing = environment->root() + QStringLiteral("/Missing.tvr");
    const QString held = document(QStringLiteral("Held.tvr"));
    const QString fine = document(QStringLiteral("Fine.tvr"));
    const QString gone = environment->root() + QStringLiteral("/Gone.tvr");
    const ForeignLock other(held);
    ASSERT_TRUE(other.locked());
    handOver({missing, held, fine, gone});
    EXPECT_EQ(shownAlert(), Erreurs::FileMissing() + u'\n' + missing + u'\n' + gone + u'\n'
                                + Erreurs::DocumentHeld() + u'\n' + held);
    ASSERT_EQ(accountWindows().size(), 1);
    EXPECT_EQ(accountWindows().first()->windowTitle(), QStringLiteral("Fine.tvr"));
    dismissAlert();

    // Documents named one by one in the same turn (the command line) make
    // one alert too, past three files with a count.
    for (int i = 0; i < 5; ++i)
        application->Event_DocumentOpened(environment->root() + QStringLiteral("/none%1.tvr").arg(i));
    settle();
    EXPECT_EQ(shownAlert(), Erreurs::FileMissing() + u'\n' + environment->root() + QStringLiteral("/none0.tvr\n")
                                + environment->root() + QStringLiteral("/none1.tvr\n") + environment->root()
                                + QStringLiteral("/none2.tvr\n") + Erreurs::UnopenedMore().arg(2));
}

// A document that cannot be opened says why, in its alert and in its line
// on standard error: one that is not there (as the system says: ENOENT)
// that it does not exist; any other that it cannot be read, and why: the
// alert in words a user reads (a program started from a desktop menu has
// no standard error), standard error in the system's words, or the
// reader's own for what it refuses.
TEST_F(DocumentOpening, ADocumentThatCannotBeOpenedSaysWhyItIsNot)
{
    const QString root = environment->root();
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/Nowhere.tvr"), root + QStringLiteral("/Dangling.tvr")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/Loop.tvr"), root + QStringLiteral("/Loop.tvr")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Folder.tvr")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + QStringLiteral("/Pipe.tvr")).constData(), 0600), 0);
    QFile large(root + QStringLiteral("/Large.tvr"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(AccountDocument::kMaximumFileSize + 1));
    large.close();
    const QString missing = Erreurs::FileMissing();
    const QString unreadable = Erreurs::Erreur19();
    const struct
    {
        const char *name;
        QString alert;
        QString said; // after "Tallivor: PATH: "
    } cases[] = {
        {"Missing.tvr", missing, missing},
        {"No folder/Missing.tvr", missing, missing},
        {"Dangling.tvr", missing, missing},
        {"Loop.tvr", unreadable + u'\n' + Erreurs::ReadRefused().arg(QStringLiteral("Too many levels of symbolic links")),
         unreadable + QStringLiteral(" (Too many levels of symbolic links)")},
        {"Folder.tvr", unreadable + u'\n' + Erreurs::WriteFolderInPlace(), unreadable + QStringLiteral(" (not a plain file)")},
        {"Pipe.tvr", unreadable + u'\n' + Erreurs::ReadNotPlainFile(), unreadable + QStringLiteral(" (not a plain file)")},
        {"Large.tvr", unreadable + u'\n' + Erreurs::ReadTooLarge(),
         unreadable + QStringLiteral(" (larger than a document)")},
    };
    for (const auto &c : cases) {
        const QString path = root + u'/' + QString::fromUtf8(c.name);
        for (const bool handedOver : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (handedOver ? ", handed over" : ", File > Open"));
            StandardErrorCapture errors(root + QStringLiteral("/stderr"));
            openDocument(path, handedOver);
            // Qt may add lines of its own.
            const QStringList said = QString::fromUtf8(errors.text()).split(u'\n').filter(QRegularExpression(
                QStringLiteral("^Tallivor: ")));
            EXPECT_EQ(said, QStringList{QStringLiteral("Tallivor: %1: %2").arg(path, c.said)});
            EXPECT_EQ(shownAlert(), c.alert + u'\n' + path);
            EXPECT_TRUE(accountWindows().isEmpty());
            dismissAlert();
        }
    }
}

// A document the user may not read (the tests run as root: a child opens
// it as another user) says so in the alert, not on standard error alone.
TEST_F(DocumentOpening, ADocumentTheUserMayNotReadSaysSoInTheAlert)
{
    const QString root = environment->root();
    const QString path = document(QStringLiteral("Private.tvr"));
    ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    const QString expected = Erreurs::Erreur19() + u'\n' + Erreurs::ReadNotAllowed() + u'\n' + path;
    ForkedChild child([&] {
        stopPaintingInForkedChild();
        if (!ForkedChild::becomeUser(65534, 65534, {}))
            return 2;
        for (const bool handedOver : {true, false}) {
            openDocument(path, handedOver);
            ForkedChild::report(shownAlert() == expected && accountWindows().isEmpty() ? "told " : "not told ");
            dismissAlert();
        }
        return 0;
    });
    ASSERT_TRUE(child.finish(60000));
    EXPECT_TRUE(child.exitedWith(0));
    EXPECT_EQ(child.report(), "told told ");
}

// A document that cannot be opened is known so before a window is built:
// handed over with others that cannot be opened either, none of them costs
// an account window, and the alert names them as ever.
TEST_F(DocumentOpening, NoWindowIsBuiltForADocumentThatCannotBeOpened)
{
    const QString missing = environment->root() + QStringLiteral("/Missing.tvr");
    const QString folder = environment->root() + QStringLiteral("/Folder.tvr");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Larger than any document, without a byte written.
    const QString large = environment->root() + QStringLiteral("/Large.tvr");
    QFile largeFile(large);
    ASSERT_TRUE(largeFile.open(QIODevice::WriteOnly) && largeFile.resize(AccountDocument::kMaximumFileSize + 1));
    largeFile.close();
    const QString held = document(QStringLiteral("Held.tvr"));
    const ForeignLock other(held);
    ASSERT_TRUE(other.locked());

    // A window built, even only to be deleted, says so as it goes.
    QSignalSpy windows(DocumentWindow::tracker(), &DocumentWindowTracker::openWindowsChanged);
    handOver({missing, folder, large, held});
    EXPECT_EQ(windows.count(), 0);
    EXPECT_TRUE(accountWindows().isEmpty());
    EXPECT_EQ(shownAlert(), AccountDocument::unopenedAlert({{Erreurs::FileMissing(), missing},
                                                            {AccountDocument::unreadableText(EISDIR), folder},
                                                            {AccountDocument::unreadableText(EFBIG), large},
                                                            {Erreurs::DocumentHeld(), held}}));
}

// A document replaced by a link to another open document: the save
// through that path is refused, says why once for the auto-save, and leaves
// both files as they were; the other window keeps its account.
TEST_F(DocumentOpening, ASaveThroughAPathThatNowLeadsToAnotherDocumentIsRefused)
{
    const QString first = document(QStringLiteral("First.tvr"), QStringLiteral("1"));
    const QString second = document(QStringLiteral("Second.tvr"), QStringLiteral("2"));
    handOver({first, second});
    ASSERT_EQ(accountWindows().size(), 2);
    Fenetre1 *firstWindow = accountWindows().first()->windowTitle() == QLatin1String("First.tvr")
        ? accountWindows().first()
        : accountWindows().last();
    const QByteArray secondBytes = ScopedEnvironment::readFile(second);
    ASSERT_TRUE(QFile::rename(first, first + QStringLiteral(".moved")));
    ASSERT_TRUE(QFile::link(second, first));

    firstWindow->account()->joursaisie = QStringLiteral("9");
    firstWindow->account()->setBmodif(true);
    const QString alert = Erreurs::erreur11() + u'\n' + Erreurs::SaveNotTheFileRead() + u'\n' + first;
    firstWindow->Enregistre(true);
    settle();
    EXPECT_EQ(shownAlert(), alert);
    dismissAlert();
    // The next auto-save does not say it again; a save asked for does.
    firstWindow->Enregistre(true);
    settle();
    EXPECT_TRUE(shownAlert().isEmpty());
    firstWindow->FileSave_Action();
    settle();
    EXPECT_EQ(shownAlert(), alert);
    dismissAlert();
    EXPECT_TRUE(firstWindow->account()->bmodif());
    EXPECT_EQ(ScopedEnvironment::readFile(second), secondBytes);
    EXPECT_TRUE(QFileInfo(first).isSymLink());

    // Save As keeps the changes.
    const QString kept = environment->root() + QStringLiteral("/Kept.tvr");
    chooser.answers << kept;
    firstWindow->SaveAs_Action();
    settle();
    EXPECT_TRUE(shownAlert().isEmpty());
    EXPECT_FALSE(firstWindow->account()->bmodif());
    EXPECT_TRUE(ScopedEnvironment::readFile(kept).contains("\n9\t// day for entry\n"));
}

// Save As onto a document another program holds is refused with the file
// named; the changes stay to be saved elsewhere.
TEST_F(DocumentOpening, SaveAsOntoADocumentAnotherProgramHoldsIsRefused)
{
    const QString held = document(QStringLiteral("Held.tvr"));
    const QByteArray heldBytes = ScopedEnvironment::readFile(held);
    const ForeignLock other(held);
    ASSERT_TRUE(other.locked());
    Fenetre1 *window = application->NewDoc();
    window->account()->setBmodif(true);
    settle();
    chooser.answers << held;
    window->SaveAs_Action();
    settle();
    EXPECT_EQ(shownAlert(), Erreurs::erreur11() + u'\n' + Erreurs::SaveFileHeld() + u'\n' + held);
    EXPECT_EQ(ScopedEnvironment::readFile(held), heldBytes);
    EXPECT_TRUE(window->account()->bmodif());
    EXPECT_TRUE(window->account()->myFile.isEmpty());
}

// After a save refused because the window's file changed behind it, Save
// As onto that very name, confirmed (the program asks, once, whether the
// ".tvr" was typed or added), keeps the changes: the file is replaced, the
// window unmodified and holding the new file, so that its next save goes
// through. Unless another window or another program, a real second
// Tallivor included, holds what the name leads to now: then Save As is
// refused without a question, and that file left as it is.
TEST_F(DocumentOpening, ConfirmedSaveAsReplacesTheWindowsChangedFileUnlessAnotherHoldsIt)
{
    ProgramFolders folders;
    std::optional<ForeignLock> foreign;
    ProgramProcess other;
    const QString elsewhere = document(QStringLiteral("Elsewhere.tvr"), QStringLiteral("2"));
    // Puts another document where the path was, by renaming it there.
    const auto putAnother = [&](const QString &path) {
        const QString put = document(QStringLiteral("Put.tvr"), QStringLiteral("3"));
        return ::rename(QFile::encodeName(put).constData(), QFile::encodeName(path).constData()) == 0;
    };
    const QString held = Erreurs::erreur11() + u'\n' + Erreurs::SaveFileHeld() + u'\n';
    const struct
    {
        const char *name;
        bool typedWithExtension;
        // Changes the file behind the window; false when it could not.
        std::function<bool(const QString &)> change;
        // The alert of Save As, before the path; empty when it replaces.
        QString refusal;
    } cases[] = {
        {"written in place by another program", true,
         [&](const QString &path) { return ScopedEnvironment::writeFile(path, "changed\n"); }, QString()},
        {"another file put at its name", false, putAnother, QString()},
        {"another file put at its name, held by another program", true,
         [&](const QString &path) { return putAnother(path) && foreign.emplace(path).locked(); },
         held},
        {"a link to the document of another window", true,
         [&](const QString &path) {
             handOver({elsewhere});
             return QFile::remove(path) && QFile::link(elsewhere, path);
         },
         Erreurs::Erreur16() + u'\n' + Erreurs::SaveAsOpenElsewhere() + u'\n'},
        {"another file put at its name, open in another Tallivor", false,
         [&](const QString &path) {
             folders.apply(other);
             return putAnother(path) && other.start({path})
                 && other.waitFor([&] { return holdsLock(other.processId(), path); },
                                  QStringLiteral("waiting for the other Tallivor to hold the document"));
         },
         held},
    };
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = document(QStringLiteral("Own %1.tvr").arg(++number), QStringLiteral("1"));
        handOver({path});
        const QList<Fenetre1 *> opened = accountWindows();
        const auto found = std::find_if(opened.begin(), opened.end(),
                                        [&](Fenetre1 *w) { return w->account()->myFile == path; });
        ASSERT_NE(found, opened.end());
        Fenetre1 *window = *found;
        window->account()->joursaisie = QStringLiteral("9");
        window->account()->setBmodif(true);
        ASSERT_TRUE(c.change(path));
        window->FileSave_Action();
        settle();
        EXPECT_TRUE(shownAlert().startsWith(Erreurs::erreur11())) << shownAlert().toStdString();
        dismissAlert();
        const QByteArray before = ScopedEnvironment::readFile(path);

        chooser.answers << (c.typedWithExtension ? path : path.chopped(4));
        const auto asked = answerNextQuestion("Replace");
        window->SaveAs_Action();
        settle();
        EXPECT_EQ(*asked, c.refusal.isEmpty());
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(shownAlert().isEmpty()) << shownAlert().toStdString();
            EXPECT_FALSE(window->account()->bmodif());
            EXPECT_EQ(window->account()->myFile, path);
            EXPECT_TRUE(ScopedEnvironment::readFile(path).contains("\n9\t// day for entry\n"));
            EXPECT_FALSE(ForeignLock(path).locked()) << "the window holds the new file";
            // Its own file again: the next save writes without a word.
            window->account()->joursaisie = QStringLiteral("8");
            window->account()->setBmodif(true);
            window->FileSave_Action();
            settle();
            EXPECT_TRUE(shownAlert().isEmpty()) << shownAlert().toStdString();
            EXPECT_TRUE(ScopedEnvironment::readFile(path).contains("\n8\t// day for entry\n"));
        } else {
            EXPECT_EQ(shownAlert(), c.refusal + path);
            dismissAlert();
            EXPECT_TRUE(window->account()->bmodif());
            EXPECT_EQ(ScopedEnvironment::readFile(path), before);
        }
        window->account()->setBmodif(false);
        window->close();
        settle();
        foreign.reset();
    }
    ASSERT_TRUE(other.terminate());
}

// Closing the window lets its document go: another program may take it.
TEST_F(DocumentOpening, ClosingAWindowLetsItsDocumentGo)
{
    const QString path = document(QStringLiteral("Accounts.tvr"));
    handOver({path});
    ASSERT_EQ(accountWindows().size(), 1);
    {
        const ForeignLock other(path);
        EXPECT_FALSE(other.locked());
    }
    accountWindows().first()->close();
    settle();
    const ForeignLock other(path);
    EXPECT_TRUE(other.locked());
}

// Another Tallivor, a real one that does not meet this program (its own
// folders), holds a document: neither Save As nor an export writes over it,
// named by its own name, or, where its name is no UTF-8, through another
// link than the one the other Tallivor opened.
TEST_F(DocumentOpening, SaveAsAndExportsLeaveADocumentAnotherTallivorHolds)
{
    ProgramFolders folders;
    const QString root = folders.root();
    const QByteArray bytes = FilePath::toNative(root);
    Account account;
    account.joursaisie = QStringLiteral("7");
    const QByteArray heldBytes = DocumentWriter::wholeDocument(account);
    const struct
    {
        const char *what;
        QString opened;  // by the other Tallivor
        QString written; // by this one
        QByteArray file;
    } cases[] = {
        {"its own name", root + QStringLiteral("/Held.tvr"), root + QStringLiteral("/Held.tvr"), bytes + "/Held.tvr"},
        {"a name that is no UTF-8, through links", root + QStringLiteral("/ok.tvr"), root + QStringLiteral("/ok2.tvr"),
         bytes + "/k\xff" "e.tvr"},
    };
    QStringList opened;
    for (const auto &c : cases) {
        QFile file;
        const int fd = ::open(c.file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_TRUE(fd >= 0 && file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        ASSERT_EQ(file.write(heldBytes), heldBytes.size());
        file.close();
        for (const QString &name : {c.opened, c.written}) {
            if (name != root + QStringLiteral("/Held.tvr")) {
                ASSERT_EQ(::symlink("k\xff" "e.tvr", FilePath::toNative(name).constData()), 0);
            }
        }
        opened << c.opened;
    }
    ProgramProcess other;
    folders.apply(other);
    ASSERT_TRUE(other.start(opened));
    for (const auto &c : cases) {
        ASSERT_TRUE(other.waitFor([&] { return holdsLock(other.processId(), c.opened); },
                                  QStringLiteral("waiting for the other Tallivor to hold its document")));
    }

    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        struct stat before{};
        ASSERT_EQ(::stat(c.file.constData(), &before), 0);
        Fenetre1 *window = newAccountWithABakery();
        const QString refusal = Erreurs::erreur11() + u'\n' + Erreurs::SaveFileHeld() + u'\n' + c.written;
        chooser.answers << c.written;
        window->SaveAs_Action();
        settle();
        EXPECT_EQ(shownAlert(), refusal);
        dismissAlert();
        EXPECT_TRUE(window->account()->myFile.isEmpty());
        EXPECT_TRUE(window->account()->bmodif());

        chooser.answers << c.written;
        window->FileExporter_Action();
        settle();
        EXPECT_EQ(shownAlert(), refusal);
        dismissAlert();
        struct stat after{};
        ASSERT_EQ(::stat(c.file.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        QFile file;
        const int fd = ::open(c.file.constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_TRUE(fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        EXPECT_EQ(file.readAll(), heldBytes);
        window->account()->setBmodif(false);
        window->close();
        settle();
    }
    ASSERT_TRUE(other.terminate());
}
