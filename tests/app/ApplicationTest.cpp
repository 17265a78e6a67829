/*
 * Runs the whole application object through its life: new and opened documents, runs handed over
 * by a second process, quitting, and the reading and writing of preferences. The tests act through
 * menu actions or the application's own entry points, settle the event loop, then read the open
 * windows, the shown alert and the files on disk. Global settings outlive an application object,
 * so tests that restart the program within one body replace that object and reload the preferences
 * through Event_Opening. Failures of the system are real ones, made with links, pipes, file-size
 * limits and, where process state must not leak, a forked child.
 */
#include "AppTestSupport.h"
#include "ProgramProcess.h"

#include "account-windows/Fenetre1.h"
#include "app/GuardedApplication.h"
#include "app/HubWindow.h"
#include "app/PreferencesNotWritten.h"
#include "app/Startup.h"
#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "launch/RunningProgram.h"
#include "launch/TerminationSignal.h"
#include "ledger/Account.h"
#include "preferences-windows/Preferences.h"
#include "settings/PreferencesFile.h"
#include "settings/SettingsStore.h"
#include "support/ForkedChild.h"
#include "support/StandardErrorCapture.h"
#include "support/WindowTestSupport.h"
#include "texts/TextTable.h"
#include "windows/MenuBar1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ApplicationTest : public ApplicationFixture
{
protected:
    // An account document in a folder of its own.
    QString document(const QString &folder, const QString &name)
    {
        QDir().mkpath(environment->root() + u'/' + folder);
        const QString path = environment->root() + u'/' + folder + u'/' + name;
        // The content is that of a default Account, which makes it a valid document without any
        // operations.
        EXPECT_TRUE(ScopedEnvironment::writeFile(path, DocumentWriter::wholeDocument(Account())));
        return path;
    }
    void open(const QString &path)
    {
        // The answer is queued first because the scripted chooser replies as soon as the dialog is
        // asked for.
        chooser.answers << path;
        application->FichierOuvrir();
        settle();
    }
};

} // namespace

TEST_F(ApplicationTest, NewAccountStartsWithItsDefaultValues)
{
    Fenetre1 *window = application->NewDoc();
    ASSERT_TRUE(window);
    settle();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled"));
    // The place of the window, and its content below the menu bar.
    EXPECT_EQ(window->accountGeometry(), QRect(10, area.y() + 23, 750, 300));
    // The window's own geometry is compared by its corner only, since its height also includes the
    // menu bar; the content size is checked separately.
    EXPECT_EQ(window->geometry().topLeft(), QPoint(10, area.y() + 23));
    EXPECT_EQ(window->centralWidget()->size(), QSize(750, 300));
    EXPECT_EQ(window->centralWidget()->minimumSize(), QSize(750, 300));
    EXPECT_EQ(window->FieldSoldeInit()->text(), QStringLiteral("123456.78"));
    EXPECT_EQ(window->FieldSoldeBanque()->text(), QStringLiteral("123456.78"));
    const Account *account = window->account();
    EXPECT_EQ(account->soldeInit(), QStringLiteral("123456.78"));
    EXPECT_EQ(account->joursaisie, QStringLiteral("5"));
    EXPECT_EQ(account->moissaisie, QStringLiteral("3"));
    EXPECT_EQ(account->anneesaisie, QStringLiteral("2026"));
    EXPECT_EQ(account->numerocheque, QStringLiteral("123456"));
    // Year times 100 plus the month before the current one: 5 March 2026 gives 2026 * 100 + 3 - 1
    // = 202602.
    EXPECT_EQ(account->gDateAuto, 202602);
    EXPECT_EQ(account->TriListOperation(), 1);
    EXPECT_FALSE(account->bmodif());
    EXPECT_TRUE(account->myFile.isEmpty());
    for (int position : {account->SaisieLeft, account->SaisieAutoMensLeft, account->SaisieAutoAnneeLeft})
        EXPECT_EQ(position, 650);
    for (int position : {account->SaisieTop, account->SaisieAutoMensTop, account->SaisieAutoAnneeTop})
        EXPECT_EQ(position, 50);
    // The account keeps what the document will save of its window.
    EXPECT_EQ(QRect(account->windowLeft, account->windowTop, account->windowWidth, account->windowHeight),
              QRect(10, area.y() + 23, 750, 300));
    // Both ends of the statistics period start at the clock's day, so the period covers that
    // single day.
    const QStringList period{routines::StatJourDebut, routines::StatMoisDebut, routines::statAnneeDebut,
                             routines::StatJourFin, routines::statMoisFin, routines::statAnneeFin};
    EXPECT_EQ(period, (QStringList{"5", "3", "2026", "5", "3", "2026"}));

    Fenetre1 *second = application->NewDoc();
    settle();
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Untitled"));
    // New windows are not cascaded: the second opens exactly over the first.
    EXPECT_EQ(second->geometry().topLeft(), window->geometry().topLeft());
    EXPECT_EQ(accountWindows().size(), 2);
}

