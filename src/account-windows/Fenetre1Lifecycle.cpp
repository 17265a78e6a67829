// The account window over its life: activation, minimising and maximising,
// keys, the auto-save timer, reading and saving the document, and closing
// with its save prompt.
#include "account-windows/Fenetre1.h"

#include "account-windows/LedgerDelegate.h"
#include "document/AccountDocument.h"
#include "document/StoredGeometry.h"
#include "entry-windows/EcritOpAutosDial.h"
#include "entry-windows/ReplaceFile.h"
#include "entry-windows/SaveChanges.h"
#include "files/FileHold.h"
#include "files/FilePath.h"
#include "files/FileTypes.h"
#include "files/KeptCopy.h"
#include "ledger/Account.h"
#include "ledger/LedgerColumnWidths.h"
#include "settings/SettingsStore.h"
#include "sounds/Sounds.h"
#include "texts/TextCompare.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"
#include "windows/DialogFolder.h"
#include "windows/FileChooser.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <utility>

#include <sys/sysmacros.h>

namespace {

// A document that did not read whole may be what a write in place left
// when it was killed: the copies of its previous content that such writes
// kept are named, in the alert and on standard error.
QString withKeptCopies(const OpeningResult &result, const QString &path, QString alert)
{
    if (result.status != DocumentStatus::Damaged && result.status != DocumentStatus::Refused)
        return alert;
    for (const QString &kept : KeptCopy::of(path)) {
        const QString line = Erreurs::WriteKeptCopy().arg(QDir::toNativeSeparators(kept));
        alert += u'\n' + line;
        std::fprintf(stderr, "Tallivor: %s: %s %s\n", qPrintable(QDir::toNativeSeparators(path)),
                     qPrintable(alert.section(u'\n', 0, 0)), qPrintable(line));
    }
    return alert;
}

} // namespace

// ---- Window events ------------------------------------------------------------------

void Fenetre1::changeEvent(QEvent *event)
{
    const bool activated = event->type() == QEvent::ActivationChange && isActiveWindow();
    Qt::WindowStates before;
    if (event->type() == QEvent::WindowStateChange)
        before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    DocumentWindow::changeEvent(event);
    if (activated) {
        Event_Activated();
    } else if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates now = windowState();
        if (now.testFlag(Qt::WindowMinimized) && !before.testFlag(Qt::WindowMinimized))
            Event_Minimized();
        else if (now.testFlag(Qt::WindowMaximized) && !before.testFlag(Qt::WindowMaximized))
            Event_Maximized();
        if (!now.testFlag(Qt::WindowMinimized) && before.testFlag(Qt::WindowMinimized))
            Event_Restored();
    }
}

void Fenetre1::Event_Activated()
{
    // Settings changed in the preferences show from the next activation on.
    m_delegate->setGridLines(routines::gLignesHori, routines::gLignesVerti);
    m_list->viewport()->update();
    // Today's row; a ledger sorted on another column goes back to date
    // order for the look-up.
    m_account->updateTodayRow();
}

void Fenetre1::Event_Minimized()
{
    // Hidden, not closed: a half-typed operation waits for the next Add.
    if (myWsaisie)
        myWsaisie->hide();
}

void Fenetre1::Event_Restored()
{
    // Left hidden, as after any minimise, unless what is being typed there
    // holds a quit: the entry window then stays where it can be answered,
    // however late the window manager's news of the minimise came.
    if (m_typedOperationHoldsQuit && operationBeingTyped())
        showTypedOperation();
}

void Fenetre1::Event_Maximized()
{
    m_account->columnWidths = LedgerColumnWidths::defaultText();
    applyColumnWidths();
}

void Fenetre1::keyPressEvent(QKeyEvent *event)
{
    Event_KeyDown();
    DocumentWindow::keyPressEvent(event);
}

void Fenetre1::Event_KeyDown()
{
    if (!m_account->bModifSoldeInit)
        return;
    m_account->CalcSolde();
    m_account->CalcSoldeBanque();
    m_account->bModifSoldeInit = false;
}

void Fenetre1::keepPlace(const QRect &place)
{
    m_account->windowLeft = place.x();
    m_account->windowTop = place.y();
    m_account->windowWidth = place.width();
    m_account->windowHeight = place.height();
}

// ---- Auto-save -------------------------------------------------------------------------

