#pragma once

#include <QPageLayout>

#include <functional>

class QFont;
class QString;
class QWidget;
class TablePrinter;

// The Print command of a window, from the printer dialog to the last page,
// for every printout built on the table printer.
//
// One printout at a time: while one runs, another Print does nothing.
// A printout of more pages than kPagesWithoutProgress (the pages of the
// range asked for, every copy) shows an application-modal progress dialog,
// so that nothing it prints from can change meanwhile, and runs the event
// loop between its pages; its Cancel, or PrintActivity::cancel() (a quit),
// stops the drawing at the next page.
//
// A PDF file is written beside its name and takes its place only once it
// is complete and on disk: a cancelled or failed printout leaves the file
// that was there, or none. A printer receives the pages drawn; the print
// system may already hold those of a printout stopped half-way, which Qt
// cannot take back from it. A printout that could not be written is
// reported in the alert window.
namespace PrintRun {

// Draws the document onto a printer standing at page 1, line 1: called
// once to count the pages, then once for each copy.
using Document = std::function<void(TablePrinter &printer)>;

inline constexpr int kPagesWithoutProgress = 20;

enum class Outcome {
    Printed,
    // The printer dialog or the progress dialog was cancelled, or a quit
    // stopped the printout.
    Cancelled,
    Failed,
    // Another printout was under way.
    Refused,
};

// Whether a path names the printing window's own document (see
// Fenetre1::isDocumentFile).
using OwnDocument = std::function<bool(const QString &path)>;

// Asks for a printer over the window, with that page set-up (an invalid
// one is the printer's default), and prints the document in that font.
// A PDF file is never written over a document a window shows or another
// program holds: the refusal says why, its own reason for the window's
// own document (ownDocument, for a window that has one).
Outcome print(QWidget *window, const QPageLayout &setup, const QFont &font, const Document &document,
              const OwnDocument &ownDocument = {});

} // namespace PrintRun
