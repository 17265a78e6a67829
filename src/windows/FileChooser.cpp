#include "windows/FileChooser.h"

#include <QDir>
#include <QFileDialog>

namespace {

class DialogFileChooser : public FileChooser
{
public:
    QString openFile(QWidget *parent, const QString &title, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, QString(), filter);
    }
    QString saveFile(QWidget *parent, const QString &title, const QString &folder, const QString &suggestedName,
                     const QString &filter) override
    {
        // A path names the folder the dialog opens in; a name alone would
        // open it in the working folder.
        const QString start = folder.isEmpty() ? suggestedName : QDir(folder).filePath(suggestedName);
        // The program asks before it replaces a file, once, about the name
        // it will write (Save As may add ".tvr" to the name typed), and only
        // after it has refused what it refuses: the dialog asks nothing.
        return QFileDialog::getSaveFileName(parent, title, start, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }
};

FileChooser *g_chooser = nullptr;

} // namespace

FileChooser &FileChooser::instance()
{
    if (g_chooser)
        return *g_chooser;
    static DialogFileChooser dialogs;
    return dialogs;
}

void FileChooser::set(FileChooser *chooser)
{
    g_chooser = chooser;
}
