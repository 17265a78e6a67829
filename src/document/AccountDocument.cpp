#include "document/AccountDocument.h"

#include "account/Account.h"
#include "document/DocumentFileWriter.h"
#include "document/DocumentLines.h"
#include "document/DocumentWriter.h"
#include "document/WholeFile.h"
#include "foundations/Amounts.h"
#include "foundations/TextTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

AccountDocument::SaveStatus AccountDocument::Enregistre(bool autoSave)
{
    if (m_account.myFile.isEmpty())
        return SaveStatus::NeedsName;
    return writeWhole(m_account.myFile, autoSave);
}

AccountDocument::SaveStatus AccountDocument::EnregistreSous(const QString &path)
{
    if (path.isEmpty())
        return SaveStatus::Failed;
    const SaveStatus status = writeWhole(path, false);
    if (status == SaveStatus::Saved)
        m_account.myFile = path;
    return status;
}

AccountDocument::SaveStatus AccountDocument::SaveOperations(const QString &path, int first, int last,
                                                            const QList<int> &selectedRows)
{
    const QByteArray bytes = DocumentWriter::SaveOperations(m_account, first, last, selectedRows);
    if (!fitsReader(m_account, bytes) || !DocumentFileWriter::instance().write(path, bytes))
        return SaveStatus::Failed;
    // The account's own file may just have been replaced.
    m_savedPath.clear();
    return SaveStatus::Saved;
}

AccountDocument::SaveStatus AccountDocument::writeWhole(const QString &path, bool autoSave)
{
    // An auto-save with nothing changed since the last save costs no
    // document: the ledger's revision stands for its rows, and the few
    // lines around them are compared as they are.
    const quint64 revision = m_account.ledger()->revision();
    const QByteArray outline = DocumentWriter::wholeDocumentOutline(m_account);
    if (autoSave && path == m_savedPath && revision == m_savedRevision && outline == m_savedOutline) {
        // Unchanged only while nobody else touched the file since.
        const QFileInfo info(path);
        if (info.exists() && info.size() == m_savedSize && info.lastModified() == m_savedModified) {
            m_account.setBmodif(false);
            return SaveStatus::Unchanged;
        }
    }
    const QByteArray bytes = DocumentWriter::wholeDocument(m_account);
    if (!fitsReader(m_account, bytes) || !DocumentFileWriter::instance().write(path, bytes)) {
        m_savedPath.clear();
        return SaveStatus::Failed;
    }
    const QFileInfo info(path);
    m_savedPath = path;
    m_savedRevision = revision;
    m_savedOutline = outline;
    m_savedSize = info.size();
    m_savedModified = info.lastModified();
    m_account.setBmodif(false);
    return SaveStatus::Saved;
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
// one is a sum of the rows before its first.
bool balancesFitReader(QByteArrayView bytes)
{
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
    for (int line = 0; line < 2; ++line) {
        if (!routines::ascBalanceCents(DocumentText::decode(DocumentText::field(nextLine(), 1))).has_value())
            return false;
    }
    return true;
}

} // namespace

bool AccountDocument::fitsReader(const Account &account, QByteArrayView bytes)
{
    if (bytes.size() > kMaximumFileSize || !amountsFitReader(*account.FieldOpAutoMois())
        || !amountsFitReader(*account.FieldOpAutoAnnee()) || !balancesFitReader(bytes))
        return false;
    // The reader ends a line at CR as well as at LF.
    qsizetype lines = 0;
    for (const char c : bytes)
        lines += c == '\n' || c == '\r';
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        ++lines;
    return lines <= Limits::kMaximumDocumentLines;
}

QString AccountDocument::openingAlert(const OpeningResult &result, const QString &path)
{
    switch (result.status) {
    case DocumentStatus::Unreadable: return aboutFile(Erreurs::Erreur19(), path);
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

QString AccountDocument::saveAlert(SaveStatus status, const QString &path)
{
    return status == SaveStatus::Failed ? aboutFile(Erreurs::erreur11(), path) : QString();
}

QString AccountDocument::aboutFile(const QString &message, const QString &path)
{
    return path.isEmpty() ? message : message + u'\n' + QDir::toNativeSeparators(path);
}

QString AccountDocument::titleWithExtension(const QString &title)
{
    if (title.endsWith(QLatin1String(".tvr"), Qt::CaseInsensitive))
        return title;
    return title + QLatin1String(".tvr");
}

OpeningResult AccountDocument::Lecture(const QString &path, Account &account, const ReadContext &context)
{
    OpeningResult unreadable;
    unreadable.status = DocumentStatus::Unreadable;

    // Only a plain file: a device or a pipe could block or never end.
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return unreadable;
    // The size is known before a byte is read: a file larger than any
    // document is refused without being read into memory.
    const qint64 size = file.size();
    if (size < 0 || size > kMaximumFileSize)
        return unreadable;
    QByteArray bytes;
    // More bytes than that: it grew while being read.
    if (!WholeFile::read(file, kMaximumFileSize, bytes) || bytes.size() > kMaximumFileSize)
        return unreadable;
    file.close();

    const OpeningResult result = fromBytes(bytes, account, context);
    if (result.status == DocumentStatus::Read)
        account.myFile = QFileInfo(path).absoluteFilePath();
    return result;
}

OpeningResult AccountDocument::fromBytes(QByteArrayView bytes, Account &account, const ReadContext &context)
{
    const ReadResult read = DocumentReader::read(bytes, account, context);
    return AfterReading::run(account, read, context);
}
