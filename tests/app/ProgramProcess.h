#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include <sys/types.h>

class StartGate;

// One run of a real program (the built Tallivor unless told otherwise),
// offscreen, in folders of the test's choosing. Every step answers with an
// AssertionResult: when the program has died, the answer is a failure that
// tells its exit status and what it wrote on stderr, and no signal is ever
// sent to a process id of 0 or below (that would reach the test's whole
// process group: ctest and the CI script with it).
class ProgramProcess
{
public:
    explicit ProgramProcess(const QString &executable = QStringLiteral(TALLIVOR_BINARY_DIR "/src/tallivor"));
    // A program still running is killed.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess &) = delete;
    ProgramProcess &operator=(const ProgramProcess &) = delete;

    // Home, configuration, runtime and working folders of the run; its
    // cache folder is .cache in its home. The cache folder names the
    // program that runs, so each test gives its programs a home of their
    // own. Until this is called they are private folders of this run alone.
    void setFolders(const QString &home, const QString &config, const QString &runtime, const QString &work);
    QProcessEnvironment &environment() { return m_environment; }
    // A variable of the environment, or the working folder, given as bytes:
    // a QProcessEnvironment or a working folder of QProcess holds text,
    // which would give a byte that is no UTF-8 as U+FFFD. Set by a shell
    // that then becomes the program, over what environment() sets.
    void setRawVariable(const QByteArray &name, const QByteArray &value) { m_rawVariables.append({name, value}); }
    void setRawWorkFolder(const QByteArray &folder) { m_rawWorkFolder = folder; }
    // The program may write no file past that many bytes, as under `ulimit
    // -f`: a write beyond raises SIGXFSZ, its default disposition restored
    // (the program catches it, and the write fails with EFBIG).
    void limitFileSize(qint64 bytes);
    // The program may bind no socket, anywhere (bind fails with EACCES), as
    // where a run cannot listen at all. Only where canRefuseSocketBinding().
    void refuseSocketBinding() { m_refuseBinding = true; }
    // Whether the system lets a program's socket binding be refused (a
    // seccomp filter); false with why otherwise.
    static bool canRefuseSocketBinding(QString *why);
    // The program sees that folder read-only, as on a read-only medium (a
    // mount namespace of its own). Only where canBindReadOnly().
    void bindReadOnly(const QString &folder) { m_readOnlyFolder = QFile::encodeName(folder); }
    // Whether the system lets a child have a mount namespace of its own
    // (root, and a kernel that allows it); false with why otherwise.
    static bool canBindReadOnly(QString *why);
    // The program may open no netlink socket (socket() fails with EACCES),
    // as where the kernel will not tell whose a socket is. Only where
    // canRefuseSocketBinding().
    void refuseNetlink() { m_refuseNetlink = true; }
    // The program starts with these of its descriptors 0 to 2 closed, as
    // some launchers leave them.
    void closeAtStart(const QList<int> &descriptors) { m_closedAtStart = descriptors; }
    // The program runs as that user, with that group and those
    // supplementary groups (real, effective and saved ids, as a login gives
    // them): the kernel judges its every call as that user's, though the
    // test runs as root. Its folders (setFolders) must be that user's.
    void runAs(uid_t user, gid_t group, const std::vector<gid_t> &groups);
    // No one reads what the program writes on stderr from here on: its
    // writes there fail with EPIPE (and raise SIGPIPE).
    void stopReadingStandardError();

    // Starts the program and waits until it handles SIGTERM: its handler
    // is in place first thing in main, long before its event loop runs (a
    // SIGTERM sent then waits for the whole start-up). A test that asks a
    // serving program to quit waits until it serves (single::startServing).
    ::testing::AssertionResult start(const QStringList &arguments = {});
    // Starts the program and waits until it has ended by itself.
    ::testing::AssertionResult runToExit(const QStringList &arguments = {}, int expectedCode = 0);
    // Starts the program held at the gate: it runs once the gate opens.
    // Waits for nothing.
    ::testing::AssertionResult launchBehind(StartGate &gate, const QStringList &arguments = {});
    // Waits until the program has ended by itself, and checks its code. The
    // timeout is for a hang alone.
    ::testing::AssertionResult waitForEnd(int expectedCode = 0);
    // Waits until the condition holds while the program runs.
    ::testing::AssertionResult waitFor(const std::function<bool()> &condition, const QString &what,
                                       int timeoutMs = 60000);
    // Checks that the program is still running after that long.
    ::testing::AssertionResult staysUp(int ms);
    // Asks the running program to quit the way the system does at shutdown
    // and checks that it ends normally with that code.
    ::testing::AssertionResult terminate(int expectedCode = 0);

