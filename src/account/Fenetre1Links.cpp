// Where the account window calls into windows and files that other parts of
// the program provide. Each call is the one place to join that part; until
// it is there, the call does nothing, which loses nothing.
#include "account/Fenetre1.h"

#include "automatic-windows/WAutoAnnee.h"
#include "automatic-windows/WAutoMois.h"
#include "budget-windows/WBudget.h"
#include "entry-windows/EcritOpAutosDial.h"
#include "entry-windows/wSaisie.h"
#include "account/ExchangeCommands.h"
#include "statistics-windows/WStatResult.h"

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
    if (!myWsaisie || myWsaisie->isVisible())
        return;
    if (isMinimized())
        showInFront();
    openEntryWindow();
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
    // The one statistics window, bound to this account from now on.
    WStatResult *statistics = WStatResult::instance();
    statistics->showInFront();
    statistics->Get(this);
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
