#pragma once

class Fenetre1;

// The account window's commands that move operations in and out: File >
// Export and File > Import, and the ledger's Copy and Paste (Edit menu and
// contextual menu).
namespace ExchangeCommands {

// Asks for a file and writes the whole ledger, or the selection when two
// rows or more are selected, as tab-separated text (".txt"),
// comma-separated text (".csv") or an account document (".tvr"). The
// dialog opens in the document's folder (see DialogFolder) and suggests
// the window's name as tab-separated text (OperationExport::suggestedName),
// which is never refused. A name of another ending, this window's own
// document or the document of another open account is refused before any
// file is touched, the alert saying why; then, when a file is there, the
// user is asked once whether to replace it. An empty ledger asks nothing.
// A failed write is reported.
void FileExporter(Fenetre1 &window);

// Asks for a tab- or comma-separated file and adds its operations to the
// ledger, which is then in date order with both balances recomputed. A
// file that cannot be read is reported and changes nothing; so is a file
// refused whole (a name ending in neither .txt nor .csv, NUL bytes, more
// bytes or lines than the limits), the alert and a line on standard error
// naming the file and why; an amount that is no number stops
// the reading at its line, keeping the operations of the lines before: the
// alert, under erreur10, and a line on standard error name the file and
// the line and say how many operations were added.
void FileImport(Fenetre1 &window);

// Puts exactly the selected rows on the clipboard; with none selected the
// clipboard keeps what it holds.
void Copy2Clipboard(Fenetre1 &window);

// Adds the operations of the clipboard's lines, each at its date, and
// selects the row of the last one; any other clipboard text changes
// nothing.
void Paste4Clipboard(Fenetre1 &window);

} // namespace ExchangeCommands
