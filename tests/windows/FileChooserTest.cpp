// The real file dialogs. Accepted on a file that exists, the save dialog
// returns it without a question of its own: the program asks its one
// question about the name it will write (Save As may add ".tvr"), after its
// refusals. A name typed in the dialog's field is read as the kernel reads
// it, in the dialog's folder: Qt would take ".." out as text and hand over
// another file. A name the program cannot keep (bytes that are no UTF-8)
// is refused there, with why.
#include "files/FilePath.h"
#include "files/FileTypes.h"
#include "support/FileBytes.h"
#include "support/RawNames.h"
#include "support/StandardErrorCapture.h"
#include "support/WindowTestSupport.h"
#include "texts/TextTable.h"
#include "windows/FileChooser.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#include <unistd.h>

namespace {

QLineEdit *nameField(QFileDialog *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

// Runs `call`, which shows a file dialog, and answers it as a user does:
// each text typed in its name field, then Return, the next one once the
// dialog has taken the last (it may go into a folder and stay up). What is
// left up once every text is typed is cancelled. *folders: the dialog's
// folder after each Return.
QString chooseByTyping(const QStringList &typed, const std::function<QString()> &call,
                       QStringList *folders = nullptr)
{
    qsizetype next = 0;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *up = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QFileDialog *>(up);
        if (!dialog) {
            // A question of the dialog's own: none is wanted.
            if (auto *question = qobject_cast<QDialog *>(up)) {
                ADD_FAILURE() << "a question: " << question->windowTitle().toStdString();
                question->reject();
            }
            return;
        }
        if (next == typed.size()) {
            dialog->reject();
            return;
        }
        QLineEdit *field = nameField(dialog);
        if (!field)
            return;
        // In the field, as a user types: Qt leaves a field that has the
        // focus as typed (it writes the name of a file it selects into one
        // that has not).
        if (!dialog->isActiveWindow()) {
            dialog->activateWindow();
            return;
        }
        field->setFocus();
        field->setText(typed.at(next++));
        QTest::keyClick(field, Qt::Key_Return);
        if (folders && QApplication::activeModalWidget() == dialog)
            *folders << dialog->directory().path();
    });
    answer.start();
    return call();
}

QString documentFilter()
{
    return FileTypes::dialogFilter(QStringLiteral("Document"));
}

// root/lk/link -> ../real/sub, with root/real/Acct.tvr the file the kernel
// reads for lk/link/../Acct.tvr, and root/lk/Acct.tvr the one that name
// spells as text.
class TypedNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FileChooser::set(nullptr);
        ASSERT_TRUE(folder.isValid());
        root = QFileInfo(folder.path()).canonicalFilePath();
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/real/sub")) && QDir().mkpath(root + QStringLiteral("/lk")));
        ASSERT_TRUE(QFile::link(QStringLiteral("../real/sub"), root + QStringLiteral("/lk/link")));
        real = root + QStringLiteral("/real/Acct.tvr");
        decoy = root + QStringLiteral("/lk/Acct.tvr");
        ASSERT_TRUE(testfiles::writeFile(real, "real\n"));
    }
    void TearDown() override
    {
        dismissAlert();
        settle();
    }

    QString open(const QStringList &typed, QStringList *folders = nullptr)
    {
        return chooseByTyping(
            typed, [this] { return FileChooser::instance().openFile(nullptr, QStringLiteral("Open..."), documentFilter()); },
            folders);
    }
    QString save(const QStringList &typed, QStringList *folders = nullptr)
    {
        return chooseByTyping(
            typed,
            [this] {
                return FileChooser::instance().saveFile(nullptr, QStringLiteral("Save As..."), root,
                                                        QStringLiteral("Untitled.tvr"), documentFilter());
            },
            folders);
    }
    // Makes the entry of that name, its bytes as they are, under the root: a
    // folder when it ends in "/".
    bool makeEntry(const QByteArray &name) { return raw.make(FilePath::toNative(root) + '/' + name); }
    QTemporaryDir folder;
    QString root;
    QString real;
    QString decoy;
    // After the folder: its entries go first.
    RawNames raw;
};

} // namespace

TEST(FileChooser, TheSaveDialogReturnsAnExistingFileWithoutAskingToReplaceIt)
{
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("Savings.tvr"));
    ASSERT_TRUE(testfiles::writeFile(existing, "an account\n"));
    FileChooser::set(nullptr);

    bool shown = false;
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        // A question the dialog shows runs inside accept(): answered there,
        // so that the test ends either way.
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked = true;
                box->button(QMessageBox::Yes)->click();
            }
        });
        dialog->selectFile(existing);
        static_cast<QDialog *>(dialog)->accept();
    });
    const QString chosen = FileChooser::instance().saveFile(nullptr, QStringLiteral("Save As..."), folder.path(),
                                                            QStringLiteral("Savings.tvr"),
                                                            FileTypes::dialogFilter(QStringLiteral("Document")));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(asked);
    EXPECT_EQ(chosen, existing);
    EXPECT_EQ(testfiles::readFile(existing), "an account\n");
}

