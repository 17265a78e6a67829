// A quit asked by the system (SIGTERM) while the user is in the middle of
// something: the real program, driven by its hand (ProgramHand.cpp), holds a
// question, a file dialog, a menu, the entry window or the preferences up
// when the signal comes. Whatever is up, the program names at once every
// document it cannot quit without, and what is being typed, stays up with
// the changes, and remembers the quit: once what was up is closed, it asks
// about each document, and answering Save saves them and ends the run.
#include "DueDocument.h"
#include "ProgramProcess.h"
#include "document/DocumentReader.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <functional>

namespace {

using Steps = QList<QByteArray>;

class SystemQuit : public ::testing::Test
{
protected:
    QString documentsFolder() const { return folders.root() + QStringLiteral("/documents"); }
    QString document(const char *name) const { return documentsFolder() + u'/' + QLatin1String(name); }

    static ::testing::AssertionResult tellEach(ProgramProcess &program, const Steps &steps)
    {
        for (const QByteArray &step : steps) {
            if (auto told = program.tell(step); !told)
                return told;
        }
        return ::testing::AssertionSuccess();
    }
    // Waits until standard error holds the line, once.
    static ::testing::AssertionResult saidOnce(ProgramProcess &program, const QByteArray &line)
    {
        if (auto said = program.waitFor([&] { return program.standardError().contains(line); },
                                        QStringLiteral("waiting for the line ") + QString::fromUtf8(line));
            !said)
            return said;
        if (program.standardError().count(line) != 1)
            return ::testing::AssertionFailure() << "said more than once:\n" << program.standardError().toStdString();
        return ::testing::AssertionSuccess();
    }

    ProgramFolders folders;
};

// What the quit says of an operation being typed, and of a change in the
// preferences.
QByteArray typedLine(const QString &document)
{
    return "Tallivor: an operation being typed for " + QFile::encodeName(document)
        + " keeps Tallivor from quitting; Tallivor waits for an answer in its window.\n";
}
const QByteArray kPreferencesLine =
    "Tallivor: a change in the preferences keeps Tallivor from quitting; Tallivor waits for an answer in its "
    "window.\n";

// The operations in the document saved at that path.
int operationsIn(const QString &path)
{
    Account account;
    (void)DocumentReader::read(ScopedEnvironment::readFile(path), account, ReadContext{QDate(2025, 3, 15)});
    return account.ledger()->rowCount();
}

const Steps kHalfTypedOperation = {"entry", "type FieldDebit 12.50"};
const Steps kNewType = {"preferences", "type EditTypes Bonus", "click ButTypeNew"};

} // namespace

