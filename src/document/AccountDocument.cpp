#include "document/AccountDocument.h"

#include "document/DocumentLines.h"
#include "document/DocumentWriter.h"
#include "document/WholeFile.h"
#include "files/FilePath.h"
#include "files/FileWriter.h"
#include "files/SystemCalls.h"
#include "ledger/Account.h"
#include "numbers/Amounts.h"
#include "texts/TextTable.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

AccountDocument::SaveStatus AccountDocument::Enregistre(bool autoSave)
{
    if (m_account.myFile.isEmpty())
        return SaveStatus::NeedsName;
    return writeWhole(m_account.myFile, autoSave, true);
}

AccountDocument::SaveStatus AccountDocument::EnregistreSous(const QString &path)
{
    m_problem = SaveProblem::None;
    m_failure = WriteFailure();
    if (path.isEmpty()) {
        m_problem = SaveProblem::WriteFailed;
        m_failure = WriteFailure::at(WriteFailure::Step::Folder, ENOENT);
        return SaveStatus::Failed;
    }
    const QString absolute = FilePath::absolute(path);
    const SaveStatus status = writeWhole(absolute, false, false);
    if (status == SaveStatus::Saved)
        m_account.myFile = absolute;
    return status;
}

AccountDocument::SaveStatus AccountDocument::SaveOperations(const QString &path, int first, int last,
                                                            const QList<int> &selectedRows)
{
    const QByteArray bytes = DocumentWriter::SaveOperations(m_account, first, last, selectedRows);
    m_failure = WriteFailure();
    m_problem = contentProblem(m_account, bytes);
    if (m_problem != SaveProblem::None)
        return SaveStatus::Failed;
    // A file held by a window, this one's too, is never replaced by a part
    // of an account.
    WriteTarget target;
    target.rule = WriteTarget::Rule::NotHeldElsewhere;
    const SaveStatus status = finishWrite(FileWriter::instance().write(path, bytes, target), nullptr, path);
    if (status == SaveStatus::Saved)
        m_savedPath.clear();
    return status;
}

AccountDocument::SaveStatus AccountDocument::writeWhole(const QString &path, bool autoSave, bool ownFile)
{
    m_problem = SaveProblem::None;
    m_failure = WriteFailure();
    // Only the file this document holds, as it left it: a save that would
    // write over another one is refused.
    const bool knownFile = ownFile && m_identity.isKnown() && path == m_heldPath;
    // An auto-save with nothing changed since the last save costs no
    // document: the ledger's revision stands for its rows, and the few
    // lines around them are compared as they are.
    const quint64 revision = m_account.ledger()->revision();
    const QByteArray outline = DocumentWriter::wholeDocumentOutline(m_account);
    if (autoSave && knownFile && path == m_savedPath && revision == m_savedRevision && outline == m_savedOutline) {
        // Unchanged only while the path names that very file, untouched.
        const std::optional<FileIdentity> now = FileIdentity::ofPath(path);
        if (now && *now == m_identity) {
            m_account.setBmodif(false);
            return SaveStatus::Unchanged;
        }
    }
    const QByteArray bytes = DocumentWriter::wholeDocument(m_account);
    m_problem = contentProblem(m_account, bytes);
    if (m_problem != SaveProblem::None) {
        m_savedPath.clear();
        return SaveStatus::Failed;
    }
    WriteTarget target;
    if (knownFile) {
        target.rule = WriteTarget::Rule::TheFileRead;
        target.expected = m_identity;
    } else {
        target.rule = WriteTarget::Rule::NotHeldElsewhere;
        target.own = &m_hold;
    }
    FileHold written;
    target.hold = &written;
    const SaveStatus status = finishWrite(FileWriter::instance().write(path, bytes, target), &written, path);
    if (status != SaveStatus::Saved) {
        m_savedPath.clear();
        return status;
    }
    m_savedPath = path;
    m_savedRevision = revision;
    m_savedOutline = outline;
    m_account.setBmodif(false);
    return SaveStatus::Saved;
}

