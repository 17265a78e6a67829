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

// The folder itself where a dialog can show it: its name is text. A
// dialog handed a name that is no UTF-8 would show, and write in, the
// folder that the name's text spells: it opens in the home folder instead
// (or "/"), said once on standard error. Empty text (no folder) too.
QString shownFolder(const QString &folder);

} // namespace DialogFolder
