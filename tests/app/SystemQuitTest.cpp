// A quit asked by the system (SIGTERM) while the user is in the middle of
// something: the real program, driven by its hand (ProgramHand.cpp), holds a
// question, a file dialog or the entry window up when the signal comes.
// Whatever is up, the program names at once every document it cannot quit
// without, stays up with the changes, and remembers the quit: once what was
// up is closed, it asks about each document, and answering Save saves them
// and ends the run.
#include "DueDocument.h"
#include "ProgramProcess.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <functional>

namespace {

class SystemQuit : public ::testing::Test
{
protected:
    QString documentsFolder() const { return folders.root() + QStringLiteral("/documents"); }
    QString document(const char *name) const { return documentsFolder() + u'/' + QLatin1String(name); }

    // Polls the hand until its state holds that text.
    ::testing::AssertionResult waitForState(ProgramProcess &program, const QByteArray &text, QByteArray *seen)
    {
        auto shown = program.waitFor([&] { return program.tell("state", seen) && seen->contains(text); },
                                     QStringLiteral("waiting for %1 on screen").arg(QString::fromUtf8(text)));
        if (!shown)
            shown << "\nlast seen: " << seen->toStdString();
        return shown;
    }

    ProgramFolders folders;
};

} // namespace

TEST_F(SystemQuit, NamesEveryUnsavedDocumentWaitsWithItsChangesAndGoesOnOnceWhatWasUpCloses)
{
    const QByteArray question = "modal=SaveChanges/SaveChanges";
    const QByteArray fileDialog = "modal=QFileDialog";
    struct Up
    {
        const char *what;
        std::function<::testing::AssertionResult(ProgramProcess &, QByteArray *)> bringUp;
        QByteArray shown;       // in the state while it is up
        const char *dismiss;    // what closes it, or nullptr when nothing is to be closed
        int documents;
    };
    const QString other = document("Other");
    const Up ups[] = {
        {"the close question from File > Quit", [](ProgramProcess &p, QByteArray *) { return p.tell("quit"); },
         question, "answer Cancel", 1},
        {"the close question from the window's close box",
         [](ProgramProcess &p, QByteArray *) { return p.tell("close"); }, question, "answer Cancel", 1},
        {"the close question from Ctrl+W", [](ProgramProcess &p, QByteArray *) { return p.tell("ctrl-w"); },
         question, "answer Cancel", 1},
        {"the Save As dialog", [](ProgramProcess &p, QByteArray *) { return p.tell("save-as"); }, fileDialog,
         "dismiss", 1},
        {"the question whether to replace a file",
         [&](ProgramProcess &p, QByteArray *seen) {
             if (auto told = p.tell("save-as"); !told)
                 return told;
             if (auto shown = waitForState(p, fileDialog, seen); !shown)
                 return shown;
             return p.tell("choose " + other.toUtf8());
         },
         "modal=ReplaceFile/ReplaceFile", "answer Cancel", 1},
        {"the entry window", [](ProgramProcess &p, QByteArray *) { return p.tell("entry"); },
         "wSaisie/wSaisie", nullptr, 1},
        {"nothing, with two changed documents", [](ProgramProcess &, QByteArray *) {
             return ::testing::AssertionSuccess();
         },
         "accounts=Home.tvr*,Second.tvr*", nullptr, 2},
    };
    struct Saving
    {
        const char *what;
        bool autoSave;
        const char *why; // in the line that names a document
    };
    const Saving savings[] = {
        {"auto-save off", false, "(its changes are not saved, and auto-save is off); "},
        {"auto-save on, the save failing", true, "(it could not be saved: "},
    };

    const QByteArray due = documentDue();
    const QByteArray savingOn = savingPreferences();
    QByteArray savingOff = savingOn;
    savingOff.replace("1\t // Automatique backup: ON\n", "0\t // Automatique backup: OFF\n");
    ASSERT_NE(savingOff, savingOn);
    ASSERT_TRUE(QDir().mkpath(documentsFolder()));

    for (const Saving &saving : savings) {
        for (const Up &up : ups) {
            SCOPED_TRACE(std::string(up.what) + ", " + saving.what);
            QStringList documents{document("Home.tvr")};
            if (up.documents == 2)
                documents << document("Second.tvr");
            for (const QString &path : documents) {
                ASSERT_TRUE(ScopedEnvironment::writeFile(path, due));
            }
            // What the replace question asks about.
            ASSERT_TRUE(ScopedEnvironment::writeFile(other + QStringLiteral(".tvr"), "not a document"));
            ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), saving.autoSave ? savingOn : savingOff));

            ProgramProcess program(QStringLiteral(TALLIVOR_HAND_PROGRAM));
            folders.apply(program);
            program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-15"));
            if (saving.autoSave) {
                // No file can be made in the documents' folder: every save
                // there fails, until the hand lifts the fault.
                program.environment().insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLIVOR_WRITE_FAULT_SHIM));
                program.environment().insert(QStringLiteral("TALLIVOR_WRITE_FAULT"),
                                             QStringLiteral("create 28 ") + documentsFolder());
            }
            ASSERT_TRUE(program.start(documents));
            QByteArray seen;
            ASSERT_TRUE(waitForState(program, "accounts=Home.tvr*", &seen));
            ASSERT_TRUE(up.bringUp(program, &seen));
            ASSERT_TRUE(waitForState(program, up.shown, &seen));

            ASSERT_TRUE(program.sendSignal(SIGTERM));
            // Every document is named at once, with why the program waits.
            for (const QString &path : documents) {
                const QByteArray line = "Tallivor: " + QFile::encodeName(path) + " keeps Tallivor from quitting "
                    + saving.why;
                ASSERT_TRUE(program.waitFor([&] { return program.standardError().contains(line); },
                                            QStringLiteral("waiting for the line naming ") + path));
                const QByteArray said = program.standardError();
                const qsizetype at = said.indexOf(line);
                EXPECT_EQ(said.count(line), 1) << said.toStdString();
                EXPECT_TRUE(said.mid(at, said.indexOf('\n', at) + 1 - at)
                                .endsWith("; Tallivor waits for an answer in its window.\n"))
                    << said.toStdString();
            }
            // Still up, what was up still there, the changes in the window
            // and none on disk.
            ASSERT_TRUE(program.tell("state", &seen));
            EXPECT_TRUE(seen.contains(up.shown)) << seen.toStdString();
            EXPECT_TRUE(seen.contains(up.documents == 2 ? "accounts=Home.tvr*,Second.tvr*" : "accounts=Home.tvr*"))
                << seen.toStdString();
            for (const QString &path : documents) {
                EXPECT_TRUE(ScopedEnvironment::readFile(path) == due);
            }

            // Closed, what was up was not the quit's answer: the quit goes
            // on and asks about each document.
            if (up.dismiss) {
                ASSERT_TRUE(program.tell(up.dismiss));
            }
            // With auto-save on, the documents after the first are saved
            // without a question once the disk works again.
            for (int asked = 0; asked < (saving.autoSave ? 1 : up.documents); ++asked) {
                ASSERT_TRUE(waitForState(program, question, &seen));
                if (saving.autoSave) {
                    ASSERT_TRUE(program.tell("unsetenv TALLIVOR_WRITE_FAULT"));
                }
                ASSERT_TRUE(program.tell("answer Save"));
            }
            const auto ended = program.waitForEnd(0);
            EXPECT_TRUE(ended) << ended.message();
            for (const QString &path : documents) {
                EXPECT_FALSE(ScopedEnvironment::readFile(path) == due);
            }
            EXPECT_TRUE(ScopedEnvironment::readFile(other + QStringLiteral(".tvr")) == "not a document");
        }
    }
}

