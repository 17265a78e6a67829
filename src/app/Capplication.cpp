#include "app/Capplication.h"

#include "account-windows/Fenetre1.h"
#include "app/HubWindow.h"
#include "app/PreferencesNotWritten.h"
#include "app/apropos.h"
#include "document/AccountDocument.h"
#include "exchange/PrintActivity.h"
#include "files/FileHold.h"
#include "files/FilePath.h"
#include "files/FileTypes.h"
#include "files/ShellPath.h"
#include "ledger/Account.h"
#include "numbers/Amounts.h"
#include "numbers/Clock.h"
#include "preferences-windows/Preferences.h"
#include "settings/PreferencesFile.h"
#include "settings/SettingsStore.h"
#include "sounds/SoundOutput.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"
#include "windows/DocumentWindow.h"
#include "windows/FileChooser.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <utility>

namespace {

QPointer<Capplication> g_application;

std::optional<QRect> mainScreenArea()
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return std::nullopt;
}

QString documentFilter()
{
    return FileTypes::dialogFilter(QStringLiteral("Document"));
}

// Why a document cannot be opened, as the alert of documents not opened
// says it (error: the errno of an Unreadable one); empty when it can be.
QString unopenedReason(DocumentStatus status, int error)
{
    switch (status) {
    case DocumentStatus::Unreadable:
        return AccountDocument::unreadableText(error);
    case DocumentStatus::Held:
        return Erreurs::DocumentHeld();
    case DocumentStatus::Read:
    case DocumentStatus::Refused:
    case DocumentStatus::Damaged:
        break;
    }
    return QString();
}

} // namespace

Capplication *App()
{
    return g_application.data();
}

Capplication::Capplication(QObject *parent) : QObject(parent)
{
    // Queued: the printout has returned from every call on the stack
    // before a quit closes the windows it printed from.
    connect(&PrintActivity::instance(), &PrintActivity::ended, this, &Capplication::afterPrintout,
            Qt::QueuedConnection);
}

Capplication::~Capplication()
{
    delete m_hub.data();
}

void Capplication::registerAsApplication()
{
    g_application = this;
    MenuBar1::instance().setApplicationMenus(this, &m_menuHandlers, [this] { Event_MenuBarSelected(); });
}

void Capplication::installMenuBar()
{
    if (m_hub)
        return;
    m_hub = new HubWindow;
    connect(DocumentWindow::tracker(), &DocumentWindowTracker::openWindowsChanged, this,
            &Capplication::scheduleHubCheck);
    scheduleHubCheck();
}

HubWindow *Capplication::hubWindow() const
{
    return m_hub.data();
}

void Capplication::Event_Opening()
{
    ReadPrefs();
    const QString music = routines::gSonorisation.value(routines::SoundStartupMusic);
    if (music.isEmpty() || music == QLatin1String("---"))
        return;
    SoundOutput::instance().playFile(ShellPath::unescape(music));
}

bool Capplication::Event_Closing()
{
    return SavePrefs();
}

void Capplication::Event_DocumentOpened(const QString &path)
{
    openDocument(path, true);
}

void Capplication::Event_DocumentCreated()
{
    // No account window opens by itself.
}

void Capplication::Event_DocumentsHandedOver(const QStringList &paths)
{
    if (PrintActivity::instance().running()) {
        m_handedOverDuringPrintout.append(paths);
        return;
    }
    for (const QString &path : paths)
        Event_DocumentOpened(path);
    if (paths.isEmpty())
        bringWindowsForward();
}

void Capplication::bringWindowsForward()
{
    const QList<DocumentWindow *> windows = DocumentWindow::windows();
    // Oldest first, so that the one used last ends in front.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        DocumentWindow *window = *it;
        if (!window->isVisible())
            continue;
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
    }
}

