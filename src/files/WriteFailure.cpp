#include "files/WriteFailure.h"

#include "files/SystemCalls.h"
#include "texts/TextTable.h"

#include <QDir>

#include <cerrno>

namespace {

const char *stepName(WriteFailure::Step step)
{
    switch (step) {
    case WriteFailure::Step::None: break;
    case WriteFailure::Step::Folder: return "open folder";
    case WriteFailure::Step::ExistingFile: return "open";
    case WriteFailure::Step::Create: return "create";
    case WriteFailure::Step::Permissions: return "permissions";
    case WriteFailure::Step::ReadPermissions: return "read permissions";
    case WriteFailure::Step::Write: return "write";
    case WriteFailure::Step::Sync: return "sync";
    case WriteFailure::Step::Name: return "name";
    case WriteFailure::Step::LookUp: return "look up";
    case WriteFailure::Step::Replace: return "replace";
    case WriteFailure::Step::KeepPrevious: return "keep previous";
    case WriteFailure::Step::ReadPrevious: return "read previous";
    case WriteFailure::Step::StateFolder: return "state folder";
    }
    return "";
}

// A refusal of permission at these steps is the file's own; at the others
// it is the folder's, where the new file is made and renamed.
bool aboutTheFile(WriteFailure::Step step)
{
    return step == WriteFailure::Step::ExistingFile || step == WriteFailure::Step::Permissions
        || step == WriteFailure::Step::ReadPrevious;
}

} // namespace

QString WriteFailure::reason() const
{
    const QString why = cause();
    if (keptCopy.isEmpty())
        return why;
    return why.isEmpty() ? keptCopyText() : why + u'\n' + keptCopyText();
}

QString WriteFailure::keptCopyText() const
{
    return Erreurs::WriteKeptCopy().arg(QDir::toNativeSeparators(keptCopy));
}

QString WriteFailure::cause() const
{
    if (!failed() || error == 0)
        return QString();
    // The state folder's own refusal, named, never taken for the
    // document's folder's.
    if (step == Step::StateFolder) {
        if (stateFolder.isEmpty())
            return Erreurs::WriteNoStateFolder();
        return Erreurs::WriteStateFolder().arg(QDir::toNativeSeparators(stateFolder)) + u' '
            + WriteFailure::at(Step::Create, error).cause();
    }
    // A copy that must name its source's owner and group in an access list.
    if (step == Step::Permissions && (error == EOPNOTSUPP || error == ENOTSUP))
        return Erreurs::WriteNoAccessList();
    // An access list that exists, or may, and that the system will not
    // give: the new file could not keep it.
    if (step == Step::ReadPermissions
        && (error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS || error == EACCES || error == EPERM))
        return Erreurs::WriteAccessListUnread();
    // What the file held could not be kept before it is written over.
    if (step == Step::ReadPrevious && (error == EACCES || error == EPERM))
        return Erreurs::WriteFileUnread();
    switch (error) {
    case ENOSPC: return Erreurs::WriteDiskFull();
    case EDQUOT: return Erreurs::WriteQuotaUsedUp();
    case EROFS: return Erreurs::WriteReadOnly();
    case EACCES:
    case EPERM: return aboutTheFile(step) ? Erreurs::WriteFileRefused() : Erreurs::WriteFolderRefused();
    case EIO: return Erreurs::WriteDiskError();
    case EFBIG: return Erreurs::WriteSizeLimit();
    case EISDIR: return Erreurs::WriteFolderInPlace();
    default: break;
    }
    return Erreurs::WriteRefused().arg(SystemCalls::words(error));
}

QString WriteFailure::describe() const
{
    if (!failed())
        return QString();
    const QString name = QString::fromLatin1(stepName(step));
    return error == 0 ? name : name + QStringLiteral(": ") + SystemCalls::words(error);
}

QString WriteFailure::diagnostic() const
{
    const QString why = cause();
    const QString line = why.isEmpty() ? describe() : why + QStringLiteral(" (") + describe() + u')';
    return keptCopy.isEmpty() ? line : line + u' ' + keptCopyText();
}
