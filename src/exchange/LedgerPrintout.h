#pragma once

#include "ledger/LedgerSelection.h"

#include <QFont>
#include <QPageRanges>
#include <QString>

class Account;
class QPagedPaintDevice;
class TablePrinter;

// The ledger of an account on paper: page header with the window's title,
// the balances block, the column titles and the rows in the ledger's colours.
//
// first and last are those of the print commands: last > 0 prints ledger
// rows first to last (counted from 1) with the balances block; last <= 0
// prints the -last selected rows from row first on, in ledger order on
// consecutive lines, without the balances block and without the running
// balance column. An empty ledger prints its headers only.
class LedgerPrintout
{
public:
    LedgerPrintout(const Account &account, const QString &title, const LedgerSelection &selection = {});

    // The font of ledger printouts.
    static QFont font();

    // Prints through a printer that stands at page 1, line 1.
    void print(TablePrinter &printer, int first, int last) const;
    // Prints onto the device, only the pages of the range (empty: all), that
    // many copies; false when the device could not be painted on or written.
    bool print(QPagedPaintDevice &device, const QPageRanges &range, int first, int last, int copies = 1) const;

private:
    void printBalances(TablePrinter &printer) const;

    const Account &m_account;
    QString m_title;
    LedgerSelection m_selection;
};