void Capplication::Event_MenuBarSelected()
{
    // Only the application's own items; the front window enables the rest.
    for (const char *name : {"FileOuvrir", "apropostallivor", "FileNew", "OptPrefs", "FileQuit"}) {
        if (QAction *item = MenuBar1::instance().item(QString::fromLatin1(name)))
            item->setEnabled(true);
    }
}

void Capplication::FichierOuvrir()
{
    const QString path = FileChooser::instance().openFile(frontmostWindow(), mMenu::mOuvrir(), documentFilter());
    if (path.isEmpty())
        return;
    openDocument(path, false);
}

Fenetre1 *Capplication::NewDoc()
{
    const QDate today = Clock::instance().today();
    auto *window = new Fenetre1;
    const std::optional<QRect> area = mainScreenArea();
    window->placeOnScreen(QRect(10, (area ? area->y() : 0) + 23, 750, 300));
    Account *account = window->account();
    account->SaisieLeft = 650;
    account->SaisieTop = 50;
    account->SaisieAutoMensLeft = 650;
    account->SaisieAutoMensTop = 50;
    account->SaisieAutoAnneeLeft = 650;
    account->SaisieAutoAnneeTop = 50;
    const QString balance = routines::Asc2UtilSple(QStringLiteral("123456.78"));
    account->setSoldeInit(balance);
    account->setSoldeBanque(balance);
    account->joursaisie = QString::number(today.day());
    account->moissaisie = QString::number(today.month());
    account->anneesaisie = QString::number(today.year());
    account->numerocheque = QStringLiteral("123456");
    // The statistics period is shared by every open account.
    routines::StatJourDebut = QString::number(today.day());
    routines::StatMoisDebut = QString::number(today.month());
    routines::statAnneeDebut = QString::number(today.year());
    routines::StatJourFin = QString::number(today.day());
    routines::statMoisFin = QString::number(today.month());
    routines::statAnneeFin = QString::number(today.year());
    // The previous month, so that the current month's automatic operations
    // are written; in January this is month 00 of the year.
    account->gDateAuto = qint64(today.year()) * 100 + today.month() - 1;
    account->setTriListOperation(1);
    account->setBmodif(false);
    window->show();
    return window;
}

void Capplication::EditPreferences()
{
    Preferences *preferences = Preferences::instance();
    preferences->show();
    preferences->raise();
    preferences->activateWindow();
}

void Capplication::apropostallivor_Action()
{
    apropos *box = apropos::instance();
    box->show();
    box->raise();
    box->activateWindow();
    box->Temporisation = false;
}

void Capplication::afterPrintout()
{
    // Another printout may have started since this one ended.
    if (PrintActivity::instance().running())
        return;
    const QList<QStringList> handedOver = std::exchange(m_handedOverDuringPrintout, {});
    for (const QStringList &paths : handedOver)
        Event_DocumentsHandedOver(paths);
    if (std::exchange(m_quitAfterPrintout, false))
        requestQuit();
}

void Capplication::ReadPrefs()
{
    QString why;
    switch (PreferencesFile::load(&why)) {
    case PreferencesFile::LoadResult::Read:
    case PreferencesFile::LoadResult::NoFile:
        m_preferencesFile = PreferencesFileState::Writable;
        break;
    case PreferencesFile::LoadResult::ReadWithFaults:
        // Counts out of range shift every later line: what was read may miss
        // the user's lists, and writing it would lose them for good.
        m_preferencesFile = PreferencesFileState::KeepBeforeWriting;
        break;
    case PreferencesFile::LoadResult::Unreadable:
        // Left as it is: writing the defaults over it would lose the
        // user's settings.
        m_preferencesFile = PreferencesFileState::LeaveAlone;
        reportUnreadPreferences(why);
        break;
    }
}

