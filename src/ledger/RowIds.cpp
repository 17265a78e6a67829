#include "ledger/RowIds.h"

namespace RowIds {

quint64 next()
{
    // One event thread: a plain counter is enough.
    static quint64 counter = 0;
    return ++counter;
}

} // namespace RowIds