void Fenetre1::Timer1_Action()
{
    // The timer also fires inside dialogs: never inside a save, or while the
    // closing question is up.
    if (m_saving || m_askingToClose || m_closed)
        return;
    if (!m_account->myFile.isEmpty() && routines::gSauvegardeAuto)
        Enregistre(true);
}

// ---- Reading and saving ------------------------------------------------------------------

Fenetre1::LectureStatus Fenetre1::Lecture(const QString &path, FileHold taken, int *error)
{
    const OpeningResult result = m_document->read(path, ReadContext::current(), std::move(taken));
    if (result.status == DocumentStatus::Unreadable) {
        if (error)
            *error = result.error;
        return LectureStatus::Unreadable;
    }
    if (result.status == DocumentStatus::Held)
        return LectureStatus::Held;
    if (result.status == DocumentStatus::Read && !m_document->hold().isLocked()) {
        // Opened as before locks were taken: only this line tells that a
        // second program could open it too.
        std::fprintf(stderr,
                     "Tallivor: %s cannot be locked (%s); it is open without a lock, so another Tallivor could "
                     "open it as well.\n",
                     qPrintable(QDir::toNativeSeparators(m_account->myFile)),
                     qPrintable(m_document->hold().lockProblem()));
    }
    if (result.status == DocumentStatus::Read) {
        placeOnScreen(StoredGeometry::keptRect(m_account->windowLeft, m_account->windowTop,
                                               m_account->windowWidth, m_account->windowHeight));
    } else {
        // Not this file's window: a save must not be mistaken for it.
        setWindowTitle(routines::SansTitre());
    }
    applyColumnWidths();
    show();
    // The folder of a document opened, damaged ones (untitled) included,
    // is where the dialogs of an account without a file start from now.
    DialogFolder::remember(path);
    if (result.positionsList) {
        // Once the list has its height and its scroll range.
        const int position = result.scrollPosition(visibleRowCount(m_account->windowHeight));
        QTimer::singleShot(0, this, [this, position] { m_list->verticalScrollBar()->setValue(position); });
    }
    const QString alert = withKeptCopies(result, path, AccountDocument::openingAlert(result, path));
    if (!alert.isEmpty())
        Erreurs::ErreurStr(alert, this);
    if (result.status == DocumentStatus::Read && result.catchUp == AutoCatchUp::Action::Ask)
        EcritOpAutosDial::instance()->Get(this);
    return result.status == DocumentStatus::Read ? LectureStatus::Read : LectureStatus::Refused;
}

Fenetre1 *Fenetre1::openAccountOfFile(const QString &path, const Fenetre1 *except)
{
    Fenetre1 *named = nullptr;
    for (DocumentWindow *window : DocumentWindow::windows()) {
        auto *other = qobject_cast<Fenetre1 *>(window);
        if (!other || other == except || !other->showsDocumentOf(path))
            continue;
        // The window of that very file before one that only bears its name.
        if (other->isDocumentFile(path))
            return other;
        if (!named)
            named = other;
    }
    return named;
}

bool Fenetre1::showsDocumentOf(const QString &path) const
{
    if (path.isEmpty() || !isVisible())
        return false;
    if (!m_account->myFile.isEmpty() && routines::sameDocumentName(windowTitle(), QFileInfo(path).fileName()))
        return true;
    return isDocumentFile(path);
}

bool Fenetre1::isDocumentFile(const QString &path) const
{
    if (path.isEmpty() || m_account->myFile.isEmpty())
        return false;
    // Which file the path names, asked first: the window's own path may
    // now lead to another file (its document renamed, another put at its
    // name), which is another document; and any other path to the file it
    // holds (a link, a hard link, its new name) leads to its document.
    const bool namesAFile = FileIdentity::ofPath(path).has_value();
    if (namesAFile && m_document->hold().isOpen())
        return m_document->holdsFileOf(path);
    // Nothing there now (the document removed while open): its path is
    // still its document's, which the next save writes again.
    const QString file = FilePath::absolute(path);
    if (file == m_account->myFile)
        return true;
    // A document no file is held for (a writer that keeps none): links
    // resolved, one file under two names is still one document.
    const QString canonical = QFileInfo(file).canonicalFilePath();
    return !canonical.isEmpty() && QFileInfo(m_account->myFile).canonicalFilePath() == canonical;
}

