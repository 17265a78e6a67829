#pragma once

#include <QtGlobal>

// Every row of a list (ledger and automatic operations alike) carries an
// identity that is unique for the run and never saved. Windows that edit a
// row without being modal remember it, and find the row again by it wherever
// sorting, deleting or pasting has moved it meanwhile. Zero is never issued.
namespace RowIds {

quint64 next();

} // namespace RowIds