AccountDocument::SaveStatus AccountDocument::finishWrite(FileWriter::Outcome outcome, FileHold *written,
                                                         const QString &path)
{
    // The new file is at the path: it is the one this document holds from
    // now on, and the old one is let go only now, so that the document is
    // held at every instant.
    const bool handedOver = written && written->isOpen();
    if (handedOver) {
        m_hold = std::move(*written);
        m_heldPath = path;
        m_identity = m_hold.current();
    }
    switch (outcome) {
    case FileWriter::Outcome::Written:
        if (written && !handedOver) {
            const std::optional<FileIdentity> now = FileIdentity::ofPath(path);
            if (m_hold.isOpen() && m_heldPath == path && now && now->sameFile(m_hold.current())) {
                // Written in place: the file held, with its new size and date.
                m_identity = m_hold.current();
            } else if (!m_hold.isOpen() || m_heldPath != path) {
                // A writer that keeps no file (a test's): the file as it stands.
                m_heldPath = path;
                m_identity = now.value_or(FileIdentity());
            }
        }
        m_problem = SaveProblem::None;
        return SaveStatus::Saved;
    case FileWriter::Outcome::Failed:
        m_problem = SaveProblem::WriteFailed;
        m_failure = FileWriter::instance().failure();
        // A write in place that failed moved the date of the file it put
        // back: that is no change by another program.
        if (m_failure.touched && m_hold.isOpen() && m_heldPath == path && holdsFileOf(path))
            m_identity = m_hold.current();
        break;
    case FileWriter::Outcome::NotTheFileRead: m_problem = SaveProblem::NotTheFileRead; break;
    case FileWriter::Outcome::ChangedSince: m_problem = SaveProblem::ChangedSinceRead; break;
    case FileWriter::Outcome::HeldElsewhere: m_problem = SaveProblem::HeldElsewhere; break;
    }
    return SaveStatus::Failed;
}

bool AccountDocument::holdsFileOf(const QString &path) const
{
    if (!m_hold.isOpen())
        return false;
    const std::optional<FileIdentity> named = FileIdentity::ofPath(path);
    return named && named->sameFile(m_hold.current());
}

void AccountDocument::release()
{
    m_hold.release();
    m_heldPath.clear();
    m_identity = FileIdentity();
    m_savedPath.clear();
}

namespace {

// The amounts of an automatic list as the writer writes them, each of them
// one the reader takes.
bool amountsFitReader(const AutoOperationModel &list)
{
    for (int row = 0; row < list.rowCount(); ++row) {
        for (const int column : {5, 6}) {
            if (!routines::ascCents(routines::exactFileNotation(list.cell(row, column))).has_value())
                return false;
        }
    }
    return true;
}

// The initial and bank balance lines, after the operation lines (their
// count is on the fourth line), each a balance the reader takes. Those of a
// whole document are the account's own; the initial balance of a partial
// one is a sum of the rows before its first. The first one the reader
// would not take, or None.
AccountDocument::SaveProblem balanceBeyondReader(QByteArrayView bytes)
{
    using SaveProblem = AccountDocument::SaveProblem;
    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    const auto nextLine = [&at, end] {
        const char *const start = at;
        const void *const found = at == end ? nullptr : std::memchr(at, '\n', size_t(end - at));
        const char *const stop = found ? static_cast<const char *>(found) : end;
        at = found ? stop + 1 : end;
        return QByteArrayView(start, stop - start);
    };
    for (int line = 0; line < 3; ++line)
        nextLine();
    const qint64 operations = DocumentText::integer(DocumentText::field(nextLine(), 1));
    for (qint64 line = 0; line < operations && at < end; ++line)
        nextLine();
    for (const SaveProblem balance : {SaveProblem::InitialBalance, SaveProblem::BankBalance}) {
        if (!routines::ascBalanceCents(DocumentText::decode(DocumentText::field(nextLine(), 1))).has_value())
            return balance;
    }
    return SaveProblem::None;
}

} // namespace

AccountDocument::SaveProblem AccountDocument::contentProblem(const Account &account, QByteArrayView bytes)
{
    // The size first: it costs nothing, and a document past it is not read.
    if (bytes.size() > kMaximumFileSize)
        return SaveProblem::TooLarge;
    // The reader ends a line at CR as well as at LF.
    qsizetype lines = 0;
    for (const char c : bytes)
        lines += c == '\n' || c == '\r';
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        ++lines;
    if (lines > Limits::kMaximumDocumentLines)
        return SaveProblem::TooManyLines;
    if (!amountsFitReader(*account.FieldOpAutoMois()) || !amountsFitReader(*account.FieldOpAutoAnnee()))
        return SaveProblem::AutomaticAmount;
    return balanceBeyondReader(bytes);
}

QString AccountDocument::openingAlert(const OpeningResult &result, const QString &path)
{
    switch (result.status) {
    case DocumentStatus::Unreadable: return aboutFile(unreadableText(result.error), path);
    case DocumentStatus::Held: return aboutFile(Erreurs::DocumentHeld(), path);
    case DocumentStatus::Refused: return aboutFile(Erreurs::Erreur18(), path);
    case DocumentStatus::Damaged: return aboutFile(Erreurs::Erreur20(), path);
    case DocumentStatus::Read: break;
    }
    if (result.tooManyOperations)
        return aboutFile(Erreurs::Erreur22(), path);
    if (result.catchUp == AutoCatchUp::Action::InvalidMonth)
        return aboutFile(Erreurs::Erreur21(), path);
    return QString();
}

