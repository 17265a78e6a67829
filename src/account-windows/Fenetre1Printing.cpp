// The account window's printing: its ledger through the printer dialog, and
// its page set-up.
#include "account-windows/Fenetre1.h"

#include "exchange/LedgerPrintout.h"
#include "windows/PrintRun.h"
#include "windows/PrintService.h"

void Fenetre1::printLedger(int first, int last)
{
    const LedgerPrintout printout(*m_account, windowTitle(), selection());
    PrintRun::print(
        this, PageSetup, LedgerPrintout::font(), [&](TablePrinter &printer) { printout.print(printer, first, last); },
        [this](const QString &path) { return isDocumentFile(path); });
}

void Fenetre1::printSetup()
{
    // Over no window, as the page set-up has always been shown.
    PrintService::instance().pageSetup(PageSetup, nullptr);
}
