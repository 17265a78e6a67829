// What reaches the application while a long printout runs: a quit (File >
// Quit, or SIGTERM) cancels the printout and quits once it has unwound;
// documents handed over by another run open once it has ended.
#include "AppTestSupport.h"
#include "ProgramProcess.h"

#include "account-windows/Fenetre1.h"
#include "ledger/LedgerFixtures.h"
#include "app/Startup.h"
#include "document/DocumentWriter.h"
#include "exchange/PdfText.h"
#include "exchange/PrintActivity.h"
#include "exchange/ProgressWatch.h"
#include "exchange/ScriptedPrintService.h"
#include "launch/ProgramName.h"
#include "launch/RunningProgram.h"
#include "launch/TerminationSignal.h"
#include "ledger/Account.h"
#include "windows/MenuBar1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>

#include <unistd.h>

namespace {

// Some forty pages of operations.
QByteArray largeDocument()
{
    // The rows run from 0.50 to 2999.50, ten to a day. Row 0 already moves the date on, so they
    // start at 02/01/2020, and 3000 rows take 300 days, to 27/10/2020.
    Account account;
    std::vector<LedgerCells> rows;
    QDate day(2020, 1, 1);
    for (int row = 0; row < 3000; ++row) {
        if (row % 10 == 0)
            day = day.addDays(1);
        rows.push_back(fixtures::row(day.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("%1.50").arg(row),
                                     QString(), QStringLiteral(" "), QStringLiteral("Operation %1").arg(row)));
    }
    fixtures::load(account, rows, 1, QStringLiteral("10.00"));
    account.CalcSolde();
    return DocumentWriter::wholeDocument(account);
}

// Each test starts with one large account open and the scripted print service in place, its PDF
// going to the test's own folder. Tests act in the middle of a printout through
// `progress.whenShown`, which runs while FilePrint_Action is still on the stack.
class PrintoutAndQuitTest : public ApplicationFixture
{
protected:
    void SetUp() override
    {
        // The base comes first: the output path and the document's path are both built on the
        // environment's root.
        ApplicationFixture::SetUp();
        printing.outputPath = environment->root() + QStringLiteral("/ledger.pdf");
        PrintService::set(&printing);
        openLargeAccount();
    }
    void TearDown() override
    {
        // The service is a member of this fixture, so the program must let go of its address
        // before the fixture is destroyed.
        PrintService::set(nullptr);
        ApplicationFixture::TearDown();
    }

    // Also called by tests that replace the application between cases. An ASSERT that fails here
    // leaves only this function, so those callers look at HasFatalFailure() before they go on.
    // Exactly one account window must be open afterwards.
    void openLargeAccount()
    {
        application->Event_Opening();
        const QString path = environment->root() + QStringLiteral("/Large.tvr");
        ASSERT_TRUE(ScopedEnvironment::writeFile(path, largeDocument()));
        application->Event_DocumentOpened(path);
        settle();
        ASSERT_EQ(accountWindows().size(), 1);
        window = accountWindows().first();
    }

    ScriptedPrintService printing;
    ProgressWatch progress;
    // A QPointer, since quitting may delete the window: it then reads as null, and `window &&
    // window->isVisible()` gives false.
    QPointer<Fenetre1> window;
};

} // namespace

