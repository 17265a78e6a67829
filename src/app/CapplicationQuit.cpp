// The application's quit: asked from the menu or by the system (SIGTERM,
// SIGHUP), waiting while something on screen holds it, closing the windows
// in turn and writing the preferences.
#include "app/Capplication.h"

#include "account-windows/Fenetre1.h"
#include "entry-windows/SaveChanges.h"
#include "exchange/PrintActivity.h"
#include "preferences-windows/Preferences.h"
#include "settings/SettingsStore.h"
#include "sounds/Sounds.h"
#include "windows/DocumentWindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QThread>

#include <cstdio>
#include <utility>

namespace {

// The loop level of the program's own event loop (QApplication::exec); a
// loop above it is a dialog's, a menu's or a drag's. A test that drives the
// application without that loop runs at level 0: a question it shows then
// holds the quit as a question up (QApplication::activeModalWidget()).
constexpr int kProgramLoopLevel = 1;

bool insideANestedLoop()
{
    return QThread::currentThread()->loopLevel() > kProgramLoopLevel;
}

bool preferencesBeingChanged()
{
    const Preferences *preferences = Preferences::existing();
    return preferences && preferences->isVisible() && preferences->hasUnconfirmedChange();
}

bool operationBeingTyped()
{
    for (DocumentWindow *window : DocumentWindow::windows()) {
        const auto *account = qobject_cast<Fenetre1 *>(window);
        if (account && account->operationBeingTyped())
            return true;
    }
    return false;
}

// For a quit the user asked for, as for an operation being typed: Save
// confirms the change as OK does, Don't Save lets it go with the window.
bool askAboutPreferences(Preferences *preferences)
{
    if (!preferences->isVisible() || !preferences->hasUnconfirmedChange())
        return true;
    const QPointer<Preferences> asked = preferences;
    preferences->showInFront();
    Erreurs::JoueSon(routines::gSonorisation.value(routines::SoundAlert));
    const QString answer = SaveChanges::instance()->ask(preferences);
    if (answer == QLatin1String("Save") && asked)
        asked->ButtonOK_Pressed();
    return answer == QLatin1String("Save") || answer == QLatin1String("NoSave");
}

} // namespace

void Capplication::Quit()
{
    requestQuit();
}

void Capplication::requestQuit()
{
    // Every window is closed: the quit goes ahead (a question about the
    // preferences may still be up), and ends the program once.
    if (m_quitConfirming)
        return;
    if (!m_quitting) {
        m_quitting = true;
        // From here on, as long as the quit lasts, later runs wait: a
        // document handed over now would be opened only to be closed by
        // this quit.
        emit quitBegun();
    }
    if (PrintActivity::instance().running()) {
        m_quitAfterPrintout = true;
        PrintActivity::instance().cancel();
        return;
    }
    // The printout has ended, and its end comes back here once it is off
    // the stack.
    if (m_quitAfterPrintout)
        return;
    if (quitMustWait()) {
        waitForTheLoop();
        return;
    }
    disconnect(std::exchange(m_waitingForTheLoop, {}));
    closeEverythingAndQuit();
}

bool Capplication::quitMustWait() const
{
    if (m_closingWindows || insideANestedLoop() || QApplication::activeModalWidget())
        return true;
    // What a person is typing is kept from a quit they did not ask for.
    return m_quitFromSignal && (operationBeingTyped() || preferencesBeingChanged());
}

void Capplication::waitForTheLoop()
{
    // Neither a timer nor the closing of a window: the loop that held the
    // quit has ended only once the program's own loop turns again, and
    // what is being typed may be confirmed at any time. Each turn costs a
    // look at a few flags and fields.
    if (!m_waitingForTheLoop) {
        m_waitingForTheLoop = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                      this, &Capplication::requestQuit);
    }
}

void Capplication::closeEverythingAndQuit()
{
    QList<QPointer<DocumentWindow>> open;
    for (DocumentWindow *window : DocumentWindow::windows())
        open.append(window);
    m_closingWindows = true;
    m_askAgain = false;
    // The system's quit has waited for what is being typed; the user's asks
    // about it before any window closes, so that none goes unasked.
    if (!m_quitFromSignal && !askAboutWhatIsBeingTyped(open)) {
        stopClosing();
        return;
    }
    for (const QPointer<DocumentWindow> &window : open) {
        if (!window || !window->isVisible() || !window->isDocumentKind())
            continue;
        // Read for each window: the system may ask while an earlier one's
        // question is up.
        DocumentWindow::setClosingForTheSystem(m_quitFromSignal);
        const bool closed = window->close();
        DocumentWindow::setClosingForTheSystem(false);
        if (closed)
            continue;
        stopClosing();
        return;
    }
    m_closingWindows = false;
    m_quitConfirming = true;
    // A failure to write the preferences was said on standard error (and
    // asked about, unless the system asked for the quit); the previous file
    // is whole, and the quit goes on.
    m_preferencesSaved = Event_Closing();
    emit quitConfirmed();
}

bool Capplication::askAboutWhatIsBeingTyped(const QList<QPointer<DocumentWindow>> &open)
{
    for (const QPointer<DocumentWindow> &window : open) {
        if (!window || !window->isVisible())
            continue;
        bool mayGoOn = true;
        if (auto *account = qobject_cast<Fenetre1 *>(window.data()))
            mayGoOn = account->askAboutTypedOperation();
        else if (auto *preferences = qobject_cast<Preferences *>(window.data()))
            mayGoOn = askAboutPreferences(preferences);
        // The system asked to quit while a question was up: its quit waits
        // for what is still being typed.
        if (!mayGoOn || m_askAgain)
            return false;
    }
    return true;
}

void Capplication::stopClosing()
{
    m_closingWindows = false;
    if (std::exchange(m_askAgain, false)) {
        waitForTheLoop();
        return;
    }
    m_quitting = false;
    m_quitFromSignal = false;
    emit quitAbandoned();
    scheduleHubCheck();
}

void Capplication::QuitFromSignal()
{
    m_quitFromSignal = true;
    if (m_closingWindows)
        m_askAgain = true;
    // With nothing left to lose, what is up would only hold up the end of
    // the session: it is cancelled (a question about the preferences is
    // answered as Quit Without Saving Settings), and the quit goes on once
    // its loop has ended.
    if (!saveAndTellWhatKeepsTheQuit())
        cancelEverythingUp();
    requestQuit();
}

bool Capplication::saveAndTellWhatKeepsTheQuit()
{
    // Whoever sent the signal learns at once what keeps the program up,
    // all of it, whatever is on screen.
    bool kept = false;
    for (DocumentWindow *window : DocumentWindow::windows()) {
        if (auto *account = qobject_cast<Fenetre1 *>(window))
            kept = account->saveAndTellWhatKeepsTheQuit() || kept;
    }
    if (preferencesBeingChanged()) {
        std::fprintf(stderr, "Tallivor: a change in the preferences keeps Tallivor from quitting; Tallivor waits "
                             "for an answer in its window.\n");
        Preferences *preferences = Preferences::existing();
        if (preferences->isMinimized())
            preferences->showInFront();
        kept = true;
    }
    return kept;
}

void Capplication::cancelEverythingUp()
{
    // One at a time, the top one first: closing a menu ends its loop, and a
    // dialog may sit on another (the file dialog's own question on the file
    // dialog).
    while (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
    while (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
        dialog->reject();
        if (QApplication::activeModalWidget() == dialog)
            break;
    }
}
