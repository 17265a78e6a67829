// Where the account window calls into windows and files that other parts of
// the program provide. Each call is the one place to join that part; until
// it is there, the call does nothing, which loses nothing.
#include "account-windows/Fenetre1.h"

#include "account-windows/ExchangeCommands.h"
#include "automatic-windows/WAutoAnnee.h"
#include "automatic-windows/WAutoMois.h"
#include "budget-windows/WBudget.h"
#include "entry-windows/EcritOpAutosDial.h"
#include "entry-windows/SaveChanges.h"
#include "entry-windows/wSaisie.h"
#include "settings/SettingsStore.h"
#include "sounds/Sounds.h"
#include "statistics-windows/WStatResult.h"

#include <QPointer>
#include <QWidget>

void Fenetre1::openEntryWindow()
{
    // Created and bound to this account on first use, kept between entries
    // (it ends when the user closes it, and comes anew at the next use).
    if (!myWsaisie) {
        auto *entry = new wSaisie;
        myWsaisie = entry;
        entry->Set(this);
    }
    myWsaisie->show();
    myWsaisie->raise();
    myWsaisie->activateWindow();
}

bool Fenetre1::operationBeingTyped() const
{
    const auto *entry = qobject_cast<const wSaisie *>(myWsaisie.data());
    return !m_closed && entry && entry->holdsTypedOperation();
}

void Fenetre1::showTypedOperation()
{
    // A minimised window is still visible to the toolkit: left so, it would
    // hold the quit out of sight. One hidden with its minimised account
    // comes back with the account.
    if (!myWsaisie || (myWsaisie->isVisible() && !myWsaisie->isMinimized()))
        return;
    if (isMinimized())
        showInFront();
    myWsaisie->setWindowState(myWsaisie->windowState() & ~Qt::WindowMinimized);
    openEntryWindow();
}

bool Fenetre1::askAboutTypedOperation()
{
    if (!operationBeingTyped())
        return true;
    showTypedOperation();
    const QPointer<wSaisie> entry = qobject_cast<wSaisie *>(myWsaisie.data());
    Erreurs::JoueSon(routines::gSonorisation.value(routines::SoundAlert));
    const QString answer = SaveChanges::instance()->ask(entry);
    if (answer == QLatin1String("NoSave"))
        return true;
    if (answer != QLatin1String("Save"))
        return false;
    // Taken as its OK takes it; one it refuses stays, with the alert that
    // says why, and keeps the window.
    if (entry)
        entry->BouttonOK_Pressed();
    return !operationBeingTyped();
}

void Fenetre1::loadEntryWindow(int row)
{
    // A new operation (-1), or the ledger row given, which the entry window
    // keeps by its identity until OK.
    if (auto *entry = qobject_cast<wSaisie *>(myWsaisie.data()))
        entry->Get(row);
}

void Fenetre1::copyToClipboard()
{
    ExchangeCommands::Copy2Clipboard(*this);
}

void Fenetre1::pasteFromClipboard()
{
    ExchangeCommands::Paste4Clipboard(*this);
}

void Fenetre1::importOperations()
{
    ExchangeCommands::FileImport(*this);
}

void Fenetre1::exportOperations()
{
    ExchangeCommands::FileExporter(*this);
}

void Fenetre1::openStatistics()
{
    // The one statistics window, bound to this account from now on, and
    // shown at the place the account keeps.
    WStatResult::instance()->Get(this);
}

void Fenetre1::openBudget()
{
    // The one budget window, bound to this account and refilled at every use.
    WBudget *budget = WBudget::instance();
    budget->Init(this);
    // Brought back up when it was left minimised, at the place that binding
    // gave it.
    budget->showInFront();
}

void Fenetre1::openMonthlyWindow()
{
    // The one monthly window, bound to this account from now on (taken from
    // another account if it showed one).
    WAutoMois *monthly = WAutoMois::instance();
    myWautoMois = monthly;
    monthly->Get(this);
}

void Fenetre1::openYearlyWindow()
{
    // The one yearly window, bound to this account from now on.
    WAutoAnnee *yearly = WAutoAnnee::instance();
    myWautoAnnee = yearly;
    yearly->Get(this);
}

void Fenetre1::closeSharedWindows()
{
    // The statistics and budget windows close with any account window (the
    // statistics detail window stays): only those that exist.
    if (WStatResult *statistics = WStatResult::existing())
        statistics->close();
    if (WBudget *budget = WBudget::existing())
        budget->close();
}

void Fenetre1::withdrawCatchUpQuestion()
{
    // As Cancel: nothing written. The window goes only later (when control
    // returns to the event loop), and meanwhile the question must not offer
    // to write into an account that is closed.
    EcritOpAutosDial *question = EcritOpAutosDial::existing();
    if (question && question->host() == static_cast<AccountHost *>(this) && question->isVisible())
        question->PushButton2_Pressed();
}
