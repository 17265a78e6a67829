// The hand that drives the real program in the tests (ProgramHand.cpp):
// every step it is told is answered, also the step that ends the program.
// The test reads each answer only once the program has ended, so that what
// it checks does not depend on the machine's speed: the answer must already
// be written, whichever of the step, its answer and the end came first.
#include "DueDocument.h"
#include "ProgramProcess.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>

TEST(ProgramHand, AStepThatEndsTheProgramIsAnsweredBeforeTheProgramEnds)
{
    struct Case
    {
        const char *what;
        bool withDocument;        // a document due for a catch-up: unsaved at start
        QList<QByteArray> before; // told and answered while the program runs
        QByteArray last;          // the step that ends the program
    };
    const Case cases[] = {
        {"the event loop ended within the step", false, {}, "exit"},
        {"File > Quit with nothing to save", false, {}, "quit"},
        {"Ctrl+Q with the document saved", true, {"save"}, "ctrl-q"},
        {"the last answer of a quit", true, {"quit"}, "answer Save"},
        {"the last answer of a quit, given with the keyboard", true, {"quit"}, "key Return"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolders folders;
        QByteArray savingOff = savingPreferences();
        savingOff.replace("1\t // Automatique backup: ON\n", "0\t // Automatique backup: OFF\n");
        ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), savingOff));
        const QString home = folders.root() + QStringLiteral("/Home.tvr");
        const QByteArray due = documentDue();
        ASSERT_TRUE(ScopedEnvironment::writeFile(home, due));

        ProgramProcess program(QStringLiteral(TALLIVOR_HAND_PROGRAM));
        folders.apply(program);
        program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-15"));
        ASSERT_TRUE(program.start(c.withDocument ? QStringList{home} : QStringList{}));
        QByteArray seen;
        ASSERT_TRUE(program.waitForState(c.withDocument ? "accounts=Home.tvr*" : "HubWindow/HubWindow", &seen));
        for (const QByteArray &step : c.before) {
            if (step.startsWith("answer ")) {
                ASSERT_TRUE(program.waitForState("modal=SaveChanges/SaveChanges", &seen));
            }
            ASSERT_TRUE(program.tell(step));
        }
        if (c.last.startsWith("answer ") || c.last.startsWith("key ")) {
            ASSERT_TRUE(program.waitForState("modal=SaveChanges/SaveChanges", &seen));
        }

        ASSERT_TRUE(program.send(c.last));
        const auto ended = program.waitForEnd(0);
        ASSERT_TRUE(ended) << ended.message();
        QByteArray answer;
        ASSERT_TRUE(program.answerTo(c.last, &answer));
        EXPECT_EQ(answer, "ok");
        if (c.withDocument) {
            EXPECT_FALSE(ScopedEnvironment::readFile(home) == due) << "the quit's save was not made";
        }
    }
}