TEST_F(ApplicationTest, ANewAccountInJanuaryHasWrittenUpToMonthZero)
{
    struct Case { QDate today; qint64 written; };
    // January does not roll back to December of the year before: 2027 * 100 + 1 - 1 = 202700.
    // December 2026 gives 202611.
    const Case cases[] = {{QDate(2027, 1, 31), 202700}, {QDate(2026, 12, 1), 202611}};
    for (const Case &c : cases) {
        clock.setToday(c.today);
        EXPECT_EQ(application->NewDoc()->account()->gDateAuto, c.written) << c.today.toString().toStdString();
    }
}

TEST_F(ApplicationTest, OpenReadsTheChosenDocumentIntoAWindowBoundToIt)
{
    const QString path = document(QStringLiteral("a"), QStringLiteral("Budget 2026.tvr"));
    chooser.answers << path;
    // The hub has to be active and the menus refreshed before the trigger, because a disabled
    // QAction ignores trigger().
    application->hubWindow()->activateWindow();
    MenuBar1::instance().updateMenus();
    MenuBar1::FileOuvrir()->trigger();
    settle();

    ASSERT_EQ(accountWindows().size(), 1);
    Fenetre1 *account = accountWindows().first();
    EXPECT_EQ(account->windowTitle(), QStringLiteral("Budget 2026.tvr"));
    EXPECT_EQ(account->account()->myFile, QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(chooser.titles, QStringList{QStringLiteral("Open...")});
    EXPECT_TRUE(chooser.filters.first().contains(QStringLiteral("*.tvr")));

    // Cancelling the dialog opens nothing.
    application->FichierOuvrir();
    // The single queued answer was used up by the first dialog, so this one ends as a cancelled
    // dialog.
    settle();
    EXPECT_EQ(accountWindows().size(), 1);
    EXPECT_TRUE(shownAlert().isEmpty());
}

TEST_F(ApplicationTest, ARunWithoutDocumentsBringsTheProgramsWindowsForward)
{
    // This test program is the running program; a real second run, started
    // without documents, hands it nothing and ends.
    ProgramFolders folders;
    // Both processes must agree on the name taken from these folders; otherwise the second would
    // find no running program and start up in full.
    RunningProgram instance(folders.programName());
    ASSERT_EQ(instance.claim({}), RunningProgram::Role::Serving);
    ServeLaterRuns(*application, instance);

    Fenetre1 *hidden = application->NewDoc();
    Fenetre1 *lastUsed = application->NewDoc();
    settle();
    // Activating the windows one after the other, and waiting for each, makes the second one the
    // last used. Without the wait the order could depend on the window system.
    for (QWidget *window : {static_cast<QWidget *>(hidden), static_cast<QWidget *>(lastUsed)}) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    hidden->showMinimized();
    // A foreign window takes the activation away, so that lastUsed being active later can only
    // come from the second run.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));

    ProgramProcess second;
    folders.apply(second);
    ASSERT_TRUE(second.runToExit());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == lastUsed; }));
    // Every account window comes back, not just the last used one, and no new document is created.
    EXPECT_FALSE(hidden->isMinimized());
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_EQ(accountWindows().size(), 2);
}

