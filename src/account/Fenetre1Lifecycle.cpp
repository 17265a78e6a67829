// The account window over its life: activation, minimising and maximising,
// keys, the auto-save timer, reading and saving the document, and closing
// with its save prompt.
#include "account/Fenetre1.h"

#include "account/Account.h"
#include "account/LedgerColumnWidths.h"
#include "account/LedgerDelegate.h"
#include "app/FileChooser.h"
#include "app/SettingsStore.h"
#include "entry/SaveChanges.h"
#include "foundations/ErreurWindow.h"
#include "foundations/FileTypes.h"
#include "foundations/Sounds.h"
#include "foundations/TextTable.h"

#include <QCloseEvent>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>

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

void Fenetre1::moveEvent(QMoveEvent *event)
{
    DocumentWindow::moveEvent(event);
    storeGeometry();
}

void Fenetre1::resizeEvent(QResizeEvent *event)
{
    DocumentWindow::resizeEvent(event);
    storeGeometry();
}

void Fenetre1::storeGeometry()
{
    // The document keeps the window as the user arranged it, not as it
    // stands minimised or maximised.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect place = accountGeometry();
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

Fenetre1::LectureStatus Fenetre1::Lecture(QIODevice &stream)
{
    const LectureStatus status = readDocument(stream);
    if (status == LectureStatus::Unreadable)
        return status;
    applyColumnWidths();
    show();
    return status;
}

Fenetre1::LectureStatus Fenetre1::readDocument(QIODevice &stream)
{
    if (!stream.isReadable())
        return LectureStatus::Unreadable;
    stream.readAll();
    if (auto *file = qobject_cast<QFileDevice *>(&stream); file && file->error() != QFileDevice::NoError)
        return LectureStatus::Unreadable;
    return LectureStatus::Read;
}

Fenetre1::WriteOutcome Fenetre1::writeDocument(const QString &, bool)
{
    return WriteOutcome::Unavailable;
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
    QScopedValueRollback<bool> saving(m_saving, true);
    if (writeDocument(m_account->myFile, autoSave) == WriteOutcome::Failed)
        Erreurs::ErreurStr(Erreurs::erreur11(), this);
}

void Fenetre1::EnregistreSous()
{
    if (m_saving)
        return;
    QScopedValueRollback<bool> saving(m_saving, true);
    QString title = windowTitle();
    if (!title.endsWith(QLatin1String(".tvr"), Qt::CaseInsensitive)) {
        title += QLatin1String(".tvr");
        setWindowTitle(title);
    }
    const QString path = FileChooser::instance().saveFile(this, mMenu::mSauvegarderSous(), title,
                                                          FileTypes::dialogFilter(QStringLiteral("Document")));
    if (path.isEmpty())
        return;
    switch (writeDocument(path, false)) {
    case WriteOutcome::Written:
    case WriteOutcome::Unchanged: {
        const QFileInfo file(path);
        m_account->myFile = file.absoluteFilePath();
        setWindowTitle(file.fileName());
        break;
    }
    case WriteOutcome::Failed:
        Erreurs::ErreurStr(Erreurs::erreur11(), this);
        break;
    case WriteOutcome::Unavailable:
        break;
    }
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
    if (!m_account->myFile.isEmpty() && routines::gSauvegardeAuto)
        Enregistre(false);
    if (!m_account->bmodif())
        return false;

    QScopedValueRollback<bool> asking(m_askingToClose, true);
    Erreurs::JoueSon(routines::gSonorisation.value(routines::SoundAlert));
    const QString answer = SaveChanges::instance()->ask(this);
    if (answer == QLatin1String("Cancel"))
        return true;
    if (answer == QLatin1String("Save")) {
        if (m_account->myFile.isEmpty())
            EnregistreSous();
        else
            Enregistre(false);
        // A save that did not happen (dialog cancelled, write failed) keeps
        // the window and its changes.
        return m_account->bmodif() || m_account->myFile.isEmpty();
    }
    return false;
}

void Fenetre1::Event_Closing()
{
    m_timer->stop();
    if (myWsaisie)
        myWsaisie->close();
    // The shared lists close whatever account they show: closing writes
    // their rows back into the account they are bound to.
    if (myWautoMois)
        myWautoMois->close();
    if (myWautoAnnee)
        myWautoAnnee->close();
    closeSharedWindows();
    emit accountClosed();
}
