// A document that a write in place killed half-way left torn opens damaged:
// the alert and the line on standard error name the copies of its previous
// content that such writes kept, beside it or in this user's state folder,
// and no other file.
#include "AppTestSupport.h"

#include "document/DocumentWriter.h"
#include "files/HiddenNames.h"
#include "files/KeptCopy.h"
#include "ledger/Account.h"
#include "support/StandardErrorCapture.h"
#include "texts/TextTable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

// Lays out torn and whole documents with kept copies around them, opens each one twice, and
// compares the alert and the standard error lines with exact expected text. The fixture points
// XDG_STATE_HOME into the test's own root, so that state folder copies are looked for there and
// not in the real user's folder. The documents and copies are written once and serve all the
// openings, so an opening must leave them in place for the next.
class KeptCopyOpening : public ApplicationFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because state() needs its environment; TearDown undoes the two
        // steps in reverse.
        ApplicationFixture::SetUp();
        m_stateHome = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(state()));
    }
    void TearDown() override
    {
        qputenv("XDG_STATE_HOME", m_stateHome);
        ApplicationFixture::TearDown();
    }
    QString state() const { return environment->root() + QStringLiteral("/state"); }
    QString file(const QString &name) const { return environment->root() + u'/' + name; }

private:
    QByteArray m_stateHome;
};

} // namespace

TEST_F(KeptCopyOpening, ADamagedDocumentNamesTheCopiesOfItsPreviousContent)
{
    Account account;
    account.joursaisie = QStringLiteral("5");
    const QByteArray whole = DocumentWriter::wholeDocument(account);
    // Cut short, or the end of a longer previous content after it.
    const QByteArray torn = whole + "the end of the previous content\n";
    // Torn.tvr and Plain.tvr hold the same bytes, so only the copies' names can make their alerts
    // differ.
    ASSERT_TRUE(ScopedEnvironment::writeFile(file(QStringLiteral("Torn.tvr")), torn));
    ASSERT_TRUE(ScopedEnvironment::writeFile(file(QStringLiteral("Plain.tvr")), torn));
    ASSERT_TRUE(ScopedEnvironment::writeFile(file(QStringLiteral("Whole.tvr")), whole));
    struct stat status{};
    // The file must exist by now: a state folder copy's name carries its document's device and
    // inode.
    ASSERT_EQ(::stat(QFile::encodeName(file(QStringLiteral("Torn.tvr"))).constData(), &status), 0);
    const QString stateFolder = state() + QStringLiteral("/tallivor");
    ASSERT_TRUE(QDir().mkpath(stateFolder));
    const QString beside = file(QString::fromUtf8(HiddenNames::keptPrefix("Torn.tvr")) + QStringLiteral("Ab12Cd"));
    const QString inState = stateFolder + u'/'
        + QString::fromUtf8(KeptCopy::statePrefix("Torn.tvr", status.st_dev, status.st_ino)) + QStringLiteral("Zz9999");
    // The second name joins Plain.tvr to Torn.tvr's device and inode, so a match on the document's
    // name alone would wrongly list it for Plain.tvr.
    const QStringList others = {
        // Of another document, of another file of that name, of a whole one.
        file(QString::fromUtf8(HiddenNames::keptPrefix("Plain2.tvr")) + QStringLiteral("Ab12Cd")),
        stateFolder + u'/' + QString::fromUtf8(KeptCopy::statePrefix("Plain.tvr", status.st_dev, status.st_ino))
            + QStringLiteral("Ab12Cd"),
        file(QString::fromUtf8(HiddenNames::keptPrefix("Whole.tvr")) + QStringLiteral("Ab12Cd")),
    };
    for (const QString &kept : QStringList{beside, inState} + others)
        ASSERT_TRUE(ScopedEnvironment::writeFile(kept, whole));

    const QString damaged = Erreurs::Erreur20();
    const struct
    {
        const char *name;
        // In the order the alert must name them: the copy beside the document, then the one in the
        // state folder.
        QStringList kept;
        bool read;
    } cases[] = {
        {"Torn.tvr", {beside, inState}, false},
        {"Plain.tvr", {}, false},
        {"Whole.tvr", {}, true},
    };
    for (const auto &c : cases) {
        const QString path = file(QString::fromUtf8(c.name));
        for (const bool handedOver : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (handedOver ? ", handed over" : ", File > Open"));
            // A new capture for each opening keeps one opening's lines out of the next one's
            // count.
            StandardErrorCapture errors(environment->root() + QStringLiteral("/stderr"));
            if (handedOver) {
                application->Event_DocumentsHandedOver({path});
            } else {
                // Queued before the call, which takes its path from the chooser.
                chooser.answers << path;
                application->FichierOuvrir();
            }
            settle();
            // Lines without the program's prefix, such as library warnings, are not counted.
            const QStringList said = QString::fromUtf8(errors.text()).split(u'\n').filter(
                QRegularExpression(QStringLiteral("^Tallivor: ")));
            // For Torn.tvr this gives the damage text, the path and two copy sentences, with two
            // lines on standard error; Plain.tvr gets the first two parts and no line; Whole.tvr
            // gets neither alert nor line.
            QString alert = c.read ? QString() : damaged + u'\n' + path;
            QStringList lines;
            for (const QString &kept : c.kept) {
                alert += u'\n' + Erreurs::WriteKeptCopy().arg(kept);
                lines << QStringLiteral("Tallivor: %1: %2 %3").arg(path, damaged, Erreurs::WriteKeptCopy().arg(kept));
            }
            EXPECT_EQ(shownAlert(), alert);
            EXPECT_EQ(said, lines);
            dismissAlert();
            // The window of a document that did open must not remain for the next opening.
            deleteProgramWindows();
            settle();
        }
    }
}
