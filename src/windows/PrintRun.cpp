#include "windows/PrintRun.h"

#include "document/AccountDocument.h"
#include "exchange/PrintActivity.h"
#include "windows/PrintService.h"
#include "exchange/TablePrinter.h"
#include "files/FileHold.h"
#include "files/FilePath.h"
#include "files/FileReplacement.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"
#include "windows/DocumentWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Between two turns of the event loop while pages are drawn: often enough
// for Cancel to answer at once, seldom enough to cost nothing beside a page.
constexpr qint64 kProgressIntervalMs = 30;

// Where the pages go. A PDF file is drawn into a temporary file beside it,
// which replaces it only once complete and synced; any other printer is
// drawn on directly.
class PrintOutput
{
public:
    PrintOutput(QPrinter &printer, const PrintRun::OwnDocument &ownDocument) : m_printer(printer)
    {
        if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
            return;
        // As the kernel reads the name: a ".." after a link is not taken
        // out as text.
        m_path = FilePath::absolute(printer.outputFileName());
        // A name that is no text would be written under another name.
        if (!FilePath::isText(m_path)) {
            m_problem = AccountDocument::SaveProblem::NameNotText;
            return;
        }
        // A printout is no document: the file of an open account (this
        // window's too, which is told as the export tells it) or one
        // another program holds is never replaced.
        if (ownDocument && ownDocument(m_path)) {
            m_problem = AccountDocument::SaveProblem::OwnDocument;
            return;
        }
        if (DocumentWindow::documentShown(m_path) || FileHold::isHeldElsewhere(m_path)) {
            m_problem = AccountDocument::SaveProblem::HeldElsewhere;
            return;
        }
        m_file = std::make_unique<FileReplacement>(m_path);
        if (!m_file->open()) {
            m_problem = AccountDocument::SaveProblem::WriteFailed;
            m_failure = m_file->failure();
            m_file.reset();
            return;
        }
        // The printer as the dialog left it, drawn by the same engine.
        m_pdf = std::make_unique<QPdfWriter>(&m_file->device());
        m_pdf->setPdfVersion(printer.pdfVersion());
        m_pdf->setResolution(printer.resolution());
        m_pdf->setPageLayout(printer.pageLayout());
        m_pdf->setTitle(printer.docName());
        m_pdf->setCreator(printer.creator());
    }

    // False when the file cannot even be started.
    bool ready() const { return m_problem == AccountDocument::SaveProblem::None; }
    QPagedPaintDevice &device() { return m_pdf ? static_cast<QPagedPaintDevice &>(*m_pdf) : m_printer; }
    // A write to the file already failed: drawing on is in vain.
    bool failing() const { return m_file && m_file->failed(); }

    // Before the printer ends a printout that stops half-way: the print
    // system is asked to drop the job (Qt's PDF and CUPS printers cannot).
    void stopJob()
    {
        if (!m_file)
            m_printer.abort();
    }
    // Once the printer has ended: the file takes its place when the
    // printout is complete; otherwise it goes, and the file that was there
    // stays. Nothing drawn, nothing written (a range beyond the last page).
    bool close(bool complete, bool drawn)
    {
        if (!m_file)
            return true;
        if (!complete || !drawn) {
            if (m_file->failed()) {
                m_problem = AccountDocument::SaveProblem::WriteFailed;
                m_failure = m_file->failure();
            }
            m_file->cancel();
            return true;
        }
        WriteTarget target;
        target.rule = WriteTarget::Rule::NotHeldElsewhere;
        switch (m_file->commit(target)) {
        case FileWriter::Outcome::Written: return true;
        case FileWriter::Outcome::HeldElsewhere: m_problem = AccountDocument::SaveProblem::HeldElsewhere; break;
        default:
            m_problem = AccountDocument::SaveProblem::WriteFailed;
            m_failure = m_file->failure();
            break;
        }
        return false;
    }

