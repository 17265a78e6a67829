#pragma once

#include <QString>

// The folder in which Save As and Export open their dialog, so that the
// obvious click writes beside the account, not somewhere else: the folder
// of the document's own file; for an account without a file, the folder of
// the last document opened, saved or exported in this run; before any,
// the working folder (where the run was started, and where the names of
// its command line are found).
namespace DialogFolder {

// The folder for a dialog about the document of that file (empty text for
// an account without a file).
QString forDocument(const QString &documentFile);
// A file was opened, saved or exported: its folder is the last one used.
void remember(const QString &file);
// Back to no folder used, as at the start of a run.
void forget();

} // namespace DialogFolder