TEST_F(SystemQuit, NamesEveryUnsavedDocumentWaitsWithItsChangesAndGoesOnOnceWhatWasUpCloses)
{
    const QByteArray question = "modal=SaveChanges/SaveChanges";
    const QByteArray fileDialog = "modal=QFileDialog";
    const QString other = document("Other");
    struct Up
    {
        const char *what;
        Steps bringUp;
        QByteArray shown;  // in the state while it is up
        Steps dismiss;     // what closes it, step by step: none when nothing is to be closed
        int documents;
        bool typed = false; // an operation being typed keeps the quit too
        // In the preferences once the run has ended: a change made there
        // keeps the quit too.
        QByteArray kept = QByteArray();
    };
    const Up ups[] = {
        {"the close question from File > Quit", {"quit"}, question, {"answer Cancel"}, 1},
        {"the close question from the window's close box", {"close"}, question, {"answer Cancel"}, 1},
        {"the close question from Ctrl+W", {"ctrl-w"}, question, {"answer Cancel"}, 1},
        {"the Save As dialog", {"save-as"}, fileDialog, {"dismiss"}, 1},
        {"the question whether to replace a file", {"save-as", "choose " + other.toUtf8()},
         "modal=ReplaceFile/ReplaceFile", {"answer Cancel"}, 1},
        // The quit still waits while the dialog gives way to its question.
        {"the Save As dialog, then the question whether to replace a file", {"save-as"}, fileDialog,
         {"choose " + other.toUtf8(), "answer Cancel"}, 1},
        {"the entry window, nothing typed", {"entry"}, "wSaisie/wSaisie", {}, 1},
        {"the entry window with a half-typed operation", kHalfTypedOperation, "wSaisie/wSaisie",
         {"close-window wSaisie"}, 1, true},
        {"the preferences window with a new type", kNewType, "Preferences/Preferences", {"click ButtonOK"}, 1, false,
         "Bonus\t // Nature6"},
        {"a context menu", {"context-menu"}, "popup=QMenu/ListOperationMenu", {"dismiss"}, 1},
        {"the Open dialog, with two changed documents", {"open"}, fileDialog, {"dismiss"}, 2},
        {"the delete question, with two changed documents", {"delete"}, "modal=Suppression/Suppression",
         {"answer Cancel"}, 2},
        {"nothing, with two changed documents", {}, "accounts=Home.tvr*,Second.tvr*", {}, 2},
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
            ASSERT_TRUE(program.waitForState("accounts=Home.tvr*", &seen));
            ASSERT_TRUE(tellEach(program, up.bringUp));
            ASSERT_TRUE(program.waitForState(up.shown, &seen));

            ASSERT_TRUE(program.sendSignal(SIGTERM));
            // Every document is named at once, with why the program waits,
            // and so is what is being typed.
            for (const QString &path : documents) {
                const QByteArray line = "Tallivor: " + QFile::encodeName(path) + " keeps Tallivor from quitting "
                    + saving.why;
                ASSERT_TRUE(saidOnce(program, line));
                const QByteArray said = program.standardError();
                const qsizetype at = said.indexOf(line);
                EXPECT_TRUE(said.mid(at, said.indexOf('\n', at) + 1 - at)
                                .endsWith("; Tallivor waits for an answer in its window.\n"))
                    << said.toStdString();
            }
            if (up.typed) {
                EXPECT_TRUE(saidOnce(program, typedLine(documents.first())));
            }
            if (!up.kept.isEmpty()) {
                EXPECT_TRUE(saidOnce(program, kPreferencesLine));
            }
            // Still up, what was up still there (and, when it holds the quit,
            // no question over it), the changes in the window and none on
            // disk.
            const bool holds = !up.dismiss.isEmpty() && up.shown != question;
            ASSERT_TRUE(program.tell("state", &seen));
            EXPECT_TRUE(seen.contains(up.shown)) << seen.toStdString();
            EXPECT_FALSE(holds && seen.contains(question)) << seen.toStdString();
            EXPECT_TRUE(seen.contains(up.documents == 2 ? "accounts=Home.tvr*,Second.tvr*" : "accounts=Home.tvr*"))
                << seen.toStdString();
            for (const QString &path : documents) {
                EXPECT_TRUE(ScopedEnvironment::readFile(path) == due);
            }

            // Closed, what was up was not the quit's answer: the quit goes
            // on and asks about each document.
            for (const QByteArray &step : up.dismiss) {
                ASSERT_TRUE(program.tell("state", &seen));
                EXPECT_FALSE(holds && seen.contains(question)) << seen.toStdString();
                ASSERT_TRUE(program.tell(step));
            }
            // With auto-save on, the documents after the first are saved
            // without a question once the disk works again.
            for (int asked = 0; asked < (saving.autoSave ? 1 : up.documents); ++asked) {
                ASSERT_TRUE(program.waitForState(question, &seen));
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
            if (!up.kept.isEmpty()) {
                EXPECT_TRUE(ScopedEnvironment::readFile(folders.workPreferences()).contains(up.kept));
            }
        }
    }
}

// With auto-save on and a disk that works, nothing keeps the quit: a menu
// or a dialog up, the printer's included, does not hold up the end of the
// session, and the changes are saved.
TEST_F(SystemQuit, WithNothingUnsavedWhatIsUpIsCancelledAndTheProgramEnds)
{
    const struct
    {
        const char *what;
        Steps bringUp;
        QByteArray shown;
    } cases[] = {
        {"the Save As dialog", {"save-as"}, "modal=QFileDialog"},
        {"the Open dialog", {"open"}, "modal=QFileDialog"},
        {"the print dialog", {"print"}, "modal=QPrintDialog"},
        {"Print setup", {"print-setup"}, "modal=QPageSetupDialog"},
        {"a context menu", {"context-menu"}, "popup=QMenu/ListOperationMenu"},
        {"the delete question", {"delete"}, "modal=Suppression/Suppression"},
        {"the entry window, nothing typed", {"entry"}, "wSaisie/wSaisie"},
        {"the preferences window, unchanged", {"preferences"}, "Preferences/Preferences"},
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
        ASSERT_TRUE(program.waitForState("accounts=Home.tvr*", &seen));
        ASSERT_TRUE(tellEach(program, c.bringUp));
        ASSERT_TRUE(program.waitForState(c.shown, &seen));
        const auto ended = program.terminate(0);
        EXPECT_TRUE(ended) << ended.message();
        EXPECT_FALSE(program.standardError().contains("keeps Tallivor from quitting"))
            << program.standardError().toStdString();
        EXPECT_FALSE(ScopedEnvironment::readFile(document("Home.tvr")) == due);
    }
}