TEST_F(ApplicationTest, ARunThatComesWhileAQuitAsksIsTakenOnceTheQuitIsCancelled)
{
    ProgramFolders folders;
    RunningProgram instance(folders.programName());
    ASSERT_EQ(instance.claim({}), RunningProgram::Role::Serving);
    ServeLaterRuns(*application, instance);
    const QString handed = document(QStringLiteral("b"), QStringLiteral("Handed.tvr"));
    Fenetre1 *changed = application->NewDoc();
    changed->account()->setBmodif(true);
    settle();

    ProgramProcess second;
    folders.apply(second);
    bool stillWaiting = false;
    // Starts at a value no count can have, so a callback that never got this far cannot pass for
    // zero windows.
    int windowsWhileAsking = -1;
    bool asked = false;
    // Quit blocks in the modal question, so this callback is queued beforehand and runs from the
    // question's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget *question = QApplication::activeModalWidget();
        asked = question && question->objectName() == QLatin1String("SaveChanges");
        // Returning early keeps the callback from using a missing dialog; the assertion after Quit
        // then fails the test.
        if (!asked)
            return;
        // The program is quitting: the run is taken in but left waiting.
        EXPECT_TRUE(second.start({handed}));
        // The second process must still be running after 1.5 seconds, which shows that it waits
        // for an answer and was not dismissed.
        stillWaiting = second.staysUp(1500);
        windowsWhileAsking = accountWindows().size();
        // Cancel is clicked only after both observations are stored, since it ends the question
        // and lets the waiting run proceed.
        QTest::mouseClick(question->findChild<QAbstractButton *>(QStringLiteral("Cancel")), Qt::LeftButton);
    });
    QSignalSpy confirmed(application.get(), &Capplication::quitConfirmed);
    application->Quit();
    ASSERT_TRUE(asked);
    EXPECT_TRUE(stillWaiting);
    EXPECT_EQ(windowsWhileAsking, 1);
    // A cancelled quit emits no confirmation, so the program keeps serving.
    EXPECT_EQ(confirmed.size(), 0);

    // Cancelled: the program answers and opens what it was handed.
    EXPECT_TRUE(second.waitForEnd(0));
    EXPECT_TRUE(QTest::qWaitFor([] { return accountWindows().size() == 2; }));
    QStringList titles;
    for (Fenetre1 *open : accountWindows())
        titles << open->windowTitle();
    EXPECT_TRUE(titles.contains(QStringLiteral("Handed.tvr"))) << titles.join(u',').toStdString();
}

// One file under two names (a link to it) is still one document: opening
// it again is refused or brings its window to the front, and no other
// account may be saved into it.
TEST_F(ApplicationTest, OneFileUnderTwoNamesIsOneOpenDocument)
{
    const QString path = document(QStringLiteral("a"), QStringLiteral("Accounts.tvr"));
    const QString link = environment->root() + QStringLiteral("/Shortcut to accounts.tvr");
    ASSERT_TRUE(QFile::link(path, link));
    open(path);
    ASSERT_EQ(accountWindows().size(), 1);
    Fenetre1 *first = accountWindows().first();
    // Kept for comparison after the refused Save As, which must leave these bytes alone.
    const QByteArray saved = ScopedEnvironment::readFile(path);

    // Opening by the dialog is refused with an alert, whereas the same path arriving through
    // Event_DocumentOpened below silently brings the window forward.
    open(link);
    EXPECT_EQ(shownAlert(), QStringLiteral("File already open"));
    EXPECT_EQ(accountWindows().size(), 1);
    dismissAlert();

    // This second window takes the front, so that the first one being in front afterwards proves
    // it was raised.
    Fenetre1 *other = application->NewDoc();
    settle();
    application->Event_DocumentOpened(link);
    settle();
    EXPECT_TRUE(shownAlert().isEmpty());
    EXPECT_EQ(accountWindows().size(), 2);
    EXPECT_EQ(DocumentWindow::frontWindow(), first);

    other->account()->setBmodif(true);
    chooser.answers << link;
    other->SaveAs_Action();
    settle();
    EXPECT_EQ(shownAlert(), QStringLiteral("File already open\n") + Erreurs::SaveAsOpenElsewhere() + u'\n' + link);
    // The refused account stays unbound to a file. The link must also survive: a save that
    // replaced its target path by renaming would have turned it into a plain file.
    EXPECT_TRUE(other->account()->myFile.isEmpty());
    EXPECT_EQ(ScopedEnvironment::readFile(path), saved);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(ApplicationTest, NamesOfOtherWindowsDoNotBlockADocument)
{
    application->EditPreferences();
    application->NewDoc();
    settle();
    ASSERT_TRUE(Preferences::existing());
    ASSERT_EQ(Preferences::existing()->windowTitle(), QStringLiteral("Preferences"));

    // The two file names equal titles already on screen, so a check by title instead of by file
    // would refuse them.
    open(document(QStringLiteral("a"), QStringLiteral("Preferences")));
    open(document(QStringLiteral("a"), QStringLiteral("Untitled")));
    EXPECT_TRUE(shownAlert().isEmpty());
    QStringList titles;
    for (Fenetre1 *account : accountWindows()) {
        // The new account is also titled "Untitled" but has no file; leaving it out keeps the list
        // to the documents that were opened.
        if (!account->account()->myFile.isEmpty())
            titles << account->windowTitle();
    }
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Preferences", "Untitled"}));
}

TEST_F(ApplicationTest, AFileThatCannotBeReadLeavesNoWindowBehind)
{
    const QString folder = environment->root() + QStringLiteral("/folder.tvr");
    QDir().mkpath(folder);
    const QString missing = environment->root() + QStringLiteral("/gone.tvr");
    // Nor a pipe, which would wait for a writer, nor a file larger than any
    // document.
    const QString pipe = environment->root() + QStringLiteral("/pipe.tvr");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString large = environment->root() + QStringLiteral("/large.tvr");
    QFile sparse(large);
    // Resizing sets the length to 513 MB without writing any data, so the test stays quick.
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(513) * 1024 * 1024));
    sparse.close();
    // Each path is paired with the errno value whose text the alert must carry, for example EISDIR
    // for the folder.
    const struct
    {
        QString path;
        int error;
    } cases[] = {{folder, EISDIR}, {missing, ENOENT}, {pipe, EINVAL}, {large, EFBIG}};
    // Both routes, the Open dialog and a path handed over by the system, must give the same alert
    // and leave no window.
    for (const auto &[path, error] : cases) {
        // The alert says why, and names the file, as no window does.
        const QString alert = AccountDocument::unreadableText(error) + u'\n' + path;
        open(path);
        EXPECT_EQ(shownAlert(), alert);
        dismissAlert();
        application->Event_DocumentOpened(path);
        settle();
        EXPECT_EQ(shownAlert(), alert);
        dismissAlert();
        EXPECT_TRUE(accountWindows().isEmpty());
    }
    // Nothing handed over: nothing happens.
    application->Event_DocumentOpened(QString());
    settle();
    EXPECT_TRUE(accountWindows().isEmpty());
    EXPECT_TRUE(shownAlert().isEmpty());
}