void Capplication::reportUnreadPreferences(const QString &why)
{
    // Said at once, or the user would learn it only from settings gone
    // and, at the next start, settings made in this run gone too. The
    // alert does not wait: a quit asked meanwhile goes on.
    // Its own bytes on standard error; in the alert, as dialogs show them.
    const QString path = QDir::toNativeSeparators(PreferencesFile::location());
    std::fprintf(stderr,
                 "Tallivor: The preferences file %s cannot be read (%s); it is left as it is, Tallivor uses its "
                 "default settings, and this run's settings will not be written.\n",
                 FilePath::toNative(path).constData(), qPrintable(why));
    Erreurs::ErreurStr(Erreurs::PreferencesNotRead() + u'\n' + FilePath::shown(path), frontmostWindow());
}

bool Capplication::SavePrefs()
{
    if (m_preferencesFile == PreferencesFileState::LeaveAlone)
        return true;
    for (;;) {
        PreferencesFile::SaveFailure failure;
        if (PreferencesFile::save(m_preferencesFile == PreferencesFileState::KeepBeforeWriting, &failure)) {
            m_preferencesFile = PreferencesFileState::Writable;
            return true;
        }
        // Kept once: a try again keeps nothing the failed write may have
        // left over what was kept.
        if (failure.previousKept)
            m_preferencesFile = PreferencesFileState::Writable;
        std::fprintf(stderr, "Tallivor: The preferences could not be written (%s); the previous file is kept.\n",
                     qPrintable(failure.describe()));
        // The settings of the run go with the program: the user may free
        // room on the disk and try again. A quit asked by the system cannot
        // wait for an answer.
        if (m_quitFromSignal
            || !PreferencesNotWritten::instance()->askToTryAgain(failure.file, failure.reason, frontmostWindow()))
            return false;
    }
}

void Capplication::bindMenuHandler(const QString &itemName, std::function<void()> handler)
{
    m_menuHandlers.bind(itemName, std::move(handler));
}

bool Capplication::hasMenuHandler(const QString &itemName) const
{
    return m_menuHandlers.has(itemName);
}

bool Capplication::runMenuHandler(const QString &itemName)
{
    return m_menuHandlers.run(itemName);
}

Fenetre1 *Capplication::openDocument(const QString &path, bool fromSystem)
{
    if (path.isEmpty())
        return nullptr;
    // A name from no folder (a launch whose folder was removed) would be
    // looked up in this program's folder, where another file may bear it.
    if (!path.startsWith(u'/')) {
        tellUnopened(Erreurs::Erreur19(), path, fromSystem);
        return nullptr;
    }
    // Spelled as the kernel reads it: a ".." after a link leads to the
    // link's target's parent, which is the file opened, named and compared.
    const QString file = FilePath::clean(path);
    // A name whose bytes are no UTF-8 (as given, or where the kernel led)
    // cannot be kept: as text it would name another file.
    if (!FilePath::isText(file)) {
        tellUnopened(Erreurs::NameNotText(), file, fromSystem);
        return nullptr;
    }
    if (Fenetre1 *open = Fenetre1::openAccountOfFile(file)) {
        int error = 0;
        if (!FileIdentity::ofPath(file, &error)) {
            // Only a file there is kept out by its name, or brought
            // forward: nothing there is told as nothing there, even where
            // it was the window's own file (removed while open).
            tellUnopened(AccountDocument::unreadableText(error), file, fromSystem,
                         AccountDocument::unreadableDiagnostic(error));
        } else if (open->isDocumentFile(file)) {
            if (fromSystem) {
                open->show();
                open->raise();
                open->activateWindow();
            } else
                Erreurs::ErreurStr(Erreurs::Erreur16(), frontmostWindow());
        } else {
            tellNameTaken(*open, file, fromSystem);
        }
        return nullptr;
    }
    QString reason;
    QString diagnostic;
    if (Fenetre1 *window = openInWindow(file, &reason, &diagnostic))
        return window;
    tellUnopened(reason, file, fromSystem, diagnostic);
    return nullptr;
}

