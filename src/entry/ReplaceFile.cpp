/*
 * Decides whether a file may be written over. mayReplace settles the cases that need no question
 * and passes the others to one shared dialog, where askToReplace sets the text, sounds the alert
 * and waits for the answer.
 */
#include "entry/ReplaceFile.h"

#include "app/SettingsStore.h"
#include "files/FileHold.h"
#include "sounds/Sounds.h"
#include "texts/TextTable.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Becomes null when the dialog is destroyed, so instance() then builds a new one instead of
// returning a dangling pointer.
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
    const QFileInfo existing(file);
    // exists() follows links and is false for a broken one, hence the second test; a folder passes
    // without a question.
    if ((!existing.exists() && !existing.isSymLink()) || existing.isDir())
        return true;
    if (FileHold::isHeldElsewhere(file, own))
        return true;
    return instance()->askToReplace(file, parent, with);
}

bool ReplaceFile::askToReplace(const QString &file, QWidget *parent, With with)
{
    setFile(file, with);
    Erreurs::JoueSon(routines::gSonorisation.value(routines::SoundAlert));
    // Any result other than the Replace button's own key counts as a refusal.
    return ask(parent) == kReplace;
}
