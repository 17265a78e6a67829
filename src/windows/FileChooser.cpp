#include "windows/FileChooser.h"

#include "document/AccountDocument.h"
#include "files/FilePath.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"
#include "windows/FileChooserDialog.h"

#include <QDir>
#include <QPointer>

#include <cstdio>

namespace {

// The file chosen in the dialog, or empty text: cancelled, or a name the
// program cannot keep (FileChooser::keptName).
QString takeChosen(FileChooserDialog &dialog, QWidget *parent)
{
    const QPointer<QWidget> over(parent);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return FileChooser::keptName(dialog.chosen(), over);
}

class DialogFileChooser : public FileChooser
{
public:
    QString openFile(QWidget *parent, const QString &title, const QString &filter) override
    {
        FileChooserDialog dialog(parent, title, QString(), filter, FileChooserDialog::Purpose::Open);
        return takeChosen(dialog, parent);
    }
    QString saveFile(QWidget *parent, const QString &title, const QString &folder, const QString &suggestedName,
                     const QString &filter) override
    {
        // A path names the folder the dialog opens in; a name alone would
        // open it in the working folder.
        const QString start = folder.isEmpty() ? suggestedName : FilePath::joined(folder, suggestedName);
        // The program asks before it replaces a file, once, about the name
        // it will write (Save As may add ".tvr" to the name typed), and only
        // after it has refused what it refuses: the dialog asks nothing.
        FileChooserDialog dialog(parent, title, start, filter, FileChooserDialog::Purpose::Save);
        return takeChosen(dialog, parent);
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

QString FileChooser::keptName(const QString &shown, QWidget *parent)
{
    const QString chosen = FilePath::behindShown(shown);
    const QString file = FilePath::clean(chosen);
    if (FilePath::isText(file))
        return chosen;
    const QString reason = Erreurs::NameNotText();
    std::fprintf(stderr, "Tallivor: %s: %s\n", FilePath::toNative(QDir::toNativeSeparators(file)).constData(),
                 qPrintable(reason));
    Erreurs::ErreurStr(AccountDocument::aboutFile(reason, file), parent);
    return QString();
}

void FileChooser::set(FileChooser *chooser)
{
    g_chooser = chooser;
}
