#pragma once

#include "windows/MenuHandlers.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

class DocumentWindow;
class Fenetre1;
class HubWindow;
class QWidget;

// The application object: receives the application-level events (opening,
// closing, documents handed over, menus about to show) and the application's
// own menu commands (New, Open, Preferences, About, Quit). It keeps no
// account state: each open account lives in its own account window.
class Capplication : public QObject
{
    Q_OBJECT
public:
    explicit Capplication(QObject *parent = nullptr);
    ~Capplication() override;

    // From here on App() returns this object.
    void registerAsApplication();

    // Builds the small window that carries the menu bar while no document
    // window is open; it shows itself whenever none is.
    void installMenuBar();
    HubWindow *hubWindow() const;

    // Application events.
    void Event_Opening();
    // Writes the preferences; false when they could not be written (standard
    // error then says why, and the previous file is whole). Outside a quit
    // asked by the system, the user is asked whether to try again.
    bool Event_Closing();
    // A document handed over by the system (or named on the command line),
    // by its absolute path: an already open one (under any path to it)
    // comes to the front, silently. One that cannot be opened (unreadable,
    // held by another window or another Tallivor, another file named as
    // an open document, letter case ignored, or a name whose bytes are no
    // UTF-8, kept apart as FilePath::fromNative keeps them) is named on
    // standard error at once, and in one alert with all the others handed
    // over until the event loop turns again: a whole command line or
    // hand-over is one alert. A name that leads to nothing is told so,
    // whichever window bears its name.
    void Event_DocumentOpened(const QString &path);
    void Event_DocumentCreated();
    // Another run of the program handed over its documents: each opens as
    // a document handed over by the system. A run without documents brings
    // the program's windows forward, the one used last in front. During a
    // printout they wait for its end.
    void Event_DocumentsHandedOver(const QStringList &paths);
    void bringWindowsForward();
    void Event_MenuBarSelected();

    // Commands.
    void FichierOuvrir();
    Fenetre1 *NewDoc();
    void EditPreferences();
    void apropostallivor_Action();
    // Asks about each operation being typed and a change in the
    // preferences not yet confirmed (each may be kept), closes every
    // document window in turn (each may refuse), writes the preferences,
    // then emits quitConfirmed(), also when the preferences could not be
    // written. During a printout it cancels it, and quits once
    // the printout has ended; other runs wait from the moment it is asked.
    // Asked while a question, a dialog or a menu is up, it waits for its
    // answer and then goes on.
    void Quit();
    // Quits as Quit() does, asked by the system (SIGTERM, SIGHUP). Each
    // document with unsaved changes is saved where auto-save is on, and
    // what still keeps the program up is named at once on standard error,
    // one line each, with why, whatever is on screen: a document that holds
    // unsaved changes, an operation being typed in an entry window, a change
    // in the preferences window not yet confirmed. The program never ends
    // while one does, and waits for the answer in its window: the entry and
    // preferences windows hold the quit until they are closed or confirmed
    // (a minimised one comes back up). A question, a dialog or a menu
    // already up is not the quit's answer: once it is closed, the quit goes
    // on, and asks for each unsaved document, naming on standard error
    // those it did not name at the signal. With nothing of that kind
    // left, every menu, question and dialog up is cancelled (the printer
    // dialogs too) and the program ends. The preferences are written once,
    // and a failure is not asked about, nor is one already being asked
    // about.
    void QuitFromSignal();
    // Whether the last quit wrote the preferences (or had none to write).
    bool preferencesSaved() const { return m_preferencesSaved; }

    // The preferences file. One that exists but cannot be read, or would be
    // written past the bound, leaves the run on the built-in defaults and is
    // never written over: standard error and an alert naming the file say
    // so. A write that fails says why on standard error and, unless the
    // system asked for the quit, in a question naming the file: Try Again
    // writes again, Quit Without Saving Settings gives up (false).
    void ReadPrefs();
    bool SavePrefs();