// With nothing else to keep it, an operation being typed in the entry
// window, or a change in the preferences not yet confirmed, holds the quit
// until its window is answered: OK keeps what was typed, closing or
// Cancel drops it, and the quit goes on either way.
TEST_F(SystemQuit, WhatIsBeingTypedHoldsTheQuitUntilItsWindowIsAnswered)
{
    struct Case
    {
        const char *what;
        Steps bringUp;
        QByteArray said;
        QByteArray shown; // once the signal has come
        Steps answer;
        bool inDocument;    // "Groceries" is in the document at the end
        bool inPreferences; // "Bonus" is in the preferences at the end
        // Hidden when the signal comes: the quit brings it back up.
        bool hidden = false;
    };
    const QString home = document("Home.tvr");
    const Case cases[] = {
        {"an operation typed in full, then OK",
         {"entry", "click PushButtonToday", "select MenuType Card", "type FieldLibelle Groceries",
          "select MenuCategorie House", "type FieldDebit 12.50"},
         typedLine(home), "wSaisie/wSaisie", {"click BouttonOK"}, true, false},
        {"a half-typed operation, then the window closed", {"entry", "type FieldLibelle Groceries"},
         typedLine(home), "wSaisie/wSaisie", {"close-window wSaisie"}, false, false},
        {"a half-typed operation in the window of a minimised account",
         {"entry", "type FieldLibelle Groceries", "minimize"}, typedLine(home), "wSaisie/wSaisie",
         {"close-window wSaisie"}, false, false, true},
        // The question of a quit the user asked for is not the answer: once
        // it is cancelled, the operation still holds the system's quit.
        {"an operation typed, with File > Quit's question about it up",
         {"entry", "click PushButtonToday", "select MenuType Card", "type FieldLibelle Groceries",
          "select MenuCategorie House", "type FieldDebit 12.50", "quit"},
         typedLine(home), "modal=SaveChanges/SaveChanges", {"answer Cancel", "click BouttonOK"}, true, false},
        {"a new type in the preferences, then OK", kNewType, kPreferencesLine, "Preferences/Preferences",
         {"click ButtonOK"}, false, true},
        {"a new type in the preferences, then Cancel", kNewType, kPreferencesLine, "Preferences/Preferences",
         {"click ButtonAnnuler"}, false, false},
    };
    const QByteArray due = documentDue();
    ASSERT_TRUE(QDir().mkpath(documentsFolder()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), savingPreferences()));
        ASSERT_TRUE(ScopedEnvironment::writeFile(home, due));
        ProgramProcess program(QStringLiteral(TALLIVOR_HAND_PROGRAM));
        folders.apply(program);
        program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-15"));
        ASSERT_TRUE(program.start({home}));
        QByteArray seen;
        ASSERT_TRUE(program.waitForState("accounts=Home.tvr*", &seen));
        ASSERT_TRUE(tellEach(program, c.bringUp));
        if (c.hidden) {
            ASSERT_TRUE(program.tell("state", &seen));
            ASSERT_FALSE(seen.contains(c.shown)) << seen.toStdString();
        } else {
            ASSERT_TRUE(program.waitForState(c.shown, &seen));
        }

        ASSERT_TRUE(program.sendSignal(SIGTERM));
        ASSERT_TRUE(saidOnce(program, c.said));
        // The hand still answers: the program is up, with what is typed.
        ASSERT_TRUE(program.tell("state", &seen));
        EXPECT_TRUE(seen.contains(c.shown)) << seen.toStdString();
        EXPECT_FALSE(program.standardError().contains(" keeps Tallivor from quitting (")) << "the document was saved";

        ASSERT_TRUE(tellEach(program, c.answer));
        const auto ended = program.waitForEnd(0);
        EXPECT_TRUE(ended) << ended.message();
        EXPECT_EQ(ScopedEnvironment::readFile(home).contains("Groceries"), c.inDocument);
        EXPECT_EQ(ScopedEnvironment::readFile(folders.workPreferences()).contains("Bonus"), c.inPreferences);
    }
}

