// The quit asked by the system on a real X server with a window manager,
// where a modal question blocks the windows beside it and stacks over them:
// when the save that the quit tries fails, why it failed can be read, in the
// question on top, and the question answered from the keyboard, while an
// alert beside it would be out of reach.
#include "DueDocument.h"
#include "ProgramProcess.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>

TEST(SavePromptOnXServer, WhyTheSaveFailedIsReadInTheQuestionOnTopWhichTheKeyboardAnswers)
{
    const struct
    {
        const char *what;
        QList<QByteArray> before;
    } cases[] = {
        {"the save failing first at the quit", {}},
        {"the alert of that failure already up", {"save"}},
    };
    ProgramFolders folders;
    const QString documents = folders.root() + QStringLiteral("/documents");
    const QString home = documents + QStringLiteral("/Home.tvr");
    ASSERT_TRUE(QDir().mkpath(documents));
    ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), savingPreferences()));
    const QByteArray due = documentDue();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ScopedEnvironment::writeFile(home, due));
        ProgramProcess program(QStringLiteral(TALLIVOR_HAND_PROGRAM));
        folders.apply(program);
        // On this test's X server (its DISPLAY), under its window manager.
        program.environment().insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-15"));
        // No file can be made in the documents' folder: every save there
        // fails, with auto-save on, until the hand lifts the fault.
        program.environment().insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLIVOR_WRITE_FAULT_SHIM));
        program.environment().insert(QStringLiteral("TALLIVOR_WRITE_FAULT"), QStringLiteral("create 28 ") + documents);
        ASSERT_TRUE(program.start({home}));
        QByteArray seen;
        ASSERT_TRUE(program.waitForState("accounts=Home.tvr*", &seen));
        for (const QByteArray &step : c.before) {
            ASSERT_TRUE(program.tell(step));
        }
        if (!c.before.isEmpty()) {
            ASSERT_TRUE(program.waitForState("ErreurWindow", &seen));
        }

        ASSERT_TRUE(program.sendSignal(SIGTERM));
        ASSERT_TRUE(program.waitForState("modal=SaveChanges/SaveChanges", &seen));
        // The window manager has it framed, on top and active once it has
        // handed it the keyboard.
        QByteArray question;
        ASSERT_TRUE(program.waitFor(
            [&] { return program.tell("read-question", &question) && question.startsWith("active=yes"); },
            QStringLiteral("waiting for the question to have the keyboard")))
            << question.toStdString();
        EXPECT_TRUE(question.contains(" seen=yes ")) << question.toStdString();
        EXPECT_TRUE(question.contains(" whole=yes ")) << question.toStdString();
        EXPECT_TRUE(question.contains(" alert=no ")) << question.toStdString();
        EXPECT_TRUE(question.endsWith("text=Record modifications before closing ?|"
                                      "The file registration hasn't realized.|The disk is full.|"
                                      + QFile::encodeName(home)))
            << question.toStdString();

        // Escape, in the window that has the keyboard, answers Cancel: the
        // account stays, with its changes, and nothing is left on screen.
        ASSERT_TRUE(program.tell("key Escape"));
        ASSERT_TRUE(program.waitForState("modal=-", &seen));
        EXPECT_FALSE(seen.contains("ErreurWindow")) << seen.toStdString();
        EXPECT_TRUE(seen.contains("accounts=Home.tvr*")) << seen.toStdString();
        EXPECT_TRUE(ScopedEnvironment::readFile(home) == due);

        // With the disk working again, the next quit saves and ends.
        ASSERT_TRUE(program.tell("unsetenv TALLIVOR_WRITE_FAULT"));
        const auto ended = program.terminate(0);
        EXPECT_TRUE(ended) << ended.message();
        EXPECT_FALSE(ScopedEnvironment::readFile(home) == due);
    }
}
