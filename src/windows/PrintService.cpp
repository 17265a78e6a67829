#include "windows/PrintService.h"

#include "files/FilePath.h"
#include "files/SystemCalls.h"
#include "texts/ShownText.h"
#include "windows/DialogFolder.h"
#include "windows/FileChooser.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <algorithm>

#include <sys/stat.h>

namespace {

// The print dialog's button that chooses the PDF file opens the program's
// file dialog, which reads a name typed as the kernel does (Qt's would take
// ".." out as text), and the field shows the file the kernel reaches.
// Relative to the home folder, as the print dialog takes a name typed.
void chooseFileThroughTheProgram(QPrintDialog &dialog)
{
    auto *browse = dialog.findChild<QAbstractButton *>(QStringLiteral("fileBrowser"));
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!browse || !field)
        return;
    QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(browse, &QAbstractButton::clicked, &dialog, [&dialog, field] {
        QString current = field->text();
        if (!current.startsWith(u'/'))
            current = FilePath::joined(DialogFolder::shownFolder(FilePath::homeFolder()), current);
        const qsizetype slash = current.lastIndexOf(u'/');
        const QString chosen = FileChooser::instance().saveFile(
            &dialog, QCoreApplication::translate("QPrintDialog", "Print To File ..."),
            slash == 0 ? QStringLiteral("/") : current.left(slash), current.mid(slash + 1), QString());
        if (!chosen.isEmpty())
            field->setText(FilePath::clean(chosen));
    });
}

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
        chooseFileThroughTheProgram(dialog);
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
    // Its bytes as they are: a folder whose name is no UTF-8 is refused
    // by the printout, never taken for another.
    static const QString pdfFolder = FilePath::fromNative(qgetenv("TALLIVOR_PRINT_PDF"));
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
    // A name taken is looked at by a call made again when a signal
    // interrupts it, so that no earlier printout is taken for none and
    // replaced; a link to nothing counts as taken. A look-up that fails
    // otherwise leaves the name to the write, which says why.
    const auto taken = [](const QString &candidate) {
        struct stat status{};
        const QByteArray name = FilePath::toNative(candidate);
        return SystemCalls::retrying([&] { return ::lstat(name.constData(), &status); }) == 0;
    };
    QString path;
    for (int number = 1; path.isEmpty() || taken(path); ++number)
        path = FilePath::joined(m_folder, name + u' ' + QString::number(number) + QStringLiteral(".pdf"));
    return jobFor(pdfPrinter(path, setup));
}