QString AccountDocument::unreadableText(int error)
{
    if (error == ENOENT)
        return Erreurs::FileMissing();
    const QString why = unreadableReason(error);
    return why.isEmpty() ? Erreurs::Erreur19() : Erreurs::Erreur19() + u'\n' + why;
}

QString AccountDocument::unreadableReason(int error)
{
    switch (error) {
    case 0:
    case ENOENT: return QString();
    case EACCES:
    case EPERM: return Erreurs::ReadNotAllowed();
    // The reader opens plain files only, and says so with EISDIR and
    // EINVAL; EFBIG is its own refusal of a file larger than a document.
    case EISDIR: return Erreurs::WriteFolderInPlace();
    case EINVAL: return Erreurs::ReadNotPlainFile();
    case EFBIG: return Erreurs::ReadTooLarge();
    case EIO: return Erreurs::WriteDiskError();
    default: break;
    }
    return Erreurs::ReadRefused().arg(SystemCalls::words(error));
}

QString AccountDocument::unreadableDiagnostic(int error)
{
    if (error == 0 || error == ENOENT)
        return unreadableText(error);
    QString why;
    if (error == EISDIR || error == EINVAL)
        why = QStringLiteral("not a plain file");
    else if (error == EFBIG)
        why = QStringLiteral("larger than a document");
    else
        why = SystemCalls::words(error);
    return Erreurs::Erreur19() + QStringLiteral(" (") + why + u')';
}

QString AccountDocument::problemText(SaveProblem problem, const WriteFailure &failure)
{
    switch (problem) {
    case SaveProblem::None: break;
    case SaveProblem::WriteFailed: return failure.reason();
    case SaveProblem::TooLarge: return Erreurs::SaveTooLarge();
    case SaveProblem::TooManyLines: return Erreurs::SaveTooManyOperations();
    case SaveProblem::AutomaticAmount: return Erreurs::SaveAutomaticAmount();
    case SaveProblem::InitialBalance: return Erreurs::SaveInitialBalance();
    case SaveProblem::BankBalance: return Erreurs::SaveBankBalance();
    case SaveProblem::NotTheFileRead: return Erreurs::SaveNotTheFileRead();
    case SaveProblem::ChangedSinceRead: return Erreurs::SaveFileChanged();
    case SaveProblem::HeldElsewhere: return Erreurs::SaveFileHeld();
    case SaveProblem::OpenInAnotherWindow: return Erreurs::SaveAsOpenElsewhere();
    case SaveProblem::NameEnding: return Erreurs::ExportNameEnding();
    case SaveProblem::OwnDocument: return Erreurs::ExportOwnDocument();
    case SaveProblem::NameNotText: return Erreurs::NameNotText();
    }
    return QString();
}

QString AccountDocument::problemDiagnostic(SaveProblem problem, const WriteFailure &failure)
{
    return problem == SaveProblem::WriteFailed ? failure.diagnostic() : problemText(problem);
}

void AccountDocument::reportNotWritten(const char *subject, const QString &path, const char *verb,
                                       SaveProblem problem, const WriteFailure &failure)
{
    const QString why = problemDiagnostic(problem == SaveProblem::None ? SaveProblem::WriteFailed : problem, failure);
    std::fprintf(stderr, "Tallivor: %s%s%s was not %s%s%s\n", subject, *subject ? " " : "",
                 FilePath::toNative(QDir::toNativeSeparators(path)).constData(), verb, why.isEmpty() ? "." : ": ",
                 qPrintable(why));
}

QString AccountDocument::saveAlert(SaveProblem problem, const QString &path, const WriteFailure &failure)
{
    if (problem == SaveProblem::None)
        return QString();
    const QString title = problem == SaveProblem::OpenInAnotherWindow ? Erreurs::Erreur16() : Erreurs::erreur11();
    const QString reason = problemText(problem, failure);
    return aboutFile(reason.isEmpty() ? title : title + u'\n' + reason, path);
}

