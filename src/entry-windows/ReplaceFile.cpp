#include "entry-windows/ReplaceFile.h"

#include "files/FileHold.h"
#include "files/FilePath.h"
#include "files/SystemCalls.h"
#include "settings/SettingsStore.h"
#include "sounds/Sounds.h"
#include "texts/TextTable.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <sys/stat.h>

namespace {

QPointer<ReplaceFile> g_instance;

const QString kReplace = QStringLiteral("Replace");

} // namespace

ReplaceFile *ReplaceFile::instance()
{
    if (!g_instance)
        g_instance = new ReplaceFile;
    return g_instance.data();
}

ReplaceFile *ReplaceFile::existing()
{
    return g_instance.data();
}

ReplaceFile::ReplaceFile() : ConfirmationDialog("ReplaceFile", QSize(480, 146))
{
    m_question = addQuestion(QString(), QRect(70, 15, 395, 86));
    addCautionIcon();
    QPushButton *cancel = addButton("Cancel", mDialogs::bAnnuler(), QRect(220, 112, 120, 20), QStringLiteral("Cancel"));
    addButton("Replace", mDialogs::bReplace(), QRect(345, 112, 120, 20), kReplace);
    // Return keeps the file: replacing it is what must be chosen.
    cancel->setDefault(true);
}

void ReplaceFile::setFile(const QString &file, With with)
{
    const QString question = with == With::Export ? mDialogs::ReplaceWithExport() : mDialogs::ReplaceExisting();
    m_question->setText(question + u'\n' + wrappablePath(file));
}

bool ReplaceFile::mayReplace(const QString &file, QWidget *parent, With with, const FileHold *own)
{
    // Only a file that is there is asked about, links followed as the
    // write follows them. Nothing there (a link to nothing too), a name
    // that cannot lead to a file (too long, through a file) or cannot be
    // looked at, and a folder: the write meets the same answer of the
    // system and says it; a file that cannot be looked at is refused so,
    // never replaced unasked. Looked at by a call made again when a signal
    // interrupts it (a FUSE or NFS mount does).
    const QByteArray name = FilePath::toNative(file);
    struct stat status{};
    if (SystemCalls::retrying([&] { return ::stat(name.constData(), &status); }) != 0 || S_ISDIR(status.st_mode))
        return true;
    if (FileHold::isHeldElsewhere(file, own))
        return true;
    return instance()->askToReplace(file, parent, with);
}

bool ReplaceFile::askToReplace(const QString &file, QWidget *parent, With with)
{
    setFile(file, with);
    Erreurs::JoueSon(routines::gSonorisation.value(routines::SoundAlert));
    return ask(parent) == kReplace;
}
