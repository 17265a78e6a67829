#pragma once

#include <QPageLayout>
#include <QPageRanges>
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

// The page set-up and printer dialogs, behind a seam: the program shows
// Qt's dialogs; tests, and runs with TALLIVOR_PRINT_PDF=<folder>, print to
// PDF files without asking.
class PrintService
{
public:
    // A printer ready to paint on, and the pages the user asked for (empty:
    // every page).
    struct Job
    {
        std::unique_ptr<QPrinter> printer;
        QPageRanges pages;
        // How many times the program prints the document: the copies asked
        // for when the printer does not make them itself (a PDF file), else
        // 1, the printer then making them.
        int copies = 1;
    };

    virtual ~PrintService() = default;

    // Shows the page set-up dialog over that page set-up (an invalid one is
    // the printer's default); what the user confirms stays in it.
    virtual void pageSetup(QPageLayout &setup, QWidget *parent) = 0;
    // Shows the printer dialog for that page set-up; a job without printer
    // when the user cancels. Its button that chooses a PDF file opens the
    // program's own file dialog (FileChooser).
    virtual Job choosePrinter(const QPageLayout &setup, QWidget *parent) = 0;

    static PrintService &instance();
    // Not owned; nullptr restores what the environment chooses.
    static void set(PrintService *service);

    // The job of a printer as the printer dialog left it.
    static Job jobFor(std::unique_ptr<QPrinter> printer);
    // The pages a printer was set to print: empty for all of them, which Qt
    // reports as the range 0 to 0.
    static QPageRanges chosenPages(const QPrinter &printer);
    // A printer that writes a PDF file with that page set-up.
    static std::unique_ptr<QPrinter> pdfPrinter(const QString &path, const QPageLayout &setup);
};

// Prints every job into a new PDF file of the folder, named after the
// window's title ("Savings.tvr 1.pdf", "Savings.tvr 2.pdf", ...), every page,
// with the page set-up as it stands; the page set-up asks nothing. The
// file is the folder's, whatever the title: a "/" of the title becomes "_",
// and a title that begins with ":" is a name like any other.
class PdfPrintService : public PrintService
{
public:
    explicit PdfPrintService(const QString &folder) : m_folder(folder) {}

    void pageSetup(QPageLayout &setup, QWidget *parent) override;
    Job choosePrinter(const QPageLayout &setup, QWidget *parent) override;

private:
    QString m_folder;
};