TEST_F(ApplicationTest, TheMenuWindowShowsOnlyWhileNoDocumentWindowIsOpen)
{
    HubWindow *hub = application->hubWindow();
    ASSERT_TRUE(hub);
    EXPECT_TRUE(hub->isVisible());
    EXPECT_EQ(hub->windowTitle(), QStringLiteral("Tallivor"));
    EXPECT_TRUE(hub->menuBar());

    Fenetre1 *account = application->NewDoc();
    settle();
    EXPECT_FALSE(hub->isVisible());
    // The preferences window counts as well: the hub stays hidden after the account closes and
    // returns only when this one has closed too.
    application->EditPreferences();
    account->close();
    settle();
    EXPECT_FALSE(hub->isVisible());
    Preferences::existing()->close();
    settle();
    EXPECT_TRUE(hub->isVisible());
}

TEST_F(ApplicationTest, QuitClosesEveryDocumentThenWritesThePreferences)
{
    // Loads the preferences as a real start does, before the quit writes them back.
    application->Event_Opening();
    application->NewDoc();
    application->EditPreferences();
    settle();
    QSignalSpy confirmed(application.get(), &Capplication::quitConfirmed);

    MenuBar1::instance().updateMenus();
    MenuBar1::FileQuit()->trigger();
    settle();
    EXPECT_EQ(confirmed.size(), 1);
    EXPECT_TRUE(accountWindows().isEmpty());
    EXPECT_FALSE(Preferences::existing());
    // The written file is recognised by its number of line ends, which also shows that it was
    // written to its end.
    EXPECT_EQ(ScopedEnvironment::readFile(environment->configFile()).count('\n'), 70);
}

TEST_F(ApplicationTest, ClosingTheMenuWindowQuits)
{
    application->Event_Opening();
    settle();
    QSignalSpy confirmed(application.get(), &Capplication::quitConfirmed);
    // close() returns false because the hub does not accept the close itself; it starts a quit
    // instead, which the spy sees once.
    EXPECT_FALSE(application->hubWindow()->close());
    EXPECT_EQ(confirmed.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(environment->configFile()));
}

