#pragma once

// What the tests of the single program share: real programs run in folders
// of each test's own (home, cache, runtime), so that tests running side by
// side never meet, and the checks made on them. No wait here bounds how
// fast a program answers: the bounds (60 s) are for hangs.
#include "ProgramProcess.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace single {

// What a run prints when the running program keeps it waiting.
constexpr char kWaitingLine[] = "waiting for the running Tallivor";

QByteArray dataFile(const char *caseName, const char *file);

// Preferences with the alert sound "Basso" and auto-save as asked, in that
// folder (by default the folders' working folder); with a start-up music
// when one is named (it need not exist: the sound log has it all the same).
void writePreferences(const QString &folder, bool autoSave = true, const QByteArray &music = {});
void writePreferences(const ProgramFolders &folders, bool autoSave = true, const QByteArray &music = {});

// The process that listens on that name, or 0: the kernel says who, also
// of a program that is stopped.
qint64 listeningProcess(const QString &name);
qint64 listeningProcess(const ProgramFolders &folders);

// Waits until that program holds the name and serves from its event loop
// (it answers a stranger's bytes at once).
::testing::AssertionResult waitUntilServing(ProgramProcess &program, const QString &name);
::testing::AssertionResult waitUntilServing(ProgramProcess &program, const ProgramFolders &folders);
::testing::AssertionResult startServing(ProgramProcess &program, const ProgramFolders &folders,
                                        const QStringList &arguments = {});

// A copy of the account whose March operation is caught up when it is read.
QString writeAccount(const QString &folder, const QString &name);
QString writeAccount(const ProgramFolders &folders, const QString &name);
// Whether the account was saved, once, by a program that had it open:
// reading it caught up March's operation, and quitting saved it.
::testing::AssertionResult savedCaughtUp(const QString &path);
// The program quits (SIGTERM) and has saved each account once, caught up.
void expectQuitSavingEach(ProgramProcess &program, const QStringList &accounts);
// Whether no program has saved the account: it is as it was written.
::testing::AssertionResult untouched(const QString &path);

// Waits until the program's sound log holds one alert and nothing else.
::testing::AssertionResult soundsOneAlert(ProgramProcess &program, const QString &log);

// A program of these folders, logging its sounds there, on 16 March 2025.
void prepare(ProgramProcess &program, const ProgramFolders &folders, const QString &log);
// Another folder to start from, with preferences of its own.
QString elsewhere(const ProgramFolders &folders, bool autoSave = true);

// A launch that must not start, already started: it says why on standard
// error, naming what it names, and in an alert; it opens nothing, never
// says that it waits, and ends (status 1) once asked to.
void expectRefusal(ProgramProcess &launch, const QString &log, const QString &account, const QByteArray &saying,
                   const QByteArray &names = {});

// In a forked child: becomes user 65534, or reports "cannot become user
// 65534" and answers false.
bool becomeOtherUser();
// Skips the test when the child could not become another user; fails it
// when it never reported the line.
#define SINGLE_EXPECT_OTHER_USER_READY(child, line)                                                         \
    if (!(child).waitForReport(line, 60000)) {                                                              \
        ASSERT_TRUE((child).finish(60000));                                                                 \
        if ((child).report().contains("cannot become"))                                                     \
            GTEST_SKIP() << "this test's user cannot run a process as user 65534";                          \
        FAIL() << "the other user's process did not get ready: " << (child).report().toStdString();        \
    }

} // namespace single