    // Sends the signal to the running program (SIGSTOP, SIGCONT, ...).
    ::testing::AssertionResult sendSignal(int signalNumber);
    // Kills the program as a crash would (SIGKILL) and waits until it is
    // gone and reaped.
    ::testing::AssertionResult kill();

    // For the program with a hand (ProgramHand.cpp): writes the command as
    // a line on its standard input and waits for the line it answers on its
    // standard output. The answer is read also when the program ended after
    // giving it: a step may end the program (the last answer of a quit).
    ::testing::AssertionResult tell(const QByteArray &command, QByteArray *answer = nullptr);
    // The two halves of tell: the command written, then its answer read
    // (once the program has ended, if the test waits for that between them).
    ::testing::AssertionResult send(const QByteArray &command);
    ::testing::AssertionResult answerTo(const QByteArray &command, QByteArray *answer = nullptr);
    // For the program with a hand: asks its state until the state holds
    // that text; *seen (where given) is the last state it told.
    ::testing::AssertionResult waitForState(const QByteArray &text, QByteArray *seen);

    // From its launch until it has ended (held at a gate too).
    bool isRunning() const;
    qint64 processId() const;
    // All that the program has written on stderr so far.
    QByteArray standardError();

private:
    void spawn(const QStringList &arguments);
    ::testing::AssertionResult launch(const QStringList &arguments);
    ::testing::AssertionResult died(const QString &while_);
    ::testing::AssertionResult checkEnd(int expectedCode);
    void killIfRunning();

    QString m_executable;
    qint64 m_fileSizeLimit = -1;
    bool m_refuseBinding = false;
    QByteArray m_readOnlyFolder;
    bool m_refuseNetlink = false;
    QList<int> m_closedAtStart;
    QList<QPair<QByteArray, QByteArray>> m_rawVariables;
    QByteArray m_rawWorkFolder;
    bool m_asUser = false;
    uid_t m_user = 0;
    gid_t m_group = 0;
    std::vector<gid_t> m_groups;
    int m_gate = -1; // reading end of a StartGate while launching behind it
    QTemporaryDir m_ownFolders;
    QProcessEnvironment m_environment;
    QString m_workFolder;
    QProcess m_process;
    QByteArray m_stderr;
    QByteArray m_stdout;
};

// Holds back the programs launched behind it just before they run, and lets
// them all go at once when it opens: launches at one instant.
class StartGate
{
public:
    StartGate();
    // Opens, if it has not.
    ~StartGate();
    StartGate(const StartGate &) = delete;
    StartGate &operator=(const StartGate &) = delete;
    void open();

private:
    friend class ProgramProcess;
    // A pipe: the held programs read until its writer has closed it.
    int m_read = -1;
    int m_write = -1;
};

// Preferences that save documents on closing and sound "Basso" for alerts.
QByteArray savingPreferences();

// Private folders for the programs of one test, removed afterwards.
class ProgramFolders
{
public:
    ProgramFolders();
    QString root() const { return m_root.path(); }
    QString configFolder() const { return root() + QStringLiteral("/config"); }
    QString workFolder() const { return root() + QStringLiteral("/work"); }
    QString runtimeFolder() const { return root() + QStringLiteral("/runtime"); }
    // The cache folder of the programs of these folders, and the name that
    // makes one of them the program.
    QString cacheFolder() const { return root() + QStringLiteral("/.cache"); }
    QString programName() const;
    QString workPreferences() const { return workFolder() + QStringLiteral("/Tallivor prefs"); }
    QString configPreferences() const { return configFolder() + QStringLiteral("/Tallivor prefs"); }
    // Gives the program these folders.
    void apply(ProgramProcess &program) const;
    // Makes the folders that user's, for a program run as them.
    bool giveTo(uid_t user, gid_t group) const;

private:
    QTemporaryDir m_root;
};