TEST_F(ApplicationTest, AWindowThatRefusesToCloseStopsTheQuit)
{
    application->Event_Opening();
    // Not deleted here: the window deletes itself once it accepts a close.
    auto *stubborn = new TestWindow;
    stubborn->refuseClosing = true;
    stubborn->show();
    settle();
    QSignalSpy confirmed(application.get(), &Capplication::quitConfirmed);

    application->Quit();
    settle();
    EXPECT_EQ(confirmed.size(), 0);
    EXPECT_TRUE(stubborn->isVisible());
    // The preferences are written after the windows have closed, so a quit that stops at a window
    // leaves no file.
    EXPECT_FALSE(QFileInfo::exists(environment->configFile()));

    // Once it agrees, quitting goes through.
    stubborn->refuseClosing = false;
    application->Quit();
    settle();
    EXPECT_EQ(confirmed.size(), 1);
}

// A preferences file that exists but is not read leaves the run on the
// defaults, and is never written over: the user is told at once, in an
// alert naming the file and on standard error with the cause, and the quit
// goes on as usual. One in the working folder that cannot even be looked
// at is such a file, not a missing one: no other is written in its stead.
TEST_F(ApplicationTest, PreferencesThatCouldNotBeReadAreReportedAndNotOverwritten)
{
    const QString config = environment->configFile();
    const QString work = environment->workFile();
    // One category of 9 MB: its file would be written past the bound.
    const QByteArray large = "500\n1\n" + QByteArray(9 * 1024 * 1024, 'x') + '\n';
    struct Case
    {
        const char *what;
        QString path;
        // Creates the obstacle just before its own run, since two of the cases use the same path
        // and could not exist together.
        std::function<bool()> make;
        const char *why;
    };
    const Case cases[] = {
        {"a folder", config, [&] { return QDir().mkpath(config); }, "not a plain file"},
        {"written past 8 MB", config, [&] { return ScopedEnvironment::writeFile(config, large); },
         "over 8 MB as Tallivor would write it"},
        {"a loop of links in the working folder", work, [&] { return QFile::link(work, work); },
         "Too many levels of symbolic links"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        const QDir configFolder(environment->configFolder());
        // Taken after the obstacle is in place, so that the last case can show that nothing was
        // added to the configuration folder.
        const QStringList configBefore = configFolder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        StandardErrorCapture errors(environment->root() + QStringLiteral("/stderr"));
        // The application is rebuilt with the capture already running, so start-up messages are
        // caught too.
        application.reset(EarlyStartup());
        application->Event_Opening();
        const QString said = QString::fromUtf8(errors.text());
        // 11 is the number of built-in categories, which shows that none of the unreadable file's
        // content was used.
        EXPECT_EQ(routines::NbCategories, 11);
        EXPECT_EQ(shownAlert(), Erreurs::PreferencesNotRead() + u'\n' + c.path);
        EXPECT_TRUE(said.contains(QStringLiteral("Tallivor: The preferences file %1 cannot be read (%2); it is left "
                                                 "as it is, Tallivor uses its default settings, and this run's "
                                                 "settings will not be written.\n")
                                      .arg(c.path, QString::fromUtf8(c.why))))
            << said.toStdString();
        EXPECT_TRUE(sounds.lines.isEmpty()); // the built-in alert sound is none
        QSignalSpy confirmed(application.get(), &Capplication::quitConfirmed);
        application->Quit();
        EXPECT_EQ(confirmed.size(), 1);
        // True although nothing was written: deliberately leaving the file alone does not count as
        // a failed save, so no question is asked.
        EXPECT_TRUE(application->preferencesSaved());
        dismissAlert();
        // The 9 MB file from the case before is still in the configuration folder here. The alert
        // nevertheless names the working-folder path, so that one is looked at first.
        if (c.path == work) {
            EXPECT_EQ(configFolder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), configBefore);
            EXPECT_EQ(QFileInfo(work).symLinkTarget(), work);
            ASSERT_TRUE(QFile::remove(work));
        } else if (QFileInfo(config).isDir()) {
            // An empty folder shows that no file was written inside it; removing it frees the path
            // for the next case.
            EXPECT_TRUE(QDir(config).isEmpty());
            ASSERT_TRUE(QDir().rmdir(config));
        } else {
            // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both 9 MB texts on a
            // failure.
            EXPECT_TRUE(ScopedEnvironment::readFile(config) == large);
        }
    }
}