QString AccountDocument::unopenedAlert(const QList<QPair<QString, QString>> &unopened)
{
    QStringList reasons;
    QList<QStringList> files;
    qsizetype listed = 0;
    int lines = 0;
    for (const auto &[reason, path] : unopened) {
        qsizetype group = reasons.indexOf(reason);
        // A reason may take more than one line.
        const int cost = group < 0 ? int(reason.count(u'\n')) + 2 : 1;
        // Room for the count of the others, when there will be others.
        const int room = kUnopenedAlertLines - (unopened.size() > listed + 1 ? 1 : 0);
        if (lines + cost > room)
            break;
        if (group < 0) {
            group = reasons.size();
            reasons << reason;
            files.append(QStringList());
        }
        files[group] << FilePath::shown(QDir::toNativeSeparators(path));
        lines += cost;
        ++listed;
    }
    QStringList alert;
    for (qsizetype group = 0; group < reasons.size(); ++group)
        alert << reasons.at(group) << files.at(group);
    if (unopened.size() > listed)
        alert << Erreurs::UnopenedMore().arg(unopened.size() - listed);
    return alert.join(u'\n');
}

QString AccountDocument::aboutFile(const QString &message, const QString &path)
{
    return path.isEmpty() ? message : message + u'\n' + FilePath::shown(QDir::toNativeSeparators(path));
}

QString AccountDocument::shortFolder(const QString &file)
{
    const QString folder = FilePath::folderOf(file);
    const qsizetype slash = folder.lastIndexOf(u'/');
    if (slash <= 0)
        return QDir::toNativeSeparators(folder);
    return QStringLiteral("\u2026/") + folder.sliced(slash + 1);
}

QString AccountDocument::withExtension(const QString &name)
{
    if (name.endsWith(QLatin1String(".tvr"), Qt::CaseInsensitive))
        return name;
    return name + QLatin1String(".tvr");
}

DocumentStatus AccountDocument::openable(const QString &path, FileHold *taken, int *error)
{
    FileHold hold;
    int refusal = 0;
    switch (FileHold::take(path, hold, &refusal)) {
    case FileHold::Outcome::Held:
        break;
    case FileHold::Outcome::HeldElsewhere:
        return DocumentStatus::Held;
    case FileHold::Outcome::Unreadable:
        if (error)
            *error = refusal;
        return DocumentStatus::Unreadable;
    }
    // As read() judges the size, before a byte is read.
    const FileIdentity identity = hold.current();
    if (!identity.isKnown() || identity.size > kMaximumFileSize) {
        if (error)
            *error = identity.isKnown() ? EFBIG : 0;
        return DocumentStatus::Unreadable;
    }
    if (taken)
        *taken = std::move(hold);
    return DocumentStatus::Read;
}

OpeningResult AccountDocument::Lecture(const QString &path, Account &account, const ReadContext &context)
{
    AccountDocument document(account);
    return document.read(path, context);
}

OpeningResult AccountDocument::read(const QString &path, const ReadContext &context, FileHold taken)
{
    OpeningResult refused;
    refused.status = DocumentStatus::Unreadable;

    // Only a plain file, taken before a byte is read: a device or a pipe
    // could block or never end, and a file another holds is not this
    // window's to read.
    FileHold hold = std::move(taken);
    switch (hold.isOpen() ? FileHold::Outcome::Held : FileHold::take(path, hold, &refused.error)) {
    case FileHold::Outcome::Held: break;
    case FileHold::Outcome::HeldElsewhere: refused.status = DocumentStatus::Held; return refused;
    case FileHold::Outcome::Unreadable: return refused;
    }
    // Read through the descriptor held, so that the bytes are those of the
    // file locked. Its state before reading is the one a save compares:
    // written meanwhile, it was perhaps read half old, half new.
    const FileIdentity identity = hold.current();
    QFile file;
    if (!identity.isKnown() || !file.open(hold.descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return refused;
    // The size is known before a byte is read: a file larger than any
    // document is refused without being read into memory.
    const qint64 size = file.size();
    if (size < 0 || size > kMaximumFileSize) {
        refused.error = size < 0 ? 0 : EFBIG;
        return refused;
    }
    QByteArray bytes;
    // More bytes than that: it grew while being read.
    if (!WholeFile::read(file, kMaximumFileSize, bytes)) {
        // The read's own errno, which Qt leaves as the system set it.
        refused.error = errno;
        return refused;
    }
    if (bytes.size() > kMaximumFileSize) {
        refused.error = EFBIG;
        return refused;
    }
    file.close();

    const OpeningResult result = fromBytes(bytes, m_account, context);
    if (result.status == DocumentStatus::Read) {
        const QString absolute = FilePath::absolute(path);
        m_account.myFile = absolute;
        m_hold = std::move(hold);
        m_heldPath = absolute;
        m_identity = identity;
        m_savedPath.clear();
    }
    return result;
}

OpeningResult AccountDocument::fromBytes(QByteArrayView bytes, Account &account, const ReadContext &context)
{
    const ReadResult read = DocumentReader::read(bytes, account, context);
    return AfterReading::run(account, read, context);
}