Fenetre1 *Capplication::openInWindow(const QString &file, QString *reason, QString *diagnostic)
{
    // Known before a window is built: a hand-over of thousands of documents
    // that cannot be opened builds no window for them.
    FileHold taken;
    int error = 0;
    const DocumentStatus status = AccountDocument::openable(file, &taken, &error);
    *reason = unopenedReason(status, error);
    if (!reason->isEmpty()) {
        *diagnostic = status == DocumentStatus::Unreadable ? AccountDocument::unreadableDiagnostic(error) : *reason;
        return nullptr;
    }
    auto *window = new Fenetre1;
    window->setWindowTitle(QFileInfo(file).fileName());
    // The reader binds the window to the file only when it read it whole,
    // and shows the window itself.
    switch (window->Lecture(file, std::move(taken), &error)) {
    case Fenetre1::LectureStatus::Read:
    case Fenetre1::LectureStatus::Refused:
        return window;
    case Fenetre1::LectureStatus::Unreadable:
        // The file held, but a read of it failed (or it grew past a document).
        *reason = AccountDocument::unreadableText(error);
        *diagnostic = AccountDocument::unreadableDiagnostic(error);
        break;
    case Fenetre1::LectureStatus::Held:
        *reason = Erreurs::DocumentHeld();
        *diagnostic = *reason;
        break;
    }
    delete window;
    return nullptr;
}

void Capplication::tellUnopened(const QString &reason, const QString &path, bool fromSystem,
                                const QString &diagnostic)
{
    // The name's own bytes, those that are no UTF-8 too.
    std::fprintf(stderr, "Tallivor: %s: %s\n", FilePath::toNative(QDir::toNativeSeparators(path)).constData(),
                 qPrintable(diagnostic.isEmpty() ? reason : diagnostic));
    alertUnopened(reason, path, fromSystem);
}

void Capplication::tellNameTaken(const Fenetre1 &open, const QString &path, bool fromSystem)
{
    const QString openFile = open.account()->myFile;
    std::fprintf(stderr,
                 "Tallivor: %s was not opened: a window already shows %s, another document of the same name. "
                 "Close that window to open this one.\n",
                 qPrintable(QDir::toNativeSeparators(path)),
                 FilePath::toNative(QDir::toNativeSeparators(open.documentFileNamed())).constData());
    const QString why = Erreurs::SameNameOpen().arg(open.windowTitle(), AccountDocument::shortFolder(openFile));
    alertUnopened(Erreurs::Erreur16() + u'\n' + why, path, fromSystem);
}

void Capplication::alertUnopened(const QString &reason, const QString &path, bool fromSystem)
{
    if (!fromSystem) {
        Erreurs::ErreurStr(AccountDocument::aboutFile(reason, path), frontmostWindow());
        return;
    }
    // Documents handed over together (the command line, another run, the
    // system) are told in one alert, once they have all been tried.
    m_unopened.append({reason, path});
    if (m_unopened.size() == 1)
        QTimer::singleShot(0, this, &Capplication::reportUnopened);
}

void Capplication::reportUnopened()
{
    const QList<QPair<QString, QString>> unopened = std::exchange(m_unopened, {});
    if (!unopened.isEmpty())
        Erreurs::ErreurStr(AccountDocument::unopenedAlert(unopened), frontmostWindow());
}

QWidget *Capplication::frontmostWindow() const
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (DocumentWindow *front = DocumentWindow::frontWindow())
        return front;
    return m_hub.data();
}

void Capplication::scheduleHubCheck()
{
    if (m_hubCheckPending)
        return;
    m_hubCheckPending = true;
    QTimer::singleShot(0, this, [this] {
        m_hubCheckPending = false;
        updateHubVisibility();
    });
}

void Capplication::updateHubVisibility()
{
    if (!m_hub)
        return;
    bool documentOpen = false;
    for (DocumentWindow *window : DocumentWindow::windows()) {
        if (window->isVisible() && window->isDocumentKind())
            documentOpen = true;
    }
    if (documentOpen)
        m_hub->hide();
    else if (!m_quitting)
        m_hub->show();
}