QString Fenetre1::documentFileNamed() const
{
    const QString file = m_account->myFile;
    const FileHold &hold = m_document->hold();
    if (file.isEmpty() || !hold.isOpen() || !FileIdentity::ofPath(file).has_value()
        || m_document->holdsFileOf(file))
        return file;
    const QString now = FilePath::ofDescriptor(hold.descriptor());
    if (!now.isEmpty())
        return QStringLiteral("%1 (read as %2)").arg(now, file);
    const FileIdentity held = hold.current();
    return QStringLiteral("the file read as %1 and removed since (device %2:%3, inode %4)")
        .arg(file, QString::number(major(held.device)), QString::number(minor(held.device)),
             QString::number(quint64(held.inode)));
}

int Fenetre1::visibleRowCount(int contentHeight) const
{
    // The list takes the content's height but for 106 points above and
    // below it, less its header.
    const int rowHeight = std::max(1, m_list->verticalHeader()->defaultSectionSize());
    const int rows = contentHeight - 106 - m_list->horizontalHeader()->sizeHint().height();
    return std::max(0, rows / rowHeight);
}

Fenetre1::WriteOutcome Fenetre1::writeDocument(const QString &path, WriteKind kind)
{
    // A save writes only over the file as this window read or last wrote
    // it; Save As over whatever the name the user confirmed leads to, this
    // window's own file too: "Save As keeps the changes" holds also for the
    // name of the file a save refused.
    const AccountDocument::SaveStatus status = kind == WriteKind::SaveAs
        ? m_document->EnregistreSous(path)
        : m_document->Enregistre(kind == WriteKind::AutoSave);
    switch (status) {
    case AccountDocument::SaveStatus::Saved:
        return WriteOutcome::Written;
    case AccountDocument::SaveStatus::Unchanged:
        return WriteOutcome::Unchanged;
    case AccountDocument::SaveStatus::NeedsName:
    case AccountDocument::SaveStatus::Failed:
        break;
    }
    return WriteOutcome::Failed;
}

void Fenetre1::Enregistre(bool autoSave)
{
    if (m_saving)
        return;
    if (m_account->myFile.isEmpty()) {
        // The timer never opens a dialog.
        if (!autoSave)
            EnregistreSous();
        return;
    }
    const QString alert = saveIntoItsFile(autoSave);
    if (!alert.isEmpty())
        Erreurs::ErreurStr(alert, this);
}

QString Fenetre1::saveIntoItsFile(bool autoSave)
{
    QScopedValueRollback<bool> saving(m_saving, true);
    if (writeDocument(m_account->myFile, autoSave ? WriteKind::AutoSave : WriteKind::Save) != WriteOutcome::Failed) {
        m_lastSaveAlert.clear();
        if (!autoSave)
            DialogFolder::remember(m_account->myFile);
        return QString();
    }
    const QString alert = saveAlert(m_account->myFile);
    // Every 30 seconds the same refusal would take the user's screen: the
    // auto-save says a reason once, a save asked for every time.
    if (autoSave && alert == m_lastSaveAlert)
        return QString();
    m_lastSaveAlert = alert;
    // A quit the system asked for says it once, with why it waits.
    if (!m_savingForTheSystem)
        reportUnsaved(m_account->myFile);
    return alert;
}

QString Fenetre1::saveAlert(const QString &path) const
{
    AccountDocument::SaveProblem problem = m_document->lastProblem();
    if (problem == AccountDocument::SaveProblem::None)
        problem = AccountDocument::SaveProblem::WriteFailed;
    return AccountDocument::saveAlert(problem, path, m_document->lastFailure());
}

QString Fenetre1::saveDiagnostic() const
{
    AccountDocument::SaveProblem problem = m_document->lastProblem();
    if (problem == AccountDocument::SaveProblem::None)
        problem = AccountDocument::SaveProblem::WriteFailed;
    return AccountDocument::problemDiagnostic(problem, m_document->lastFailure());
}

void Fenetre1::reportUnsaved(const QString &path) const
{
    AccountDocument::reportNotWritten("", path, "saved", m_document->lastProblem(), m_document->lastFailure());
}

QString Fenetre1::shownName() const
{
    return m_account->myFile.isEmpty() ? windowTitle() : QDir::toNativeSeparators(m_account->myFile);
}

