#pragma once

#include <QString>

class QWidget;

// The open-file and save-file dialogs, behind a seam that tests replace.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // The chosen file's path, or empty text when the user cancelled.
    virtual QString openFile(QWidget *parent, const QString &title, const QString &filter) = 0;
    // The same for a file to write: the dialog opens in that folder with the
    // suggested name filled in. It does not ask about a file that exists:
    // the caller asks (ReplaceFile) before it writes over one.
    virtual QString saveFile(QWidget *parent, const QString &title, const QString &folder,
                             const QString &suggestedName, const QString &filter) = 0;

    static FileChooser &instance();
    // Not owned; nullptr restores the real dialogs.
    static void set(FileChooser *chooser);
};