// A document that nothing kept unsaved when the signal came, and that what
// the quit waited for then changed (the operation being typed taken), is
// named once the quit asks about it, as the others were at the signal: why
// it waits, in their words.
TEST_F(SystemQuit, ADocumentMadeUnsavedWhileTheQuitWaitsIsNamedWhenTheQuitAsksAboutIt)
{
    struct Case
    {
        const char *what;
        bool autoSave;
        // From the signal on, no file can be made in the documents' folder,
        // until the question is answered.
        bool diskFailing;
        const char *why;
    };
    const Case cases[] = {
        {"auto-save off", false, false, "(its changes are not saved, and auto-save is off); "},
        {"auto-save on, the save failing", true, true, "(it could not be saved: "},
    };
    const QString home = document("Home.tvr");
    const QByteArray upToDate = documentDue(202503);
    const QByteArray savingOn = savingPreferences();
    QByteArray savingOff = savingOn;
    savingOff.replace("1\t // Automatique backup: ON\n", "0\t // Automatique backup: OFF\n");
    ASSERT_TRUE(QDir().mkpath(documentsFolder()));
    const QByteArray named = "Tallivor: " + QFile::encodeName(home) + " keeps Tallivor from quitting ";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), c.autoSave ? savingOn : savingOff));
        ASSERT_TRUE(ScopedEnvironment::writeFile(home, upToDate));
        ProgramProcess program(QStringLiteral(TALLIVOR_HAND_PROGRAM));
        folders.apply(program);
        program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-15"));
        program.environment().insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLIVOR_WRITE_FAULT_SHIM));
        ASSERT_TRUE(program.start({home}));
        QByteArray seen;
        ASSERT_TRUE(program.waitForState("accounts=Home.tvr", &seen));
        ASSERT_TRUE(seen.endsWith("accounts=Home.tvr")) << "unsaved from the start: " << seen.toStdString();
        ASSERT_TRUE(tellEach(program, {"entry", "click PushButtonToday", "select MenuType Card",
                                       "type FieldLibelle Groceries", "select MenuCategorie House",
                                       "type FieldDebit 12.50"}));
        ASSERT_TRUE(program.waitForState("wSaisie/wSaisie", &seen));

        ASSERT_TRUE(program.sendSignal(SIGTERM));
        ASSERT_TRUE(saidOnce(program, typedLine(home)));
        ASSERT_TRUE(program.tell("state", &seen));
        EXPECT_FALSE(program.standardError().contains(named)) << "named while it was saved";
        if (c.diskFailing) {
            ASSERT_TRUE(program.tell("setenv TALLIVOR_WRITE_FAULT create 28 " + documentsFolder().toUtf8()));
        }

        // Taken, the operation leaves the document unsaved: the quit asks,
        // and says so once.
        ASSERT_TRUE(program.tell("click BouttonOK"));
        ASSERT_TRUE(program.waitForState("modal=SaveChanges/SaveChanges", &seen));
        ASSERT_TRUE(saidOnce(program, named + c.why));
        const QByteArray said = program.standardError();
        const qsizetype at = said.indexOf(named);
        EXPECT_TRUE(said.mid(at, said.indexOf('\n', at) + 1 - at)
                        .endsWith("; Tallivor waits for an answer in its window.\n"))
            << said.toStdString();
        ASSERT_TRUE(program.tell("unsetenv TALLIVOR_WRITE_FAULT"));
        ASSERT_TRUE(program.tell("answer Save"));
        const auto ended = program.waitForEnd(0);
        EXPECT_TRUE(ended) << ended.message();
        EXPECT_TRUE(ScopedEnvironment::readFile(home).contains("Groceries"));
        EXPECT_EQ(program.standardError().count(named), 1) << program.standardError().toStdString();
    }
}