// Each case asks for the quit from inside the progress dialog's hook, then checks three moments:
// the account still shown during the printout, nothing confirmed when FilePrint_Action returns,
// and one confirmation after the event loop has run.
TEST_F(PrintoutAndQuitTest, AQuitDuringAPrintoutCancelsItThenQuits)
{
    // Must come before the SIGTERM case: without a handler, raise() would end the test program
    // itself.
    ASSERT_TRUE(TerminationSignal::install());
    TerminationWatcher termination;

    struct Case
    {
        const char *name;
        std::function<void()> quit;
    };
    const Case cases[] = {
        {"File > Quit", [] { MenuBar1::FileQuit()->trigger(); }},
        {"SIGTERM", [] { ::raise(SIGTERM); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // As the program's start-up connects them.
        QObject::connect(&termination, &TerminationWatcher::terminationRequested, application.get(),
                         &Capplication::QuitFromSignal);
        QSignalSpy confirmed(application.get(), &Capplication::quitConfirmed);
        bool printReturned = false;
        // Starts true, so that the EXPECT_FALSE below also fails if quitConfirmed is never
        // emitted. windowDuringPrintout starts false for the same reason.
        bool windowDuringQuit = true;
        QObject::connect(application.get(), &Capplication::quitConfirmed, [&] {
            EXPECT_TRUE(printReturned);
            EXPECT_FALSE(PrintActivity::instance().running());
            windowDuringQuit = window && window->isVisible();
        });
        bool windowDuringPrintout = false;
        progress.whenShown = [&](QProgressDialog &) {
            c.quit();
            // The signal comes in through the event loop, which the printout
            // runs between its pages.
            EXPECT_TRUE(QTest::qWaitFor([] { return PrintActivity::instance().cancelRequested(); }));
            windowDuringPrintout = window && window->isVisible();
        };
        MenuBar1::instance().updateMenus();
        // Returns only once the printout has ended, so printReturned is still false for as long as
        // the hook or the printout's own event loop runs.
        window->FilePrint_Action();
        printReturned = true;
        EXPECT_EQ(progress.shown.size(), 1);
        EXPECT_TRUE(windowDuringPrintout);
        // Not yet: the quit waits for the printout to be off the stack.
        EXPECT_EQ(confirmed.size(), 0);
        settle();
        EXPECT_EQ(confirmed.size(), 1);
        EXPECT_FALSE(windowDuringQuit);
        EXPECT_TRUE(accountWindows().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(printing.outputPath));
        EXPECT_TRUE(QFileInfo::exists(environment->configFile()));
        EXPECT_EQ(shownAlert(), QString());

        // The next case starts a new run.
        progress.whenShown = nullptr;
        progress.shown.clear();
        // Removed so that the next case finds this file only if its own quit wrote it.
        QFile::remove(environment->configFile());
        // The connections and the spy belong to the application they were made on, which is why
        // the loop makes them again for each case.
        application.reset(EarlyStartup());
        openLargeAccount();
        ASSERT_FALSE(HasFatalFailure());
    }
}

TEST_F(PrintoutAndQuitTest, DocumentsHandedOverDuringAPrintoutOpenAfterIt)
{
    const QString handed = environment->root() + QStringLiteral("/Handed.tvr");
    ASSERT_TRUE(ScopedEnvironment::writeFile(handed, DocumentWriter::wholeDocument(Account())));
    // -1 tells a hook that never ran from one that saw no window.
    int openDuringPrintout = -1;
    progress.whenShown = [&](QProgressDialog &) {
        application->Event_DocumentsHandedOver({handed});
        // Gives the handed document its chance to open too early: the count must stay at 1, the
        // large account alone.
        QCoreApplication::processEvents();
        openDuringPrintout = accountWindows().size();
    };
    window->FilePrint_Action();
    EXPECT_EQ(openDuringPrintout, 1);
    // Printed whole, then opened.
    EXPECT_GT(PdfText::pageCount(printing.outputPath), 20);
    settle();
    QStringList titles;
    for (Fenetre1 *open : accountWindows())
        titles << open->windowTitle();
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Handed.tvr"), QStringLiteral("Large.tvr")}));
}

TEST_F(PrintoutAndQuitTest, ALaunchThatComesWhileAQuitWaitsForThePrintoutWaitsAsForAnyQuit)
{
    struct Case {
        const char *name;
        bool cancelled;
    };
    for (const Case c : {Case{"the quit goes on", false}, Case{"the quit is cancelled", true}}) {
        SCOPED_TRACE(c.name);
        // This test program is the running program; a real launch comes
        // once the quit was asked, while the printout unwinds.
        ProgramFolders folders;
        // Held by pointer so that the test can give the program's name up midway, while the
        // launched process is still waiting for it.
        auto running = std::make_unique<RunningProgram>(folders.programName());
        ASSERT_EQ(running->claim({}), RunningProgram::Role::Serving);
        ServeLaterRuns(*application, *running);
        const QString handed = environment->root() + QStringLiteral("/Handed.tvr");
        ASSERT_TRUE(ScopedEnvironment::writeFile(handed, DocumentWriter::wholeDocument(Account())));
        // Modified, the account makes the quit ask; Cancel keeps it.
        window->account()->setBmodif(c.cancelled);
        // The test is blocked inside a nested event loop when the question comes up, so a timer
        // looks for it every 20 ms. It stops before clicking, so that Cancel is pressed once.
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            QWidget *question = QApplication::activeModalWidget();
            if (question && question->objectName() == QLatin1String("SaveChanges")) {
                cancel.stop();
                QTest::mouseClick(question->findChild<QAbstractButton *>(QStringLiteral("Cancel")), Qt::LeftButton);
            }
        });
        cancel.start(20);

        ProgramProcess launch;
        folders.apply(launch);
        bool waitedDuringPrintout = false;
        progress.whenShown = [&](QProgressDialog &) {
            // The quit is asked before the launch starts, so the launch always meets a program
            // that is already quitting.
            application->Quit();
            EXPECT_TRUE(launch.start({handed}));
            waitedDuringPrintout = launch.staysUp(1500);
        };
        QSignalSpy confirmed(application.get(), &Capplication::quitConfirmed);
        window->FilePrint_Action();
        settle();
        EXPECT_TRUE(waitedDuringPrintout);

        if (c.cancelled) {
            EXPECT_EQ(confirmed.size(), 0);
            // Taken once the quit was cancelled, and opened.
            EXPECT_TRUE(launch.waitForEnd(0));
            EXPECT_TRUE(QTest::qWaitFor([] { return accountWindows().size() == 2; }, 60000));
        } else {
            // Neither answered nor opened here: it waits for the program
            // that follows, and becomes it once this one has ended.
            EXPECT_EQ(confirmed.size(), 1);
            EXPECT_TRUE(accountWindows().isEmpty());
            EXPECT_TRUE(launch.staysUp(0));
            // Gives the name up as the end of the program would; the waiting launch can now take
            // it.
            running.reset();
            EXPECT_TRUE(launch.waitFor(
                [&] {
                    // Whoever answers at the name is known by its process id, which must be the
                    // launch's. Each try closes its socket, or repeated polling would pile up
                    // descriptors.
                    const int socket = ProgramName::connectTo(folders.programName(), 1000);
                    const std::optional<ProgramName::Peer> peer = ProgramName::peerOf(socket);
                    if (socket >= 0)
                        ::close(socket);
                    return peer && peer->pid == launch.processId();
                },
                QStringLiteral("waiting for it to become the program")));
            EXPECT_TRUE(launch.terminate());
        }

        // The next case starts a new run.
        cancel.stop();
        progress.whenShown = nullptr;
        progress.shown.clear();
        running.reset();
        // After a cancelled quit both accounts are still open, and openLargeAccount() accepts only
        // one window.
        deleteProgramWindows();
        application.reset(EarlyStartup());
        openLargeAccount();
        ASSERT_FALSE(HasFatalFailure());
    }
}