// With auto-save on and a disk that works, nothing keeps the quit: a dialog
// up does not hold up the end of the session, and the changes are saved.
TEST_F(SystemQuit, WithNothingUnsavedADialogUpIsCancelledAndTheProgramEnds)
{
    const struct
    {
        const char *what;
        QByteArray command;
        QByteArray shown;
    } cases[] = {
        {"the Save As dialog", "save-as", "modal=QFileDialog"},
        {"the Open dialog", "open", "modal=QFileDialog"},
        {"the entry window", "entry", "wSaisie/wSaisie"},
    };
    const QByteArray due = documentDue();
    ASSERT_TRUE(QDir().mkpath(documentsFolder()));
    ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), savingPreferences()));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ScopedEnvironment::writeFile(document("Home.tvr"), due));
        ProgramProcess program(QStringLiteral(TALLIVOR_HAND_PROGRAM));
        folders.apply(program);
        program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-15"));
        ASSERT_TRUE(program.start({document("Home.tvr")}));
        QByteArray seen;
        ASSERT_TRUE(waitForState(program, "accounts=Home.tvr*", &seen));
        ASSERT_TRUE(program.tell(c.command));
        ASSERT_TRUE(waitForState(program, c.shown, &seen));
        const auto ended = program.terminate(0);
        EXPECT_TRUE(ended) << ended.message();
        EXPECT_FALSE(program.standardError().contains("keeps Tallivor from quitting"))
            << program.standardError().toStdString();
        EXPECT_FALSE(ScopedEnvironment::readFile(document("Home.tvr")) == due);
    }
}
