#include "windows/PrintService.h"

#include "files/SystemCalls.h"
#include "texts/ShownText.h"

#include <QDir>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <algorithm>

#include <sys/stat.h>

namespace {

class DialogPrintService : public PrintService
{
public:
    void pageSetup(QPageLayout &setup, QWidget *parent) override
    {
        QPrinter printer(QPrinter::HighResolution);
        if (setup.isValid())
            printer.setPageLayout(setup);
        QPageSetupDialog dialog(&printer, parent);
        if (dialog.exec() == QDialog::Accepted)
            setup = printer.pageLayout();
    }

    Job choosePrinter(const QPageLayout &setup, QWidget *parent) override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (setup.isValid())
            printer->setPageLayout(setup);
        QPrintDialog dialog(printer.get(), parent);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return jobFor(std::move(printer));
    }
};

PrintService *g_service = nullptr;

} // namespace

PrintService &PrintService::instance()
{
    if (g_service)
        return *g_service;
    static const QString pdfFolder = qEnvironmentVariable("TALLIVOR_PRINT_PDF");
    if (!pdfFolder.isEmpty()) {
        static PdfPrintService pdf(pdfFolder);
        return pdf;
    }
    static DialogPrintService dialogs;
    return dialogs;
}

void PrintService::set(PrintService *service)
{
    g_service = service;
}

PrintService::Job PrintService::jobFor(std::unique_ptr<QPrinter> printer)
{
    Job job;
    job.pages = chosenPages(*printer);
    // A printer that makes copies (through the print system) is sent one;
    // otherwise Qt leaves the copies to the program.
    if (!printer->supportsMultipleCopies())
        job.copies = std::max(printer->copyCount(), 1);
    job.printer = std::move(printer);
    return job;
}

QPageRanges PrintService::chosenPages(const QPrinter &printer)
{
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0)
        return {};
    return printer.pageRanges();
}

std::unique_ptr<QPrinter> PrintService::pdfPrinter(const QString &path, const QPageLayout &setup)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    if (setup.isValid())
        printer->setPageLayout(setup);
    return printer;
}

void PdfPrintService::pageSetup(QPageLayout &, QWidget *)
{
}

namespace {

// Bytes of a file's name that a PDF's name takes from its window's title:
// a name holds at most 255 bytes, and the title of a statistics detail
// carries the name of its category, type or description, of any length.
constexpr qsizetype kTitleBytes = 200;

} // namespace

PrintService::Job PdfPrintService::choosePrinter(const QPageLayout &setup, QWidget *parent)
{
    QString name = parent ? ShownText::head(parent->windowTitle(), kTitleBytes).toString() : QString();
    while (name.toUtf8().size() > kTitleBytes)
        name = ShownText::head(name, name.size() - 1).toString();
    name.replace(u'/', u'_');
    if (name.isEmpty())
        name = QStringLiteral("Tallivor");
    const QDir folder(m_folder);
    // A name taken is looked at by a call made again when a signal
    // interrupts it, so that no earlier printout is taken for none and
    // replaced; a link to nothing counts as taken. A look-up that fails
    // otherwise leaves the name to the write, which says why.
    const auto taken = [](const QString &candidate) {
        struct stat status{};
        const QByteArray name = QFile::encodeName(candidate);
        return SystemCalls::retrying([&] { return ::lstat(name.constData(), &status); }) == 0;
    };
    QString path;
    for (int number = 1; path.isEmpty() || taken(path); ++number)
        path = folder.filePath(QStringLiteral("%1 %2.pdf").arg(name).arg(number));
    return jobFor(pdfPrinter(path, setup));
}
