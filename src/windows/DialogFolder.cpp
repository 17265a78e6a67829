/*
 * Chooses a folder in two stages: forDocument picks a candidate, then shownFolder accepts or
 * replaces it. What remember stores is not checked until it is used.
 */
#include "windows/DialogFolder.h"

#include "files/FilePath.h"

#include <cstdio>

namespace DialogFolder {

namespace {

QString g_lastUsed;

} // namespace

QString shownFolder(const QString &folder)
{
    if (folder.startsWith(u'/') && FilePath::isText(folder))
        return folder;
    const QString home = FilePath::homeFolder();
    // The home folder must pass the same test as the folder it replaces; a relative one gives "/".
    const QString instead = FilePath::isText(home) && home.startsWith(u'/') ? home : QStringLiteral("/");
    if (!folder.isEmpty()) {
        // A static's initialiser runs once, so only the first folder replaced is reported; later
        // ones are replaced without a word.
        static const bool said = [&] {
            std::fprintf(stderr,
                         "Tallivor: the file dialogs do not open in %s, whose name is no UTF-8 (a dialog would "
                         "show another folder in its place), but in %s.\n",
                         FilePath::toNative(folder).constData(), FilePath::toNative(instead).constData());
            return true;
        }();
        Q_UNUSED(said);
    }
    return instead;
}

QString forDocument(const QString &documentFile)
{
    // The folder as the kernel reaches it: a ".." after a link is not
    // taken out as text.
    if (!documentFile.isEmpty())
        return shownFolder(FilePath::folderOf(documentFile));
    if (!g_lastUsed.isEmpty())
        return shownFolder(g_lastUsed);
    return shownFolder(FilePath::workingFolder());
}

void remember(const QString &file)
{
    // An empty name leaves the last folder as it was.
    if (!file.isEmpty())
        g_lastUsed = FilePath::folderOf(file);
}

void forget()
{
    g_lastUsed.clear();
}

} // namespace DialogFolder
