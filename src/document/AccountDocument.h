#pragma once

#include "document/AfterReading.h"
#include "document/DocumentReader.h"
#include "foundations/Limits.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class Account;

// The document side of one open account: saving it into its file, Save
// As, the partial documents of the export, and opening a file. The account
// window owns one and shows what it reports: a failed write as
// Erreurs::erreur11(); an unreadable file as Erreurs::Erreur19(); a refused
// version as Erreurs::Erreur18(); a damaged document as Erreurs::Erreur20().
class AccountDocument
{
public:
    enum class SaveStatus {
        Saved,     // the file holds the account
        Unchanged, // auto-save: the file already held these very bytes
        NeedsName, // the account has no file yet: ask for one, then EnregistreSous
        Failed,    // nothing could be written; the file is as it was
    };

    explicit AccountDocument(Account &account) : m_account(account) {}

    // Saves the whole account into its file. autoSave is true for the
    // auto-save timer, which may skip a write whose bytes the file already
    // holds. Only a save of the account's own file clears bmodif; a failure
    // leaves it, the file and myFile as they were.
    SaveStatus Enregistre(bool autoSave);
    // Saves the whole account into the named file, which becomes the
    // account's file when the write succeeds. The window then takes the
    // file's name as its title.
    SaveStatus EnregistreSous(const QString &path);
    // A partial document for the export (see DocumentWriter): the account
    // keeps its file and its modified flag.
    SaveStatus SaveOperations(const QString &path, int first, int last,
                              const QList<int> &selectedRows = {});

    // Opens a document: reads the file into a newly created account and
    // runs the steps after reading. Only a document read whole becomes the
    // account's file (myFile); a refused, damaged or unreadable one leaves
    // the account without a file, so that no save can write over it.
    // Opening never writes the file.
    static OpeningResult Lecture(const QString &path, Account &account,
                                 const ReadContext &context = ReadContext::current());
    // The same from bytes in memory (myFile untouched).
    static OpeningResult fromBytes(QByteArrayView bytes, Account &account,
                                   const ReadContext &context = ReadContext::current());

    // The message the window shows after opening the document of that path
    // (empty when there is nothing to tell): Erreurs::Erreur19()
    // unreadable, Erreurs::Erreur18() refused, Erreurs::Erreur20() damaged,
    // Erreurs::Erreur22() more operations than an account takes,
    // Erreurs::Erreur21() an impossible month of automatic writing; each
    // followed by a line that names the file (aboutFile).
    static QString openingAlert(const OpeningResult &result, const QString &path = QString());
    // The message after a save into the file of that path:
    // Erreurs::erreur11() naming the file when it failed.
    static QString saveAlert(SaveStatus status, const QString &path = QString());
    // A message about one document: the file named on a line of its own
    // below it, since the window's title may be another's ("Untitled", or
    // one of several windows saved at once). A message alone without path.
    static QString aboutFile(const QString &message, const QString &path);

    // The name Save As suggests for a window of that title: the title with
    // ".tvr" added unless it already ends so (letter case ignored).
    static QString titleWithExtension(const QString &title);

    // Files larger than this are no account document (see Limits).
    static constexpr qint64 kMaximumFileSize = Limits::kMaximumDocumentSize;

    // Whether the reader would take in these bytes of the account's
    // document: no more bytes or lines than it reads, no amount of the
    // monthly or yearly lists beyond the largest it takes (what comes in is
    // refused before, this only makes sure), and balance lines of at most
    // 26 digits before the decimal point (routines::kMaxBalanceCents).
    // Texts and lists are read whatever their length. A save that would
    // pass this is refused, so that no file is ever written that its own
    // program calls damaged.
    static bool fitsReader(const Account &account, QByteArrayView bytes);

private:
    SaveStatus writeWhole(const QString &path, bool autoSave);

    Account &m_account;
    // What the last successful save left in the file, to recognise an
    // auto-save that would write the same bytes again.
    QString m_savedPath;
    quint64 m_savedRevision = 0;
    QByteArray m_savedOutline;
    qint64 m_savedSize = -1;
    QDateTime m_savedModified;
};
