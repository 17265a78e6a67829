#include "account-windows/ExchangeCommands.h"

#include "account-windows/Fenetre1.h"
#include "entry-windows/ReplaceFile.h"
#include "exchange/LedgerClipboard.h"
#include "exchange/OperationEntry.h"
#include "exchange/OperationExport.h"
#include "exchange/OperationImport.h"
#include "files/FilePath.h"
#include "files/FileTypes.h"
#include "ledger/Account.h"
#include "numbers/Clock.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"
#include "widgets/WaitCursor.h"
#include "windows/DialogFolder.h"
#include "windows/FileChooser.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLocale>
#include <QTableView>

#include <cstdio>
#include <optional>

namespace ExchangeCommands {

namespace {

// The suggestion, in the dialog's folder: another open account whose
// document bears that name would refuse it, so the next free number is
// taken instead ("Savings 2.txt").
QString exportSuggestion(const Fenetre1 &window, const QString &folder)
{
    const QString name = OperationExport::suggestedName(window.windowTitle());
    const QDir dir(folder);
    if (!Fenetre1::openAccountOfFile(dir.filePath(name), &window))
        return name;
    const QString stem = name.chopped(4);
    for (int number = 2;; ++number) {
        const QString numbered = stem + QStringLiteral(" %1.txt").arg(number);
        if (!Fenetre1::openAccountOfFile(dir.filePath(numbered), &window))
            return numbered;
    }
}

// Said as every write that does not happen is: on standard error too.
void refuseExport(Fenetre1 &window, AccountDocument::SaveProblem problem, const QString &file)
{
    AccountDocument::reportNotWritten("the export", file, "written", problem);
    Erreurs::ErreurStr(AccountDocument::saveAlert(problem, file), &window);
}

// An import stopped at a line whose debit, credit or balance is no
// amount, with the operations of the lines before it added: which file,
// which line, and how many were added, so that the user does not import
// them twice. The alert's words first, under erreur10.
QString importStop(const QString &path, int line, qsizetype added)
{
    QString count;
    if (added == 0)
        count = Erreurs::ImportAddedNone();
    else if (added == 1)
        count = Erreurs::ImportAddedOne();
    else
        count = Erreurs::ImportAddedMany().arg(added);
    return Erreurs::erreur10() + u'\n'
        + Erreurs::ImportStoppedAt().arg(QString::number(line), QDir::toNativeSeparators(path)) + u'\n' + count;
}

// The same in one line of standard error.
void reportImportStop(const QString &path, int line, qsizetype added)
{
    QByteArray count;
    if (added == 0)
        count = "No operation was added.";
    else if (added == 1)
        count = "1 operation from the lines before it was added.";
    else
        count = QByteArray::number(added) + " operations from the lines before it were added.";
    std::fprintf(stderr, "Tallivor: the import of %s stopped at line %d: %s %s\n",
                 qPrintable(QDir::toNativeSeparators(path)), line, qPrintable(Erreurs::erreur10()), count.constData());
}

// Why a file is refused whole, under Erreurs::ImportRefused(); empty for
// a file read or unreadable (told by tellUnreadable()).
QString importRefusal(OperationImport::FileStatus status)
{
    using OperationImport::FileStatus;
    switch (status) {
    case FileStatus::NotText: return Erreurs::ImportNotText();
    case FileStatus::TooLarge:
        return Erreurs::ImportTooLarge().arg(QString::number(OperationImport::kMaximumFileSize / (1024 * 1024))
                                             + QStringLiteral(" MB"));
    case FileStatus::TooManyLines:
        return Erreurs::ImportTooManyLines().arg(QLocale().toString(qlonglong(OperationImport::kMaximumLines)));
    case FileStatus::Read:
    case FileStatus::Unreadable: break;
    }
    return QString();
}

// What became of an import that added nothing, said as a refused write is:
// in the alert, the heading, why, then the file; and in one line of
// standard error, the file named by its own bytes.
void tellAboutImport(Fenetre1 &window, const QString &path, const char *outcome, const QString &said,
                     const QString &alert)
{
    const QString file = FilePath::absolute(path);
    std::fprintf(stderr, "Tallivor: the import of %s %s: %s\n",
                 FilePath::toNative(QDir::toNativeSeparators(file)).constData(), outcome, qPrintable(said));
    Erreurs::ErreurStr(AccountDocument::aboutFile(alert, file), &window);
}

// A file refused whole.
void refuseImport(Fenetre1 &window, const QString &path, const QString &why)
{
    tellAboutImport(window, path, "was refused", why, Erreurs::ImportRefused() + u'\n' + why);
}

// A file that could not be read, said as a document that cannot be opened
// is: what is wrong and why, then the file; on standard error, in the
// system's own words.
void tellUnreadable(Fenetre1 &window, const QString &path, int error)
{
    tellAboutImport(window, path, "failed", AccountDocument::unreadableDiagnostic(error),
                    AccountDocument::unreadableText(error));
}

} // namespace

void FileExporter(Fenetre1 &window)
{
    Account &account = *window.account();
    if (account.ledger()->rowCount() == 0)
        return;
    const OperationExport::Range range = OperationExport::rangeOf(*account.ledger(), window.selection());
    const QString folder = DialogFolder::forDocument(account.myFile);
    const QString path = FileChooser::instance().saveFile(
        &window, QString(), folder, exportSuggestion(window, folder),
        FileTypes::dialogFilter(QStringLiteral("Document;text/tab;text/csv")));
    if (path.isEmpty())
        return;
    // Refused before any file is touched and before the question about
    // replacing one, each saying why: a name of another kind; this
    // window's own document, which a few exported rows would replace; and
    // the document of another open account (the file itself). The writer refuses a document
    // that another program holds.
    // Named, compared and written as the kernel reads the name: a ".."
    // after a link is not taken out as text.
    const QString file = FilePath::absolute(path);
    const std::optional<ExchangeFormats::Format> format = ExchangeFormats::formatOf(file);
    if (!format) {
        refuseExport(window, AccountDocument::SaveProblem::NameEnding, file);
        return;
    }
    if (window.isDocumentFile(file)) {
        refuseExport(window, AccountDocument::SaveProblem::OwnDocument, file);
        return;
    }
    // Another account's document, not another file of its name: an export
    // opens no document, so two of one name are no matter here.
    if (DocumentWindow::documentShown(file)) {
        refuseExport(window, AccountDocument::SaveProblem::HeldElsewhere, file);
        return;
    }
    // The only question about replacing a file (the dialog asks none).
    if (!ReplaceFile::mayReplace(file, &window, ReplaceFile::With::Export))
        return;
    AccountDocument::SaveProblem problem = AccountDocument::SaveProblem::None;
    WriteFailure failure;
    bool written = false;
    {
        const WaitCursor busy;
        written = OperationExport::write(account, file, *format, range, &problem, &failure);
    }
    if (!written) {
        if (problem == AccountDocument::SaveProblem::None)
            problem = AccountDocument::SaveProblem::WriteFailed;
        AccountDocument::reportNotWritten("the export", file, "written", problem, failure);
        Erreurs::ErreurStr(AccountDocument::saveAlert(problem, file, failure), &window);
        return;
    }
    DialogFolder::remember(file);
}

void FileImport(Fenetre1 &window)
{
    const QString path = FileChooser::instance().openFile(&window, QString(),
                                                          FileTypes::dialogFilter(QStringLiteral("text/tab;text/csv")));
    if (path.isEmpty())
        return;
    const std::optional<ExchangeFormats::Format> format = ExchangeFormats::formatOf(path);
    // Told by name before the file is opened.
    if (!format || *format == ExchangeFormats::Format::Document) {
        refuseImport(window, path, Erreurs::ImportNameEnding());
        return;
    }
    std::optional<WaitCursor> busy(std::in_place);
    const OperationImport::FileText file = OperationImport::readFile(path);
    switch (file.status) {
    case OperationImport::FileStatus::Unreadable:
        busy.reset();
        tellUnreadable(window, path, file.error);
        return;
    case OperationImport::FileStatus::NotText:
    case OperationImport::FileStatus::TooLarge:
    case OperationImport::FileStatus::TooManyLines:
        busy.reset();
        refuseImport(window, path, importRefusal(file.status));
        return;
    case OperationImport::FileStatus::Read:
        break;
    }
    const OperationImport::Operations read = OperationImport::readOperations(file.text, *format);
    if (!OperationEntry::hasRoomFor(*window.account(), read.batch.operations.size())) {
        busy.reset();
        Erreurs::ErreurStr(Erreurs::Erreur22(), &window);
        return;
    }
    const qsizetype added = OperationEntry::enter(*window.account(), read.batch).size();
    busy.reset();
    // One alert window shows one message at a time: both in one, the stop
    // first.
    QStringList messages;
    if (read.refusedLine > 0) {
        const QString imported = QFileInfo(path).absoluteFilePath();
        reportImportStop(imported, read.refusedLine, added);
        messages << importStop(imported, read.refusedLine, added);
    }
    if (read.batch.shortened)
        messages << Erreurs::Erreur23();
    if (!messages.isEmpty())
        Erreurs::ErreurStr(messages.join(u'\n'), &window);
}

void Copy2Clipboard(Fenetre1 &window)
{
    const QList<int> rows = window.selection().rows();
    if (rows.isEmpty())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard)
        clipboard->setText(LedgerClipboard::Copy2Clipboard(*window.account()->ledger(), rows));
}

void Paste4Clipboard(Fenetre1 &window)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    const OperationEntry::Batch batch = LedgerClipboard::operationsOf(clipboard->text(), Clock::instance().today());
    if (batch.operations.empty())
        return;
    // The only reports a paste makes: it adds all its lines or none.
    if (batch.amountBeyondLargest) {
        Erreurs::ErreurStr(Erreurs::erreur10(), &window);
        return;
    }
    if (!OperationEntry::hasRoomFor(*window.account(), batch.operations.size())) {
        Erreurs::ErreurStr(Erreurs::Erreur22(), &window);
        return;
    }
    // The row of the last operation is selected once they are entered: the
    // selection before is dropped first, not carried row by row through the
    // ledger's return to date order (a copy of every row pasted back would
    // carry 100,000 of them).
    window.ListOperation()->selectionModel()->clearSelection();
    const QList<quint64> ids = OperationEntry::enter(*window.account(), batch);
    window.selectLedgerRow(window.account()->ledger()->rowOfId(ids.last()));
    if (batch.shortened)
        Erreurs::ErreurStr(Erreurs::Erreur23(), &window);
}

} // namespace ExchangeCommands