// The catch-up question (the automatic operations of past months, not yet
// written) is no answer the quit waits for: with nothing to keep, it is
// cancelled and nothing is written; with another document unsaved, it stays
// up, and once answered the quit asks about each document left unsaved,
// naming the one its OK changed.
TEST_F(SystemQuit, TheCatchUpQuestionIsCancelledWithNothingToKeepAndOtherwiseAnsweredFirst)
{
    struct Case
    {
        const char *what;
        bool autoSave;
        bool otherUnsaved; // a second document, with changes not saved
        QByteArray answer; // in the catch-up question, once the signal has come
        bool caughtUp;     // the question's OK wrote the months into the document
    };
    const Case cases[] = {
        {"nothing to keep, auto-save on", true, false, {}, false},
        {"nothing to keep, auto-save off", false, false, {}, false},
        {"another document unsaved, then Cancel", false, true, "answer PushButton2", false},
        {"another document unsaved, then OK", false, true, "answer PushButton1", true},
    };
    const QString home = document("Home.tvr");
    const QString second = document("Second.tvr");
    const QByteArray asking = documentAskingToCatchUp();
    const QByteArray due = documentDue();
    const QByteArray savingOn = savingPreferences();
    QByteArray savingOff = savingOn;
    savingOff.replace("1\t // Automatique backup: ON\n", "0\t // Automatique backup: OFF\n");
    const QByteArray question = "modal=EcritOpAutosDial/EcritOpAutosDial";
    const QByteArray homeNamed = "Tallivor: " + QFile::encodeName(home) + " keeps Tallivor from quitting ";
    const QByteArray secondNamed = "Tallivor: " + QFile::encodeName(second) + " keeps Tallivor from quitting ";
    ASSERT_TRUE(QDir().mkpath(documentsFolder()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), c.autoSave ? savingOn : savingOff));
        ASSERT_TRUE(ScopedEnvironment::writeFile(home, asking));
        ASSERT_TRUE(ScopedEnvironment::writeFile(second, due));
        ProgramProcess program(QStringLiteral(TALLIVOR_HAND_PROGRAM));
        folders.apply(program);
        program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-15"));
        ASSERT_TRUE(program.start(c.otherUnsaved ? QStringList{home, second} : QStringList{home}));
        QByteArray seen;
        ASSERT_TRUE(program.waitForState(question, &seen));
        // Nothing written yet into the document the question asks about.
        ASSERT_TRUE(program.waitForState(c.otherUnsaved ? "accounts=Home.tvr,Second.tvr*" : "accounts=Home.tvr", &seen));
        ASSERT_TRUE(seen.endsWith(c.otherUnsaved ? "accounts=Home.tvr,Second.tvr*" : "accounts=Home.tvr"))
            << seen.toStdString();

        ASSERT_TRUE(program.sendSignal(SIGTERM));
        if (!c.otherUnsaved) {
            const auto ended = program.waitForEnd(0);
            EXPECT_TRUE(ended) << ended.message();
            EXPECT_FALSE(program.standardError().contains("keeps Tallivor from quitting"))
                << program.standardError().toStdString();
            // Written again on closing where auto-save is on, without the
            // months the question offered.
            EXPECT_TRUE(c.autoSave || ScopedEnvironment::readFile(home) == asking);
            EXPECT_EQ(operationsIn(home), 0);
            continue;
        }
        ASSERT_TRUE(saidOnce(program, secondNamed));
        ASSERT_TRUE(program.tell("state", &seen));
        EXPECT_TRUE(seen.contains(question)) << seen.toStdString();
        EXPECT_FALSE(program.standardError().contains(homeNamed)) << program.standardError().toStdString();

        ASSERT_TRUE(program.tell(c.answer));
        for (int asked = 0; asked < (c.caughtUp ? 2 : 1); ++asked) {
            ASSERT_TRUE(program.waitForState("modal=SaveChanges/SaveChanges", &seen));
            ASSERT_TRUE(program.tell("answer Save"));
        }
        const auto ended = program.waitForEnd(0);
        EXPECT_TRUE(ended) << ended.message();
        EXPECT_EQ(program.standardError().count(homeNamed), c.caughtUp ? 1 : 0) << program.standardError().toStdString();
        EXPECT_EQ(program.standardError().count(secondNamed), 1) << program.standardError().toStdString();
        EXPECT_EQ(ScopedEnvironment::readFile(home) != asking, c.caughtUp);
        // February and March.
        EXPECT_EQ(operationsIn(home), c.caughtUp ? 2 : 0);
        EXPECT_FALSE(ScopedEnvironment::readFile(second) == due);
    }
}
