// The quit the user asks for (File > Quit, Ctrl+Q) while an operation is
// being typed in an entry window, or a change in the preferences window is
// not yet confirmed: the real program, driven by its hand (ProgramHand.cpp).
// Nothing typed goes without a question: the quit asks about it over its
// window first, then about each unsaved document as it always has.
#include "DueDocument.h"
#include "ProgramProcess.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using Steps = QList<QByteArray>;

::testing::AssertionResult tellEach(ProgramProcess &program, const Steps &steps)
{
    for (const QByteArray &step : steps) {
        if (auto told = program.tell(step); !told)
            return told;
    }
    return ::testing::AssertionSuccess();
}

// Answers the questions as they come up, one after the other.
::testing::AssertionResult answerEach(ProgramProcess &program, const Steps &answers)
{
    QByteArray seen;
    for (const QByteArray &answer : answers) {
        if (auto asked = program.waitForState("modal=SaveChanges/SaveChanges", &seen); !asked)
            return asked;
        if (auto told = program.tell("answer " + answer); !told)
            return told;
    }
    return ::testing::AssertionSuccess();
}

const Steps kTypedOperation = {"entry",
                               "click PushButtonToday",
                               "select MenuType Card",
                               "type FieldLibelle Groceries",
                               "select MenuCategorie House",
                               "type FieldDebit 12.50"};
const Steps kNewType = {"preferences", "type EditTypes Bonus", "click ButTypeNew"};

} // namespace

TEST(MenuQuit, AsksAboutWhatIsBeingTypedBeforeItGoesThenAboutTheDocumentsAsBefore)
{
    struct Case
    {
        const char *what;
        Steps bringUp;
        QByteArray shown; // what is being typed is in that window
        QByteArray quit;  // File > Quit, or Ctrl+Q
        bool unsaved;     // the document starts with changes to save
        Steps answers;
        // Non-empty when the quit stops: what is typed is still there, and
        // these steps take it and quit again, answering resumeAnswers.
        Steps resume;
        Steps resumeAnswers;
        bool inDocument;    // "Groceries" is in the document at the end
        bool inPreferences; // "Bonus" is in the preferences at the end
        QByteArray alsoUp = QByteArray(); // beside it once the quit stops
    };
    const Case cases[] = {
        // Taken as its OK takes it: the document it changed is asked about.
        {"an operation typed, then Save", kTypedOperation, "wSaisie/wSaisie", "quit", false, {"Save", "Save"}, {},
         {}, true, false},
        {"an operation typed, then Don't Save", kTypedOperation, "wSaisie/wSaisie", "ctrl-q", false, {"NoSave"}, {},
         {}, false, false},
        {"an operation typed, then Cancel", kTypedOperation, "wSaisie/wSaisie", "quit", false, {"Cancel"},
         {"click BouttonOK", "quit"}, {"Save"}, true, false},
        // Refused (no type of payment chosen): the alert says why, and the
        // operation stays to be mended.
        {"an operation its OK refuses, then Save", {"entry", "type FieldLibelle Groceries"}, "wSaisie/wSaisie", "quit",
         false, {"Save"}, {"click PushButton1", "quit"}, {"NoSave"}, false, false, "ErreurWindow"},
        // What is typed first, then the document's own changes.
        {"an operation typed in a changed document, then Don't Save and Cancel", kTypedOperation, "wSaisie/wSaisie",
         "ctrl-q", true, {"NoSave", "Cancel"}, {"click BouttonOK", "quit"}, {"Save"}, true, false},
        {"a new type in the preferences, then Save", kNewType, "Preferences/Preferences", "ctrl-q", false, {"Save"}, {},
         {}, false, true},
        {"a new type in the preferences, then Don't Save", kNewType, "Preferences/Preferences", "quit", false,
         {"NoSave"}, {}, {}, false, false},
        {"a new type in the preferences, then Cancel", kNewType, "Preferences/Preferences", "quit", false, {"Cancel"},
         {"click ButtonOK", "quit"}, {}, false, true},
    };
    ProgramFolders folders;
    const QString documents = folders.root() + QStringLiteral("/documents");
    const QString home = documents + QStringLiteral("/Home.tvr");
    ASSERT_TRUE(QDir().mkpath(documents));
    QByteArray savingOff = savingPreferences();
    savingOff.replace("1\t // Automatique backup: ON\n", "0\t // Automatique backup: OFF\n");
    ASSERT_NE(savingOff, savingPreferences());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), savingOff));
        const QByteArray before = documentDue(c.unsaved ? 202502 : 202503);
        ASSERT_TRUE(ScopedEnvironment::writeFile(home, before));
        ProgramProcess program(QStringLiteral(TALLIVOR_HAND_PROGRAM));
        folders.apply(program);
        program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-15"));
        ASSERT_TRUE(program.start({home}));
        QByteArray seen;
        ASSERT_TRUE(program.waitForState("accounts=Home.tvr", &seen));
        ASSERT_TRUE(tellEach(program, c.bringUp));
        ASSERT_TRUE(program.waitForState(c.shown, &seen));

        ASSERT_TRUE(program.tell(c.quit));
        ASSERT_TRUE(answerEach(program, c.answers));
        if (!c.resume.isEmpty()) {
            // Stopped, with nothing lost: what was typed is still there to
            // be taken, and the document as it was.
            ASSERT_TRUE(program.waitForState("modal=-", &seen));
            EXPECT_TRUE(seen.contains(c.shown)) << seen.toStdString();
            EXPECT_TRUE(seen.contains(c.alsoUp)) << seen.toStdString();
            EXPECT_TRUE(seen.endsWith(c.unsaved ? "accounts=Home.tvr*" : "accounts=Home.tvr")) << seen.toStdString();
            EXPECT_TRUE(ScopedEnvironment::readFile(home) == before);
            ASSERT_TRUE(tellEach(program, c.resume));
            ASSERT_TRUE(answerEach(program, c.resumeAnswers));
        }
        const auto ended = program.waitForEnd(0);
        EXPECT_TRUE(ended) << ended.message();
        EXPECT_EQ(ScopedEnvironment::readFile(home).contains("Groceries"), c.inDocument);
        // A document left unsaved by the answers is as it was.
        if (!c.inDocument) {
            EXPECT_TRUE(ScopedEnvironment::readFile(home) == before);
        }
        EXPECT_EQ(ScopedEnvironment::readFile(folders.workPreferences()).contains("Bonus"), c.inPreferences);
    }
}
