// The account window's printing: its ledger through the printer dialog, and
// its page set-up.
#include "account/Fenetre1.h"

#include "exchange/LedgerPrintout.h"
#include "exchange/PrintService.h"
#include "foundations/ErreurWindow.h"
#include "foundations/TextTable.h"

#include <QPrinter>

void Fenetre1::printLedger(int first, int last)
{
    PrintService::Job job = PrintService::instance().choosePrinter(PageSetup, this);
    if (!job.printer)
        return;
    const LedgerPrintout printout(*m_account, windowTitle(), selection());
    if (!printout.print(*job.printer, job.pages, first, last, job.copies))
        Erreurs::ErreurStr(Erreurs::erreur11(), this);
}

void Fenetre1::printSetup()
{
    // Over no window, as the page set-up has always been shown.
    PrintService::instance().pageSetup(PageSetup, nullptr);
}
