#include "windows/FileChooserDialog.h"

#include "files/FilePath.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>

namespace {

QLineEdit *nameField(const QFileDialog &dialog)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

bool isFolder(const QString &path)
{
    struct stat status{};
    return ::stat(FilePath::toNative(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool exists(const QString &path)
{
    struct stat status{};
    return ::stat(FilePath::toNative(path).constData(), &status) == 0;
}

} // namespace

FileChooserDialog::FileChooserDialog(QWidget *parent, const QString &title, const QString &start,
                                     const QString &filter, Purpose purpose)
    : QFileDialog(parent, title, start, filter)
{
    setOption(QFileDialog::DontUseNativeDialog);
    if (purpose == Purpose::Save) {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode(QFileDialog::ExistingFile);
        // After Qt's own judgement, which these follow.
        if (QLineEdit *field = nameField(*this))
            connect(field, &QLineEdit::textChanged, this, &FileChooserDialog::enableOpenForTypedName);
        if (auto *files = findChild<QFileSystemModel *>())
            connect(files, &QFileSystemModel::directoryLoaded, this, &FileChooserDialog::enableOpenForTypedName);
    }
}

QString FileChooserDialog::typedPath() const
{
    const QLineEdit *field = nameField(*this);
    const QString typed = field ? field->text() : QString();
    if (typed.isEmpty())
        return QString();
    // The home folder by its bytes: one that is no UTF-8 is refused as
    // such, never taken for the folder its text spells.
    const QString home = FilePath::homeFolder();
    if (!home.isEmpty() && typed == u'~')
        return home;
    if (!home.isEmpty() && typed.startsWith(QLatin1String("~/")))
        return FilePath::joined(home, typed.mid(2));
    if (typed.startsWith(u'/'))
        return typed;
    // Qt's folder holds no "." or "..": it is spelled as shown.
    const QString folder = directory().path();
    if (!folder.startsWith(u'/'))
        return FilePath::absolute(typed);
    return FilePath::joined(folder, typed);
}

void FileChooserDialog::accept()
{
    const QString typed = typedPath();
    if (typed.isEmpty()) {
        // Nothing typed: Qt's own answer (it accepts nothing so).
        QFileDialog::accept();
        m_chosen = result() == QDialog::Accepted ? selectedFiles().value(0) : QString();
        return;
    }
    const QString reached = FilePath::clean(typed);
    if (isFolder(reached)) {
        setDirectory(reached);
        if (QLineEdit *field = nameField(*this))
            field->clear();
        return;
    }
    // What Qt would hand over is not asked: it may be another file. A
    // name that leads nowhere is the program's to tell.
    m_chosen = typed;
    QDialog::accept();
}

void FileChooserDialog::enableOpenForTypedName()
{
    auto *buttons = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QPushButton *open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    if (!open || open->isEnabled())
        return;
    const QString typed = typedPath();
    if (!typed.isEmpty() && exists(FilePath::clean(typed)))
        open->setEnabled(true);
}