    // The failure said in the alert and on standard error; a printer that
    // failed without a file has only the first line to show.
    void report(QWidget *parent) const
    {
        if (m_path.isEmpty()) {
            const QString printer = m_printer.printerName();
            std::fprintf(stderr, "Tallivor: the printout%s%s was not printed.\n", printer.isEmpty() ? "" : " on ",
                         qPrintable(printer));
            Erreurs::ErreurStr(Erreurs::erreur11(), parent);
            return;
        }
        const AccountDocument::SaveProblem problem =
            m_problem == AccountDocument::SaveProblem::None ? AccountDocument::SaveProblem::WriteFailed : m_problem;
        AccountDocument::reportNotWritten("the printout", m_path, "written", problem, m_failure);
        Erreurs::ErreurStr(AccountDocument::saveAlert(problem, m_path, m_failure), parent);
    }

private:
    QPrinter &m_printer;
    QString m_path;
    // The writer draws into the file: it goes first.
    std::unique_ptr<FileReplacement> m_file;
    std::unique_ptr<QPdfWriter> m_pdf;
    AccountDocument::SaveProblem m_problem = AccountDocument::SaveProblem::None;
    WriteFailure m_failure;
};

// Pages of the range (empty: all of them) among the first `pages`.
int pagesInRange(const QPageRanges &range, int pages)
{
    if (range.isEmpty())
        return pages;
    int count = 0;
    for (int page = 1; page <= pages; ++page)
        count += range.contains(page) ? 1 : 0;
    return count;
}

// The progress dialog of a long printout: "Page N" of the pages to print.
class Progress
{
public:
    Progress(QWidget *window, int pages)
        : m_dialog(routines::PageN() + QString::number(1), mDialogs::bAnnuler(), 0, pages, window)
    {
        m_dialog.setObjectName(QStringLiteral("PrintProgress"));
        if (window)
            m_dialog.setWindowTitle(window->windowTitle());
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setAutoReset(false);
        m_dialog.setAutoClose(false);
        m_dialog.setMinimumDuration(0);
        m_dialog.setValue(0);
        m_dialog.show();
        QCoreApplication::processEvents();
        m_sinceUpdate.start();
    }

    // Page `page` of the pages to print starts; false once cancelled.
    bool pageStarted(int page)
    {
        if (!m_dialog.wasCanceled() && m_sinceUpdate.elapsed() >= kProgressIntervalMs) {
            m_dialog.setLabelText(routines::PageN() + QString::number(page));
            m_dialog.setValue(std::min(page - 1, m_dialog.maximum()));
            QCoreApplication::processEvents();
            m_sinceUpdate.restart();
        }
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
    QElapsedTimer m_sinceUpdate;
};

// Ends the printout of PrintActivity on every path.
struct ActivityScope
{
    ~ActivityScope() { PrintActivity::instance().end(); }
};

} // namespace

namespace PrintRun {

Outcome print(QWidget *window, const QPageLayout &setup, const QFont &font, const Document &document,
              const OwnDocument &ownDocument)
{
    PrintActivity &activity = PrintActivity::instance();
    if (!activity.begin())
        return Outcome::Refused;
    ActivityScope scope;
    const QPointer<QWidget> parent(window);

    PrintService::Job job = PrintService::instance().choosePrinter(setup, window);
    // A quit asked while the printer dialog was up prints nothing.
    if (!job.printer || activity.cancelRequested())
        return Outcome::Cancelled;

    PrintOutput output(*job.printer, ownDocument);
    if (!output.ready()) {
        output.report(parent);
        return Outcome::Failed;
    }
    QPagedPaintDevice &device = output.device();

    int pagesToPrint = 0;
    {
        TablePrinter layout(TablePrinter::LayoutOnly(), device, font);
        document(layout);
        pagesToPrint = pagesInRange(job.pages, layout.page()) * std::max(job.copies, 1);
    }

    bool cancelled = false;
    bool failing = false;
    int printed = 0;
    {
        std::unique_ptr<Progress> progress;
        if (pagesToPrint > kPagesWithoutProgress)
            progress = std::make_unique<Progress>(parent, pagesToPrint);
        TablePrinter printer(device, font, job.pages);
        printer.setPageStarted([&] {
            ++printed;
            if (output.failing())
                failing = true;
            else if ((progress && !progress->pageStarted(printed)) || activity.cancelRequested())
                cancelled = true;
            return !failing && !cancelled;
        });
        printer.printCopies(job.copies, [&] { document(printer); });
        if (cancelled || failing)
            output.stopJob();
        const bool ended = printer.finish();
        failing = failing || !ended;
        if (!output.close(!cancelled && !failing, printer.begun()))
            failing = true;
    }
    if (failing) {
        output.report(parent);
        return Outcome::Failed;
    }
    return cancelled ? Outcome::Cancelled : Outcome::Printed;
}

} // namespace PrintRun
