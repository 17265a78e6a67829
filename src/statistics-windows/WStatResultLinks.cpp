// Where the statistics window calls into the windows of other parts of the
// program. Each call is the one place to join that part.
#include "statistics-windows/WStatResult.h"

#include "budget-windows/DetailStat.h"
#include "ledger/Account.h"

void WStatResult::showDetail(const QString &name, int kind)
{
    AccountHost *bound = host();
    if (!bound)
        return;
    // The operations of the period computed last, found by their dates: rows
    // entered, deleted or sorted since then neither go missing nor come from
    // outside the period, and no row past the end of the ledger is read.
    const Statistics::Period shown = periodShown();
    const StatDetail::Period period{Account::dateKey(shown.jourDebut, shown.moisDebut, shown.anneeDebut),
                                    Account::dateKey(shown.jourFin, shown.moisFin, shown.anneeFin)};
    DetailStat *detail = DetailStat::instance();
    detail->Get(bound, period, name, kind);
    detail->showInFront();
}