// Typed `lk/link/../Acct.tvr`, relative to the dialog's folder or whole, the
// file chosen is real/Acct.tvr, as `cat` reads it, whether or not
// lk/Acct.tvr (which Qt would hand over) exists; a folder typed so is gone
// into where the kernel leads.
TEST_F(TypedNames, ANameTypedWithDotDotAfterALinkIsTheFileTheKernelReads)
{
    const QString relative = QStringLiteral("lk/link/../Acct.tvr");
    for (const bool decoyThere : {true, false}) {
        if (decoyThere)
            ASSERT_TRUE(testfiles::writeFile(decoy, "decoy\n"));
        else
            ASSERT_TRUE(QFile::remove(decoy));
        for (const QString &typed : {relative, root + u'/' + relative}) {
            SCOPED_TRACE((typed + (decoyThere ? QStringLiteral(", lk/Acct.tvr there") : QString())).toStdString());
            // Open starts where the last dialog was left: the root first.
            EXPECT_EQ(FilePath::clean(open({root, typed})), real);
            EXPECT_EQ(FilePath::clean(save({typed})), real);
        }
    }
    QStringList folders;
    EXPECT_EQ(FilePath::clean(save({QStringLiteral("lk/link/.."), QStringLiteral("Acct.tvr")}, &folders)), real);
    EXPECT_EQ(folders, QStringList{root + QStringLiteral("/real")});
    EXPECT_EQ(testfiles::readFile(real), "real\n");
}

// Qt's dialog looks for the file the text names: with nothing at
// lk/Acct.tvr it leaves Open disabled for a name the kernel finds.
TEST_F(TypedNames, OpenIsEnabledForANameTypedThatTheKernelFinds)
{
    const struct
    {
        QString typed;
        bool enabled;
    } cases[] = {
        {QStringLiteral("lk/link/../Acct.tvr"), true},
        {QStringLiteral("lk/link/../Missing.tvr"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        std::optional<bool> enabled;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->setDirectory(root);
            nameField(dialog)->setText(c.typed);
            auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            if (QPushButton *button = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr)
                enabled = button->isEnabled();
            dialog->reject();
        });
        FileChooser::instance().openFile(nullptr, QStringLiteral("Open..."), documentFilter());
        EXPECT_EQ(enabled, c.enabled);
    }
}

// A name that is no UTF-8 shows with U+FFFD; chosen, it is refused, alert
// and standard error saying why, and neither it nor the file of text that
// its shown name spells is handed over. So is a name of text that leads,
// through a link and "..", into a folder whose name is no UTF-8. A name
// with U+FFFD of its own is a name like any other, where it is there: the
// file of that name is chosen, not another that only shows as it does.
TEST_F(TypedNames, ANameThatIsNoUtf8IsRefusedAndNoOtherFileIsChosenInItsStead)
{
    const QString replaced(QChar::ReplacementCharacter);
    ASSERT_TRUE(makeEntry("k\xff" "e.tvr"));
    ASSERT_TRUE(makeEntry("t\xff" "e.tvr") && makeEntry("t\xef\xbf\xbd" "e.tvr"));
    ASSERT_TRUE(makeEntry("plain\xef\xbf\xbd.tvr"));
    ASSERT_TRUE(makeEntry("d\xfe/") && makeEntry("d\xfe/sub/"));
    ASSERT_EQ(::symlink("../d\xfe/sub", FilePath::toNative(root + QStringLiteral("/lk/bytes")).constData()), 0);
    ASSERT_TRUE(QFile::exists(root + QStringLiteral("/lk/bytes/")));
    const struct
    {
        const char *what;
        QString typed;
        QByteArray refused; // after the root; empty: taken as typed
    } cases[] = {
        {"shown with U+FFFD", QStringLiteral("k") + replaced + QStringLiteral("e.tvr"), "/k\xff" "e.tvr"},
        {"led there by the kernel", QStringLiteral("lk/bytes/../Acct.tvr"), "/d\xfe/Acct.tvr"},
        {"U+FFFD of its own", QStringLiteral("plain") + replaced + QStringLiteral(".tvr"), ""},
        {"U+FFFD of its own beside a name that shows alike", QStringLiteral("t") + replaced + QStringLiteral("e.tvr"),
         ""},
    };
    for (const auto &c : cases) {
        for (const bool saving : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (saving ? ", save" : ", open"));
            StandardErrorCapture errors(root + QStringLiteral("/stderr"));
            const QString chosen = saving ? save({c.typed}) : open({root, c.typed});
            const QByteArray said = errors.text();
            settle();
            if (c.refused.isEmpty()) {
                EXPECT_EQ(chosen, root + u'/' + c.typed);
                EXPECT_TRUE(shownAlert().isEmpty());
                continue;
            }
            const QByteArray file = FilePath::toNative(root) + c.refused;
            EXPECT_TRUE(chosen.isEmpty()) << chosen.toStdString();
            EXPECT_EQ(shownAlert(), Erreurs::NameNotText() + u'\n' + QString::fromUtf8(file));
            EXPECT_TRUE(said.contains("Tallivor: " + file + ": " + Erreurs::NameNotText().toUtf8() + '\n'))
                << said.toStdString();
            dismissAlert();
        }
    }
}