namespace {

// Writes of this process to a file past that many bytes fail, as on a full
// disk (SIGXFSZ ignored), until room is made.
class FullDisk
{
public:
    // Lowers the soft limit only, which leaves the hard limit as it was and lets the process raise
    // the soft one again. With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of
    // ending the process.
    explicit FullDisk(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_full = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FullDisk() { makeRoom(); }
    // A copy would restore the limit when it was destroyed, while the original still counted as
    // full.
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool full() const { return m_full; }
    // Can be called more than once: after the first call m_full is false, so the destructor has
    // nothing left to undo. The limit is raised before the signal handler returns, so the signal
    // is never live under the low limit.
    void makeRoom()
    {
        if (!m_full)
            return;
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
        m_full = false;
    }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
    bool m_full = false;
};

// Watches for the question about preferences not written, and at each
// showing keeps what it says and takes the next step (which answers it).
// A showing past the last step is unexpected: it is answered Quit Without
// Saving Settings, so that the test ends.
class QuestionWatch : public QObject
{
public:
    explicit QuestionWatch(QList<std::function<void(PreferencesNotWritten *)>> steps) : m_steps(std::move(steps))
    {
        // Polling works while Quit blocks, because the question's own event loop also delivers
        // timer events.
        connect(&m_timer, &QTimer::timeout, this, &QuestionWatch::look);
        m_timer.start(5);
    }
    QStringList said;
    int unexpected = 0;

private:
    void look()
    {
        PreferencesNotWritten *question = PreferencesNotWritten::existing();
        // A step can run an event loop of its own, in which the timer fires again; m_answering
        // keeps the same showing from being recorded or answered twice.
        if (!question || !question->isVisible() || m_answering)
            return;
        m_answering = true;
        // Zero-width spaces are removed from the label so that the text can be compared with the
        // plain path.
        said << question->findChild<QLabel *>(QStringLiteral("StaticText1"))->text().remove(QChar(0x200B));
        if (m_steps.isEmpty()) {
            ++unexpected;
            QTest::mouseClick(question->findChild<QAbstractButton *>(QStringLiteral("QuitWithoutSaving")),
                              Qt::LeftButton);
        } else {
            // The step leaves the list before it runs, so a new showing that it causes meets the
            // following step.
            m_steps.takeFirst()(question);
        }
        m_answering = false;
    }

