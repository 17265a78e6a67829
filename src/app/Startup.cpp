#include "app/Startup.h"

#include "app/Capplication.h"
#include "app/GuardedApplication.h"
#include "app/Version.h"
#include "app/apropos.h"
#include "files/FileTypes.h"
#include "launch/LaunchArguments.h"
#include "launch/ProgramRequest.h"
#include "launch/RunningProgram.h"
#include "launch/TerminationSignal.h"
#include "settings/PreferencesFile.h"
#include "sounds-multimedia/MultimediaSoundOutput.h"
#include "texts/TextTable.h"
#include "texts/Texts.h"
#include "widgets/ErreurWindow.h"
#include "windows/MenuBar1.h"

#include <QApplication>
#include <QEventLoop>
#include <QLocale>

#include <clocale>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

void OpenClosedStandardDescriptors()
{
    for (;;) {
        const int descriptor = ::open("/dev/null", O_RDWR);
        if (descriptor < 0)
            return;
        if (descriptor > 2) {
            ::close(descriptor);
            return;
        }
    }
}

Capplication *NewAppInstance()
{
    auto *application = new Capplication;
    QCoreApplication::setApplicationName(QStringLiteral("Tallivor"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Version::kShort));
    MenuBar1::instance();
    application->installMenuBar();
    application->registerAsApplication();
    return application;
}

void ApplicationAddMenuHandlers(Capplication &application)
{
    Capplication *target = &application;
    target->bindMenuHandler(QStringLiteral("FileOuvrir"), [target] { target->FichierOuvrir(); });
    target->bindMenuHandler(QStringLiteral("FileNew"), [target] { target->NewDoc(); });
    target->bindMenuHandler(QStringLiteral("OptPrefs"), [target] { target->EditPreferences(); });
    target->bindMenuHandler(QStringLiteral("apropostallivor"), [target] { target->apropostallivor_Action(); });
    target->bindMenuHandler(QStringLiteral("FileQuit"), [target] { target->Quit(); });
}

void InitFileTypes()
{
    FileTypes::_Initialize();
}

Capplication *EarlyStartup()
{
    InitFileTypes();
    Capplication *application = NewAppInstance();
    ApplicationAddMenuHandlers(*application);
    return application;
}

void MakeDefaultView()
{
    // Opens at once and closes itself 2000 ms later.
    apropos::instance();
}

void LateStartup()
{
    MakeDefaultView();
}

void ServeLaterRuns(Capplication &application, RunningProgram &running)
{
    QObject::connect(&running, &RunningProgram::documentsReceived, &application,
                     &Capplication::Event_DocumentsHandedOver);
    QObject::connect(&application, &Capplication::quitBegun, &running, [&running] { running.holdRequests(true); });
    QObject::connect(&application, &Capplication::quitAbandoned, &running,
                     [&running] { running.holdRequests(false); });
    running.serve();
}

namespace {

// The program's sound output for one run. It goes as the run ends, after the
// windows and before the application object, so that nothing it plays or
// loads runs on into the toolkit's own teardown.
class RunSounds
{
public:
    RunSounds() { installSoundOutput(); }
    ~RunSounds() { removeSoundOutput(); }
    RunSounds(const RunSounds &) = delete;
    RunSounds &operator=(const RunSounds &) = delete;
};

// Ends the loop once the window hides: its OK button hides it.
class HideWatcher : public QObject
{
public:
    explicit HideWatcher(QEventLoop &loop) : m_loop(loop) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &m_loop;
};

QString refusalMessage(const RunningProgram::Refusal &refusal)
{
    switch (refusal.reason) {
    case RunningProgram::Refusal::Reason::OtherUser:
        return Erreurs::ProgramOfOtherUser().arg(refusal.uid);
    case RunningProgram::Refusal::Reason::NotAnswering:
        return Erreurs::ProgramNotAnswering();
    case RunningProgram::Refusal::Reason::CannotListen:
        return Erreurs::ProgramCannotListen().arg(refusal.why);
    case RunningProgram::Refusal::Reason::UnknownHolder:
        return Erreurs::ProgramHolderUnknown();
    case RunningProgram::Refusal::Reason::TooLarge:
        return Erreurs::ProgramRequestTooLarge().arg(ProgramRequest::kMostDocuments).arg(ProgramRequest::kMostBytes);
    case RunningProgram::Refusal::Reason::NotTaken:
        return Erreurs::ProgramRequestNotTaken();
    case RunningProgram::Refusal::Reason::OtherVersion:
        break;
    }
    return Erreurs::ProgramOfOtherVersion();
}

// This run opens nothing: standard error has said why; the alert says it
// too, for a run started from the desktop. Ends once the alert is dismissed
// or the run is asked to terminate. The preferences are read for the alert
// sound, never written.
int refuseToStart(QApplication &application, const RunningProgram::Refusal &refusal)
{
    // The alert's own loop ends the run, not its window hiding.
    QApplication::setQuitOnLastWindowClosed(false);
    Texts::installTranslations(&application, QLocale());
    const RunSounds sounds;
    (void)PreferencesFile::load();
    Erreurs::ErreurStr(refusalMessage(refusal), nullptr);

    QEventLoop loop;
    HideWatcher watcher(loop);
    ErreurWindow::instance()->installEventFilter(&watcher);
    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, &loop, &QEventLoop::quit);
    loop.exec();
    return 1;
}

} // namespace

int Main(int &argc, char **argv, const std::function<void(QApplication &)> &toolkitBuilt)
{
    // As the application object would: the system's words for an error
    // (what a refusal says on standard error) in the user's language.
    std::setlocale(LC_ALL, "");
    // Settled before the toolkit is built: the program already running for
    // this user takes the documents and this run ends, having loaded no
    // platform, font or style, or this run is that program.
    const QStringList documents = LaunchArguments::documents(argc, argv);
    auto running = std::make_unique<RunningProgram>();
    switch (running->claim(documents)) {
    case RunningProgram::Role::HandedOver:
        return 0;
    case RunningProgram::Role::Ended:
        return 1;
    case RunningProgram::Role::Refused: {
        const RunningProgram::Refusal refusal = running->refusal();
        running.reset();
        GuardedApplication application(argc, argv);
        return refuseToStart(application, refusal);
    }
    case RunningProgram::Role::Serving:
        break;
    }
    GuardedApplication application(argc, argv);
    if (toolkitBuilt)
        toolkitBuilt(application);
    return Serve(application, std::move(running), documents);
}

int Serve(QApplication &application, std::unique_ptr<RunningProgram> running, const QStringList &documents)
{
    QApplication::setQuitOnLastWindowClosed(false);

    // Before the first text is looked up.
    Texts::installTranslations(&application, QLocale());

    const RunSounds sounds;

    // Goes before the name's holder (a parameter), so that the name is given
    // up only after the last write of the run; the holder goes before the
    // application object, whose event loop served later runs.
    std::unique_ptr<Capplication> app(EarlyStartup());
    // Connected before anything can run the event loop, so that no request
    // is missed; what later runs handed over meanwhile waits in the queue.
    ServeLaterRuns(*app, *running);

    LateStartup();
    app->Event_Opening();

    for (const QString &document : documents)
        app->Event_DocumentOpened(document);
    if (documents.isEmpty())
        app->Event_DocumentCreated();

    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, app.get(),
                     &Capplication::QuitFromSignal);
    // A quit that could not write the preferences still quits, and says so
    // in its status.
    Capplication *shell = app.get();
    QObject::connect(shell, &Capplication::quitConfirmed, &application,
                     [shell] { QCoreApplication::exit(shell->preferencesSaved() ? 0 : 1); });
    return application.exec();
}