    void bindMenuHandler(const QString &itemName, std::function<void()> handler);
    bool hasMenuHandler(const QString &itemName) const;
    bool runMenuHandler(const QString &itemName);

signals:
    // A quit has begun: from here on the program takes no more documents
    // from other runs, which wait and try again once it has ended...
    void quitBegun();
    // ...or, when a window refused to close, take them after all.
    void quitAbandoned();
    // Everything is closed and saved: the event loop may end.
    void quitConfirmed();

private:
    Fenetre1 *openDocument(const QString &path, bool fromSystem);
    // A window for a document that can be opened; nullptr, *reason (the
    // alert's words) and *diagnostic (standard error's, which may add the
    // system's) for one that cannot, without a window built when that is
    // known beforehand.
    Fenetre1 *openInWindow(const QString &file, QString *reason, QString *diagnostic);
    // Says that the document at that path was not opened, and why: on
    // standard error at once (the diagnostic, when given, else the reason),
    // and in an alert (one for all the documents handed over together, when
    // from the system).
    void tellUnopened(const QString &reason, const QString &path, bool fromSystem,
                      const QString &diagnostic = QString());
    // The same for a document that is another file than the one of the
    // open window bearing its name (two documents of one name are never
    // open at once): "File already open", which window, and what to do;
    // standard error names both files.
    void tellNameTaken(const Fenetre1 &open, const QString &path, bool fromSystem);
    // What those show in an alert: at once, or with the others handed over.
    void alertUnopened(const QString &reason, const QString &path, bool fromSystem);
    // The alert naming the documents handed over that could not be opened.
    void reportUnopened();
    QWidget *frontmostWindow() const;
    void scheduleHubCheck();
    void updateHubVisibility();
    // What waited for the end of a printout, in the order it came.
    void afterPrintout();
    // Every way to quit ends here, and here alone it is decided whether the
    // quit goes on now or waits; a quit that waits comes back here each time
    // the event loop is about to wait for events, until it goes on.
    void requestQuit();
    // Whether the quit must wait: the windows are being closed, a loop
    // other than the program's own runs (a dialog's, a menu's or a drag's:
    // whatever the quit would close may be on its stack), a question is up,
    // or, for a quit asked by the system, something is being typed.
    bool quitMustWait() const;
    void waitForTheLoop();
    // The quit proper, once no printout runs and nothing holds it.
    void closeEverythingAndQuit();
    // For a quit the user asked for: asks about each operation being typed
    // and a change in the preferences not yet confirmed, over its window,
    // the front one first; false when one is kept (Cancel, an operation OK
    // refuses) or the system asked to quit meanwhile.
    bool askAboutWhatIsBeingTyped(const QList<QPointer<DocumentWindow>> &open);
    // A window or what is typed in one was kept: the quit ends, unless the
    // system asked for one while a question was up, which goes on.
    void stopClosing();
    // Saves each unsaved document where auto-save is on, and says on
    // standard error what still keeps the quit asked by the system; true
    // when something does.
    bool saveAndTellWhatKeepsTheQuit();
    // Closes the menus and cancels the dialogs up, the top one first.
    void cancelEverythingUp();
    void reportUnreadPreferences(const QString &why);

    MenuHandlers m_menuHandlers;
    QPointer<HubWindow> m_hub;
    enum class PreferencesFileState {
        Writable,
        KeepBeforeWriting, // it did not read cleanly: keep it beside, once
        LeaveAlone,        // it could not be read: never written over
    };
    PreferencesFileState m_preferencesFile = PreferencesFileState::Writable;
    bool m_preferencesSaved = true;
    bool m_quitting = false;
    bool m_quitFromSignal = false;
    // While the quit waits: requestQuit() runs whenever the loop is about
    // to wait.
    QMetaObject::Connection m_waitingForTheLoop;
    bool m_closingWindows = false;
    // The system asked for the quit while the windows were being closed: a
    // window that refuses answered a question asked before, not this quit,
    // which asks again.
    bool m_askAgain = false;
    bool m_quitConfirming = false;
    bool m_hubCheckPending = false;
    QList<QStringList> m_handedOverDuringPrintout;
    // The documents handed over that could not be opened, not yet told:
    // the reason, then the file.
    QList<QPair<QString, QString>> m_unopened;
    bool m_quitAfterPrintout = false;
};

// The registered application object, or nullptr before start-up.
Capplication *App();
