#pragma once

#include <QString>

class QWidget;

// The open-file and save-file dialogs, behind a seam that tests replace.
// The real ones are Qt's own dialogs (FileChooserDialog): a name typed is
// read as the kernel reads it, in the dialog's folder, and a name the
// program cannot keep (its bytes, or those the kernel reaches, are no
// UTF-8) is refused there, said in an alert and on standard error, and
// comes back as a cancel.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // The chosen file's path, or empty text when the user cancelled. A
    // path typed with "." or ".." comes back as typed, joined to the
    // dialog's folder: the kernel resolves it (FilePath::clean).
    virtual QString openFile(QWidget *parent, const QString &title, const QString &filter) = 0;
    // The same for a file to write: the dialog opens in that folder with the
    // suggested name filled in. It does not ask about a file that exists:
    // the caller asks (ReplaceFile) before it writes over one.
    virtual QString saveFile(QWidget *parent, const QString &title, const QString &folder,
                             const QString &suggestedName, const QString &filter) = 0;

    // The file that a name shown in a dialog stands for, where the program
    // can keep its name: a name shown with U+FFFD is the file whose name is
    // no UTF-8, where there is one and no file of that very text. A name
    // the program cannot keep is refused, said in an alert over the parent
    // and on standard error, so that no window opens, writes or names
    // another file in its stead: empty text then. The dialogs pass every
    // name chosen through it; a name completed after the dialog (Save As
    // adds ".tvr") passes through it again, so as to meet the same answer.
    static QString keptName(const QString &shown, QWidget *parent);

    static FileChooser &instance();
    // Not owned; nullptr restores the real dialogs.
    static void set(FileChooser *chooser);
};
