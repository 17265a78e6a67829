#pragma once

#include "document/AfterReading.h"
#include "document/DocumentReader.h"
#include "files/FileHold.h"
#include "files/FileWriter.h"
#include "texts/Limits.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class Account;

// The document side of one open account: saving it into its file, Save
// As, the partial documents of the export, and opening a file. The account
// window owns one and shows what it reports: a failed write as
// Erreurs::erreur11(); an unreadable file as Erreurs::Erreur19() (one
// that is not there as Erreurs::FileMissing()); a refused
// version as Erreurs::Erreur18(); a damaged document as Erreurs::Erreur20().
class AccountDocument
{
public:
    enum class SaveStatus {
        Saved,     // the file holds the account
        Unchanged, // auto-save: the file already held these very bytes
        NeedsName, // the account has no file yet: ask for one, then EnregistreSous
        Failed,    // nothing could be written; the file is as it was (lastProblem() says why)
    };
    // Why the last save or export failed. The account's content decides
    // TooLarge to BankBalance, before any file is touched; the file at the
    // path the last three.
    enum class SaveProblem {
        None,
        WriteFailed,      // the system refused a step (a full disk, a folder gone)
        TooLarge,         // more bytes than a document holds
        TooManyLines,     // more lines (operations) than a document holds
        AutomaticAmount,  // an amount of an automatic list beyond the largest kept
        InitialBalance,   // beyond the largest balance a document holds
        BankBalance,      // the same
        NotTheFileRead,   // the path names another file than the one read or last written
        ChangedSinceRead, // the file read was written by someone else since
        HeldElsewhere,    // Save As, export: another window or program holds the file
        // Refusals by name, before any file is touched:
        OpenInAnotherWindow, // Save As: another account window shows that document
        NameEnding,          // export: a name that ends in none of its three endings
        OwnDocument,         // export, printout: the window's own document, which they would replace
        NameNotText,         // a name whose bytes are no UTF-8 text (see FilePath::isText)
    };

    explicit AccountDocument(Account &account) : m_account(account) {}

    // Saves the whole account into its file. autoSave is true for the
    // auto-save timer, which may skip a write whose bytes the file already
    // holds. Only a save of the account's own file clears bmodif; a failure
    // leaves it, the file and myFile as they were.
    //
    // The save writes only over the file this document read or last wrote:
    // the same device and inode, unchanged in size and modification time;
    // a path that names another file now (a link to another document, a
    // file put there since) or a file written since by someone else is
    // refused (NotTheFileRead, ChangedSinceRead), whether or not the file
    // system takes locks. A document removed while open is written again
    // at its path.
    SaveStatus Enregistre(bool autoSave);
    // Saves the whole account into the named file, which becomes the
    // account's file when the write succeeds (the window then takes its
    // name as title). Refused when another window or program holds that
    // file; this document's own file is not another's, and is replaced
    // whatever became of it since it was read: the user chose that name
    // (Save As keeps the changes a refused save kept).
    SaveStatus EnregistreSous(const QString &path);
    // A partial document for the export (see DocumentWriter): the account
    // keeps its file and its modified flag. Refused over a file that a
    // window (this one's included) or another program holds.
    SaveStatus SaveOperations(const QString &path, int first, int last,
                              const QList<int> &selectedRows = {});
    SaveProblem lastProblem() const { return m_problem; }
    // For WriteFailed: the step the system refused, and why.
    WriteFailure lastFailure() const { return m_failure; }

    // Opens a document: takes the file (FileHold: open, locked), reads it
    // through that descriptor into a newly created account and runs the
    // steps after reading. Only a document read whole becomes the
    // account's file (myFile) and stays held by this document until
    // release(); a refused, damaged or unreadable one leaves the account
    // without a file, so that no save can write over it, and lets it go.
    // A file another window or program holds is not read (Held).
    // Opening never writes the file.
    // `taken`, when open, is the file already taken at that path
    // (openable()): read as it is, not taken a second time.
    OpeningResult read(const QString &path, const ReadContext &context = ReadContext::current(),
                       FileHold taken = FileHold());
    // The same, the file let go once read: for a document no window keeps.
    static OpeningResult Lecture(const QString &path, Account &account,
                                 const ReadContext &context = ReadContext::current());
    // The same from bytes in memory (myFile untouched).
    static OpeningResult fromBytes(QByteArrayView bytes, Account &account,
                                   const ReadContext &context = ReadContext::current());
    // Whether the document at that path can be opened at all, told at the
    // cost of an open and a lock, before a window is built for it: a plain
    // file that can be opened (links followed), no larger than a document,
    // that no other window or program holds. Read when read() may take it
    // (it may still find it damaged or of another version), else
    // Unreadable or Held as read() would say. Nothing is read or kept open.
    // *taken, when given, receives the file held, for read() to go on with;
    // *error, for Unreadable, what OpeningResult::error holds.
    static DocumentStatus openable(const QString &path, FileHold *taken = nullptr, int *error = nullptr);

    // The file this document holds (read, or last written): closed when
    // none. On a file system that refuses locks it is open but unlocked.
    const FileHold &hold() const { return m_hold; }
    // Whether the path names the file this document holds (device and
    // inode), however it is spelled: a link, a hard link, another name.
    bool holdsFileOf(const QString &path) const;
    // Lets the file go, as the window closes.
    void release();