// Whoever sent the quitting signal learns which document keeps the program
// up, and why: the save failed, or auto-save is off and the changes wait
// for the user's answer.
void Fenetre1::reportWaitingForAnswer(bool saveFailed) const
{
    const QString name = shownName();
    QString why;
    if (saveFailed)
        why = QStringLiteral("it could not be saved: ") + saveDiagnostic();
    else if (m_account->myFile.isEmpty())
        why = QStringLiteral("it was never saved");
    else
        why = QStringLiteral("its changes are not saved, and auto-save is off");
    std::fprintf(stderr, "Tallivor: %s keeps Tallivor from quitting (%s); Tallivor waits for an answer in its "
                         "window.\n",
                 qPrintable(name), qPrintable(why));
}

void Fenetre1::EnregistreSous()
{
    if (m_saving)
        return;
    const QScopedValueRollback<bool> saving(m_saving, true);
    // The title takes the extension before the dialog, and keeps it if
    // the user cancels.
    const QString title = AccountDocument::withExtension(windowTitle());
    setWindowTitle(title);
    const QString chosen = FileChooser::instance().saveFile(this, mMenu::mSauvegarderSous(),
                                                            DialogFolder::forDocument(m_account->myFile), title,
                                                            FileTypes::dialogFilter(QStringLiteral("Document")));
    if (chosen.isEmpty())
        return;
    // The name with its extension is another name: it may be the one of a
    // file whose name is no UTF-8, which the dialog shows with U+FFFD.
    const QString named = AccountDocument::withExtension(chosen);
    const QString kept = named == chosen ? chosen : FileChooser::keptName(named, this);
    if (kept.isEmpty())
        return;
    const QString path = FilePath::absolute(kept);
    // Two windows saving into one file would overwrite each other, and two
    // documents of one name are never open at once: refused before any
    // question.
    if (const Fenetre1 *open = openAccountOfFile(path, this)) {
        refuseSaveAsOpenIn(*open, path);
        return;
    }
    // The file dialog asks nothing (it would ask about the name typed, not
    // the one the extension makes): this is the one question, whichever
    // was typed.
    if (!ReplaceFile::mayReplace(path, this, ReplaceFile::With::Account, &m_document->hold()))
        return;
    switch (writeDocument(path, WriteKind::SaveAs)) {
    case WriteOutcome::Written:
    case WriteOutcome::Unchanged:
        m_account->myFile = path;
        setWindowTitle(QFileInfo(path).fileName());
        DialogFolder::remember(path);
        break;
    case WriteOutcome::Failed:
        reportUnsaved(path);
        Erreurs::ErreurStr(saveAlert(path), this);
        break;
    }
}

void Fenetre1::refuseSaveAsOpenIn(const Fenetre1 &open, const QString &path)
{
    if (open.isDocumentFile(path)) {
        const auto problem = AccountDocument::SaveProblem::OpenInAnotherWindow;
        AccountDocument::reportNotWritten("", path, "saved", problem);
        Erreurs::ErreurStr(AccountDocument::saveAlert(problem, path), this);
        return;
    }
    // Another file, that only bears the name of the other window's
    // document: said as opening it would say it, both files named.
    const QString openFile = open.account()->myFile;
    std::fprintf(stderr,
                 "Tallivor: %s was not saved: a window already shows %s, another document of the same name. "
                 "Choose another name, or close that window first.\n",
                 FilePath::toNative(QDir::toNativeSeparators(path)).constData(),
                 FilePath::toNative(QDir::toNativeSeparators(open.documentFileNamed())).constData());
    const QString why = Erreurs::SaveAsSameName().arg(open.windowTitle(), AccountDocument::shortFolder(openFile));
    Erreurs::ErreurStr(AccountDocument::aboutFile(Erreurs::Erreur16() + u'\n' + why, path), this);
}

// ---- Closing ---------------------------------------------------------------------------------

void Fenetre1::closeEvent(QCloseEvent *event)
{
    if (!m_closed && Event_CancelClosing()) {
        event->ignore();
        return;
    }
    if (!m_closed) {
        m_closed = true;
        Event_Closing();
    }
    DocumentWindow::closeEvent(event);
}