    QList<std::function<void(PreferencesNotWritten *)>> m_steps;
    QTimer m_timer;
    bool m_answering = false;
};

// ASSERT_TRUE leaves only this function, so a missing, hidden or disabled button is reported
// without a click on a null pointer.
void click(PreferencesNotWritten *question, const char *button)
{
    auto *found = question->findChild<QAbstractButton *>(QString::fromLatin1(button));
    ASSERT_TRUE(found && found->isVisible() && found->isEnabled()) << button;
    QTest::mouseClick(found, Qt::LeftButton);
}

} // namespace

// Preferences that cannot be written at quitting (a full disk) leave the
// previous file whole. The user is asked, the file and why named: Try Again
// writes again (and asks again when it fails again), Quit Without Saving
// Settings quits without them. A quit asked by the system asks nothing, and
// ends a question already up.
TEST_F(ApplicationTest, PreferencesThatCannotBeWrittenAtQuittingAreAskedAboutUnlessTheSystemQuits)
{
    const QByteArray before = ScopedEnvironment::readFile(QStringLiteral(TALLIVOR_PREFERENCES_DATA "/first-run/expected"));
    // The old file must be larger than the 256 bytes allowed below, so that an overwrite in place
    // would visibly cut it short.
    ASSERT_GT(before.size(), 1024);
    const QString path = environment->configFile();
    // Declared ahead of the cases because one of their steps captures it by reference; it is
    // filled anew in each pass.
    std::unique_ptr<FullDisk> disk;
    struct Case
    {
        const char *what;
        bool fromSignal;
        QList<std::function<void(PreferencesNotWritten *)>> steps;
        bool saved;
    };
    // The number of steps is also the number of times the question must appear. Trying again while
    // full brings it up a second time, and a signal brings it up not at all.
    const Case cases[] = {
        {"Quit Without Saving Settings", false, {[](auto *q) { click(q, "QuitWithoutSaving"); }}, false},
        {"Try Again while full, then with room", false,
         {[](auto *q) { click(q, "TryAgain"); },
          [&](auto *q) {
              disk->makeRoom();
              click(q, "TryAgain");
          }},
         true},
        {"a signal", true, {}, false},
        {"a signal while asking", false, {[&](auto *) { application->QuitFromSignal(); }}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ScopedEnvironment::writeFile(path, before));
        application.reset(EarlyStartup());
        application->Event_Opening();
        application->NewDoc();
        settle();
        // The limit starts only after start-up and the new account, so nothing but the quit runs
        // under it.
        disk = std::make_unique<FullDisk>(256);
        ASSERT_TRUE(disk->full());
        QuestionWatch watch(c.steps);
        QSignalSpy confirmed(application.get(), &Capplication::quitConfirmed);
        if (c.fromSignal)
            application->QuitFromSignal();
        else
            application->Quit();
        // Lifted before the checks, so that test output written to a file is not cut off by the
        // limit.
        disk.reset();
        EXPECT_EQ(confirmed.size(), 1);
        EXPECT_TRUE(accountWindows().isEmpty());
        EXPECT_EQ(watch.unexpected, 0);
        // Too few showings are caught here and too many by the counter above.
        EXPECT_EQ(watch.said.size(), c.steps.size());
        // The message, the file, and why in words of the user's.
        for (const QString &said : watch.said) {
            EXPECT_EQ(said, Erreurs::PreferencesNotWritten() + u'\n' + path + u'\n' + Erreurs::WriteSizeLimit());
        }
        EXPECT_EQ(application->preferencesSaved(), c.saved);
        // Only the case that made room has a new file, equal to what the settings now produce; the
        // others keep the old bytes.
        if (c.saved)
            EXPECT_EQ(ScopedEnvironment::readFile(path), PreferencesFile::write());
        else
            EXPECT_TRUE(ScopedEnvironment::readFile(path) == before);
        // A failed write leaves no temporary file beside the preferences.
        EXPECT_EQ(QDir(environment->configFolder()).entryList(QDir::Files).join(u' '), QStringLiteral("Tallivor prefs"));
    }
    // The question from the last case can still be reached here, and its button texts are checked
    // once for all cases.
    PreferencesNotWritten *question = PreferencesNotWritten::existing();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->findChild<QAbstractButton *>(QStringLiteral("TryAgain"))->text(), QStringLiteral("Try Again"));
    EXPECT_EQ(question->findChild<QAbstractButton *>(QStringLiteral("QuitWithoutSaving"))->text(),
              QStringLiteral("Quit Without Saving Settings"));
}

// A count out of range shifts every later line: the run starts without the
// user's lists. Before it writes over such a file, the program keeps it
// beside as "Tallivor prefs~"; a file that read cleanly is simply rewritten.
TEST_F(ApplicationTest, PreferencesThatDidNotReadCleanlyAreKeptBeforeTheyAreWrittenOver)
{
    const QByteArray good = ScopedEnvironment::readFile(QStringLiteral(TALLIVOR_PREFERENCES_DATA "/first-run/expected"));
    QByteArray damaged = good;
    // Only the count changes, from 11 to -1; the category lines stay and are then read as
    // something else.
    damaged.replace("11\t // Number of Categories", "-1\t // Number of Categories");
    const QString kept = environment->configFolder() + QStringLiteral("/Tallivor prefs~");
    // The clean file comes first and must leave no copy beside it; the damaged one must be found
    // there byte for byte.
    for (const QByteArray &before : {good, damaged}) {
        QFile::remove(kept);
        ASSERT_TRUE(ScopedEnvironment::writeFile(environment->configFile(), before));
        application->Event_Opening();
        QSignalSpy confirmed(application.get(), &Capplication::quitConfirmed);
        application->Quit();
        ASSERT_EQ(confirmed.size(), 1);
        EXPECT_EQ(ScopedEnvironment::readFile(environment->configFile()), PreferencesFile::write());
        if (before == good) {
            EXPECT_FALSE(QFileInfo::exists(kept));
        } else {
            EXPECT_EQ(ScopedEnvironment::readFile(kept), damaged);
            // The negative count is taken as no categories, not as the built-in eleven.
            EXPECT_EQ(routines::NbCategories, 0);
        }
        // The application has quit, so the next pass needs a new one.
        application.reset(EarlyStartup());
    }
}

