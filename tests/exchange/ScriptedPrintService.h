#pragma once

#include "windows/PrintService.h"

#include <QPrinter>

#include <functional>

// Prints to a PDF file of the test's choosing, the printer dialog answered
// as the test says; records the dialogs asked for.
class ScriptedPrintService : public PrintService
{
public:
    QString outputPath;
    bool cancel = false;
    // Sets the printer as the user leaves the printer dialog (the pages to
    // print); by default "All", which Qt reports as pages 0 to 0.
    std::function<void(QPrinter &)> printerDialog = [](QPrinter &printer) {
        printer.setPrintRange(QPrinter::AllPages);
        printer.setFromTo(0, 0);
    };
    // Changes the page set-up as the user does in the page set-up dialog.
    std::function<void(QPageLayout &)> setupDialog;
    int printerDialogs = 0;
    int setupDialogs = 0;
    QWidget *printerDialogParent = nullptr;

    void pageSetup(QPageLayout &setup, QWidget *) override
    {
        ++setupDialogs;
        if (!setup.isValid())
            setup = QPrinter().pageLayout();
        if (setupDialog)
            setupDialog(setup);
    }

    Job choosePrinter(const QPageLayout &setup, QWidget *parent) override
    {
        ++printerDialogs;
        printerDialogParent = parent;
        if (cancel)
            return {};
        std::unique_ptr<QPrinter> printer = pdfPrinter(outputPath, setup);
        if (printerDialog)
            printerDialog(*printer);
        return jobFor(std::move(printer));
    }
};
