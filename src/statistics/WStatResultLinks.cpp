// Where the statistics window calls into the windows of other parts of the
// program. Each call is the one place to join that part; until it is there,
// the call does nothing, which loses nothing.
#include "statistics/WStatResult.h"

void WStatResult::showDetail(const QString & /*name*/, int /*kind*/)
{
    // The statistics detail window: bound to host(), the rows indexDebut()
    // to indexFin(), the name and its kind, then shown without a parent.
}