TEST_F(ApplicationTest, OpeningPlaysTheStartUpMusicFromItsStoredPath)
{
    struct Case { const char *slot; QStringList played; };
    // The stored path holds a backslash before the space, which is dropped for playing. Three
    // dashes and an empty entry both mean no music.
    const Case cases[] = {
        {"/music/My\\ Song.mp3", {QStringLiteral("music /music/My Song.mp3")}},
        {"---", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        sounds.lines.clear();
        routines::resetSettingsToLoadValues();
        routines::applyBuiltInDefaults();
        routines::gSonorisation[routines::SoundStartupMusic] = QString::fromUtf8(c.slot);
        ASSERT_TRUE(PreferencesFile::save());
        // The settings are wiped after saving, so the path that is played can only have come from
        // the file.
        routines::resetSettingsToLoadValues();
        application->Event_Opening();
        EXPECT_EQ(sounds.lines, c.played) << c.slot;
    }
}

TEST_F(ApplicationTest, AnExceptionEscapingAHandlerIsReportedAndTheProgramGoesOn)
{
    // The guard catches the exception and reports false to its caller; without an exception it
    // passes the handler's own result on, as checked below.
    EXPECT_FALSE(ExceptionGuard::deliver([]() -> bool { throw std::runtime_error("unexpected"); }));
    EXPECT_EQ(shownAlert(), Erreurs::Erreur17());
    dismissAlert();
    EXPECT_TRUE(ExceptionGuard::deliver([] { return true; }));
    EXPECT_TRUE(shownAlert().isEmpty());
}

// A file-size limit smaller than the document (as `ulimit -f` sets, the
// signal at its default) refuses the save as a full disk does: the alert
// says why, the account keeps its changes, and the program lives on, so
// that once the limit is lifted the next save writes them. The program's
// signals are set up as at its start, in a child that carries the limit.
TEST_F(ApplicationTest, ASaveBeyondTheFileSizeLimitIsRefusedAndKeepsTheChanges)
{
    const QString path = document(QStringLiteral("limited"), QStringLiteral("Home.tvr"));
    const QByteArray before = ScopedEnvironment::readFile(path);
    QByteArray after;
    // The limit and the signal set-up belong to the whole process, so they are changed in a child
    // and cannot affect later tests.
    ForkedChild child([&] {
        stopPaintingInForkedChild();
        // At its default the signal would kill the child at the first write past the limit; the
        // installation that follows has to prevent that.
        std::signal(SIGXFSZ, SIG_DFL);
        if (!TerminationSignal::install())
            return 2;
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Copied before the limit is lowered, so that the original can be put back for the second
        // save.
        const rlimit unlimited = limit;
        limit.rlim_cur = 64;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
        auto *window = new Fenetre1;
        window->setWindowTitle(QStringLiteral("Home.tvr"));
        // The distinct return values 2, 3 and 4 tell which preparation failed, as the parent
        // expects 0.
        if (window->Lecture(path) != Fenetre1::LectureStatus::Read)
            return 4;
        window->account()->joursaisie = QStringLiteral("27");
        window->account()->setBmodif(true);
        window->Enregistre(false);
        settle();
        // The alert is compared before it is dismissed, with its three parts in order: the
        // message, the cause and the absolute path.
        const bool told = shownAlert()
            == Erreurs::erreur11() + u'\n' + Erreurs::WriteSizeLimit() + u'\n' + QFileInfo(path).absoluteFilePath();
        dismissAlert();
        // Kept means both that the account is still marked as changed and that the file has its
        // old bytes.
        const bool kept = window->account()->bmodif() && ScopedEnvironment::readFile(path) == before;
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        // The same call as before, now without the limit: success clears the changed mark.
        window->Enregistre(false);
        const bool saved = !window->account()->bmodif();
        // Expectations that fail in the child would not fail the parent's test, so the results
        // travel back as text.
        ForkedChild::report(QByteArrayLiteral("told ") + (told ? "yes" : "no") + " kept " + (kept ? "yes" : "no")
                            + " saved " + (saved ? "yes" : "no"));
        return 0;
    });
    ASSERT_TRUE(child.finish(60000));
    EXPECT_TRUE(child.exitedWith(0)) << (child.killed() ? "killed" : "ended");
    EXPECT_EQ(child.report().toStdString(), "told yes kept yes saved yes");
    // Read by the parent after the child has ended, so this is what really reached the disk.
    after = ScopedEnvironment::readFile(path);
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.contains("27"));
}