    // The message the window shows after opening the document of that path
    // (empty when there is nothing to tell): unreadableText() for a
    // document not read, Erreurs::DocumentHeld() held by another window or
    // program, Erreurs::Erreur18() refused, Erreurs::Erreur20() damaged,
    // Erreurs::Erreur22() more operations than an account takes,
    // Erreurs::Erreur21() an impossible month of automatic writing; each
    // followed by a line that names the file (aboutFile).
    static QString openingAlert(const OpeningResult &result, const QString &path = QString());
    // Why a file is not read, from the errno the system refused it with
    // (0: none): Erreurs::FileMissing() when nothing is at the path
    // (ENOENT: no such file, a folder on the way missing, a link that
    // leads to nothing), else Erreurs::Erreur19() and, on a line of its
    // own, unreadableReason(): an alert is all a user started from a
    // desktop menu reads.
    static QString unreadableText(int error);
    // The cause in words a user understands, localised (may not read it,
    // a folder, not a plain file, larger than a document, a disk error),
    // else the system's own; empty for 0 and ENOENT.
    static QString unreadableReason(int error);
    // The same for a line on standard error, followed by the cause in the
    // system's words when it gave one ("This file cannot be read.
    // (Permission denied)"), or in the reader's own for what it refuses
    // itself: "not a plain file" (a folder, a pipe, a device), "larger than
    // a document".
    static QString unreadableDiagnostic(int error);
    // The message after a save or export into the file of that path that
    // failed (empty for None): Erreurs::erreur11() (Erreurs::Erreur16(),
    // "File already open", for OpenInAnotherWindow), then the reason on a
    // line of its own (for WriteFailed, what the system refused, when the
    // failure tells), then the file.
    static QString saveAlert(SaveProblem problem, const QString &path = QString(),
                             const WriteFailure &failure = WriteFailure());
    // The reason alone, empty for None (and WriteFailed without a failure).
    static QString problemText(SaveProblem problem, const WriteFailure &failure = WriteFailure());
    // The reason for a line on standard error: for WriteFailed, also the
    // step and the system's own words.
    static QString problemDiagnostic(SaveProblem problem, const WriteFailure &failure = WriteFailure());
    // Says on standard error that the file was not written, and why:
    // "Tallivor: <subject> <path> was not <verb>: <diagnostic>" (subject
    // "the export", "the printout", or none for a document; verb "saved"
    // or "written"). None counts as WriteFailed.
    static void reportNotWritten(const char *subject, const QString &path, const char *verb, SaveProblem problem,
                                 const WriteFailure &failure = WriteFailure());
    // One alert for documents that could not be opened, each a reason and
    // a file: the reasons in the order they first came, each followed by
    // its files, one a line, in as many as the alert shows at once
    // (kUnopenedAlertLines); the last line then tells how many more there
    // are (Erreurs::UnopenedMore).
    static QString unopenedAlert(const QList<QPair<QString, QString>> &unopened);
    static constexpr int kUnopenedAlertLines = 5;
    // A message about one document: the file named on a line of its own
    // below it, since the window's title may be another's ("Untitled", or
    // one of several windows saved at once). A message alone without path.
    static QString aboutFile(const QString &message, const QString &path);
    // The folder of a document's file by its last name alone ("…/2024"),
    // short enough for an alert that says which window keeps another file
    // of its name out; standard error names the whole path.
    static QString shortFolder(const QString &file);

    // A name with the document's ".tvr" added unless it already ends so
    // (letter case ignored): the name Save As suggests for a window of that
    // title, and the file it writes for a name the user typed, so that
    // File > Open lists the account. Any other ending is part of the name
    // ("Savings.2026" gives "Savings.2026.tvr"), as File > Open lists only
    // names ending in ".tvr".
    static QString withExtension(const QString &name);

    // Files larger than this are no account document (see Limits).
    static constexpr qint64 kMaximumFileSize = Limits::kMaximumDocumentSize;

    // Whether the reader would take in these bytes of the account's
    // document: no more bytes or lines than it reads, no amount of the
    // monthly or yearly lists beyond the largest it takes (what comes in is
    // refused before, this only makes sure), and balance lines of at most
    // 26 digits before the decimal point (routines::kMaxBalanceCents).
    // Texts and lists are read whatever their length. A save that would
    // pass this is refused, so that no file is ever written that its own
    // program calls damaged. contentProblem() says which limit it passes
    // (the first found: bytes, lines, automatic amounts, the initial
    // balance, the bank balance), fitsReader() whether none.
    static SaveProblem contentProblem(const Account &account, QByteArrayView bytes);
    static bool fitsReader(const Account &account, QByteArrayView bytes)
    {
        return contentProblem(account, bytes) == SaveProblem::None;
    }

private:
    SaveStatus writeWhole(const QString &path, bool autoSave, bool ownFile);
    // A write's outcome in this document's terms; takes the new file when
    // the write was a save of the account (written set).
    SaveStatus finishWrite(FileWriter::Outcome outcome, FileHold *written, const QString &path);

    Account &m_account;
    // The file read or last written, held; its path and its identity as
    // this document left it.
    FileHold m_hold;
    QString m_heldPath;
    FileIdentity m_identity;
    SaveProblem m_problem = SaveProblem::None;
    WriteFailure m_failure;
    // What the last successful save left in the file, to recognise an
    // auto-save that would write the same bytes again.
    QString m_savedPath;
    quint64 m_savedRevision = 0;
    QByteArray m_savedOutline;
};