bool Fenetre1::Event_CancelClosing()
{
    // A second request while the question or a save dialog is up waits for
    // the first.
    if (m_askingToClose || m_saving)
        return true;
    // An initial balance still being typed is a change like any other.
    if (m_soldeInitUnlocked)
        FieldSoldeInit_FocusLost();
    const bool forTheSystem = DocumentWindow::closingForTheSystem();
    // Saved when the system asked, and unchanged since: not written twice.
    const bool savedForTheSystem = std::exchange(m_savedForTheSystem, false) && forTheSystem;
    // Why the save failed goes into the question that follows.
    QString whyNotSaved;
    bool saveFailed = false;
    if (!m_account->myFile.isEmpty() && routines::gSauvegardeAuto && !(savedForTheSystem && !m_account->bmodif())) {
        // The quit the system asked for has said at once what keeps it.
        QScopedValueRollback<bool> quiet(m_savingForTheSystem, forTheSystem);
        whyNotSaved = saveIntoItsFile(false);
        saveFailed = m_account->bmodif();
    }
    if (!m_account->bmodif()) {
        // Nothing to lose, and no question follows: the alert says it, and
        // outlives the window.
        if (!whyNotSaved.isEmpty())
            Erreurs::ErreurStr(whyNotSaved, this);
        return false;
    }
    // Unsaved only since the system asked (an operation it waited for was
    // then taken, the catch-up question answered OK): whoever asked learns
    // of this document now, in the words of the others.
    if (forTheSystem && !std::exchange(m_namedForTheSystem, true))
        reportWaitingForAnswer(saveFailed);

    const QScopedValueRollback<bool> asking(m_askingToClose, true);
    Erreurs::JoueSon(routines::gSonorisation.value(routines::SoundAlert));
    const QString answer = SaveChanges::instance()->ask(this, whyNotSaved);
    if (answer == QLatin1String("NoSave"))
        return false;
    // Only the two buttons that say so let unsaved changes go: Cancel, and
    // anything that is not an answer, keeps the window.
    if (answer != QLatin1String("Save"))
        return true;
    if (m_account->myFile.isEmpty())
        EnregistreSous();
    else
        Enregistre(false);
    // A save that did not happen (dialog cancelled, write failed) keeps the
    // window and its changes.
    return m_account->bmodif() || m_account->myFile.isEmpty();
}

bool Fenetre1::saveAndTellWhatKeepsTheQuit()
{
    if (m_closed || !isVisible())
        return false;
    // An initial balance still being typed is a change like any other.
    if (m_soldeInitUnlocked && !m_saving)
        FieldSoldeInit_FocusLost();
    bool saveFailed = false;
    m_savedForTheSystem = false;
    if (m_account->bmodif() && !m_account->myFile.isEmpty() && routines::gSauvegardeAuto) {
        // A dialog of this window (Save As, the closing question) only
        // waits: the write is done before the event loop turns again. Why
        // it failed is said here on standard error, and in the closing
        // question once the quit comes to this window.
        QScopedValueRollback<bool> quiet(m_savingForTheSystem, true);
        QScopedValueRollback<bool> saving(m_saving, false);
        saveIntoItsFile(false);
        saveFailed = m_account->bmodif();
        m_savedForTheSystem = !saveFailed;
    }
    bool kept = false;
    m_namedForTheSystem = m_account->bmodif();
    if (m_account->bmodif()) {
        reportWaitingForAnswer(saveFailed);
        kept = true;
    }
    m_typedOperationHoldsQuit = operationBeingTyped();
    if (m_typedOperationHoldsQuit) {
        std::fprintf(stderr, "Tallivor: an operation being typed for %s keeps Tallivor from quitting; Tallivor "
                             "waits for an answer in its window.\n",
                     qPrintable(shownName()));
        showTypedOperation();
        kept = true;
    }
    return kept;
}

void Fenetre1::Event_Closing()
{
    m_timer->stop();
    // Another window or program may take the document from now on.
    m_document->release();
    if (myWsaisie)
        myWsaisie->close();
    // The shared lists close whatever account they show: closing writes
    // their rows back into the account they are bound to.
    if (myWautoMois)
        myWautoMois->close();
    if (myWautoAnnee)
        myWautoAnnee->close();
    closeSharedWindows();
    withdrawCatchUpQuestion();
    emit accountClosed();
}
