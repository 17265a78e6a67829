// The account window's menu commands, the rules that enable them, and the
// print button.
#include "account-windows/Fenetre1.h"

#include "ledger/Account.h"
#include "texts/TextTable.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// Most of the names bound here are used again in Event_MenuBarSelected, which finds the items by
// the same strings in order to enable them. A name changed in one place has to change in the
// other.
void Fenetre1::AddMenuHandlers()
{
    bindMenuHandler(QStringLiteral("FileFermer"), [this] { FileFermer_Action(); });
    bindMenuHandler(QStringLiteral("FileImport"), [this] { FileImport_Action(); });
    bindMenuHandler(QStringLiteral("FileExporter"), [this] { FileExporter_Action(); });
    bindMenuHandler(QStringLiteral("FileSave"), [this] { FileSave_Action(); });
    bindMenuHandler(QStringLiteral("FileSaveAs"), [this] { SaveAs_Action(); });
    bindMenuHandler(QStringLiteral("FilePrintSetup"), [this] { FilePrintSetup_Action(); });
    bindMenuHandler(QStringLiteral("FilePrint"), [this] { FilePrint_Action(); });
    bindMenuHandler(QStringLiteral("FilePrintSelect"), [this] { FilePrintSelect_Action(); });
    bindMenuHandler(QStringLiteral("EditCopym"), [this] { EditCopyM_Action(); });
    bindMenuHandler(QStringLiteral("EditPaste"), [this] { EditPaste_Action(); });
    bindMenuHandler(QStringLiteral("EditClear"), [this] { EditClear_Action(); });
    bindMenuHandler(QStringLiteral("CalculSoldeBanque"), [this] { CalculSoldeBanque_Action(); });
    bindMenuHandler(QStringLiteral("CalculSoldes"), [this] { CalculSoldes_Action(); });
    bindMenuHandler(QStringLiteral("CalculBudget"), [this] { CalculBudget_Action(); });
    bindMenuHandler(QStringLiteral("CalculStatistiques"), [this] { CalculStatistiques_Action(); });
    bindMenuHandler(QStringLiteral("OpAutoMois"), [this] { OpAutoMois_Action(); });
    bindMenuHandler(QStringLiteral("OpAutoAnnee"), [this] { OpAutoAnnee_Action(); });
}

// Sets the items from the selection, the clipboard and the number of rows. CalculStatistiques and
// FilePrintSelect are switched both ways; the others are only turned on here, so with no row
// selected EditCopym and EditPaste keep the state they already had.
void Fenetre1::Event_MenuBarSelected()
{
    MenuBar1 &bar = MenuBar1::instance();
    const auto enable = [&bar](const char *name, bool enabled = true) {
        if (QAction *item = bar.item(QString::fromLatin1(name)))
            item->setEnabled(enabled);
    };
    // None of these waits for a selection. EditClear is among them, so SupOperations can be
    // reached with no row selected.
    for (const char *name : {"FileImport", "FileExporter", "FileSave", "FilePrint", "FilePrintSetup", "FileSaveAs",
                             "CalculSoldeBanque", "CalculSoldes", "OpAutoMois", "OpAutoAnnee", "EditClear"})
        enable(name);

    const LedgerSelection selected = selection();
    if (!selected.isEmpty()) {
        enable("EditCopym");
        // Whether it holds text, without fetching the text: this runs at
        // every change of the selection, and another program may hold a
        // large clipboard.
        const QMimeData *held = QGuiApplication::clipboard()->mimeData();
        // mimeData() can return null, hence the first test. Pasting needs a selected row as well
        // as text, since this stands inside the selection branch.
        if (held && held->hasText())
            enable("EditPaste");
    }
    enable("CalculStatistiques", m_account->ledger()->rowCount() >= 2);
    // The same limit of two as in selectionPrintRange. Were it lower here, FilePrintSelect would
    // be offered for a single row and then print the whole ledger.
    const bool several = selected.count() >= 2;
    enable("FilePrintSelect", several);
    MenuBar1::setItemText(bar.item(QStringLiteral("FileExporter")),
                          several ? mMenu::mExporterSelect() : mMenu::mExporter());
}

// Fills the pair that printLedger takes, in one of two forms: a first and last row counted from 1,
// or the first selected row with the number of selected rows negated. The sign of the second value
// tells the forms apart.
void Fenetre1::selectionPrintRange(int &first, int &last) const
{
    const LedgerSelection selected = selection();
    if (selected.count() >= 2) {
        // With selected.first() at 4 and three rows selected, this gives 5 and -3.
        first = selected.first() + 1;
        last = -selected.count();
    } else {
        // An empty ledger gives 1 and 0, a range that holds no row.
        first = 1;
        last = m_account->ledger()->rowCount();
    }
}

void Fenetre1::FileFermer_Action()
{
    close();
}

void Fenetre1::FileImport_Action()
{
    importOperations();
}

void Fenetre1::FileExporter_Action()
{
    exportOperations();
}

void Fenetre1::FileSave_Action()
{
    Enregistre(false);
}

void Fenetre1::SaveAs_Action()
{
    EnregistreSous();
}

void Fenetre1::FilePrintSetup_Action()
{
    printSetup();
}

// Passes the full range whatever is selected, unlike FilePrintSelect_Action.
void Fenetre1::FilePrint_Action()
{
    printLedger(1, m_account->ledger()->rowCount());
}

void Fenetre1::FilePrintSelect_Action()
{
    int first = 1;
    int last = 0;
    selectionPrintRange(first, last);
    // printLedger reads the selection again for itself, so the selection must not change between
    // working out the range and this call.
    printLedger(first, last);
}

// With fewer than two rows selected, the button prints the whole ledger.
void Fenetre1::BoutonPrint_Pressed()
{
    FilePrintSelect_Action();
}

void Fenetre1::EditCopyM_Action()
{
    copyToClipboard();
}

void Fenetre1::EditPaste_Action()
{
    pasteFromClipboard();
}

void Fenetre1::EditClear_Action()
{
    SupOperations();
}

void Fenetre1::CalculSoldeBanque_Action()
{
    m_account->CalcSoldeBanque();
}

void Fenetre1::CalculSoldes_Action()
{
    m_account->CalcSolde();
}

void Fenetre1::CalculBudget_Action()
{
    openBudget();
}

void Fenetre1::CalculStatistiques_Action()
{
    if (m_account->ledger()->rowCount() == 0)
        return;
    // The statistics read the ledger in date order, in its last direction. A
    // ledger already in date order is left as it is, so that looking at the
    // statistics never makes the account ask to be saved.
    const qint64 mode = m_account->TriListOperation();
    // The sign of the mode gives the direction, and 1 or -1 means date order. So -3 leads to
    // TriParDateDown, 0 or 4 to TriParDateUp, and 1 or -1 to no sort.
    if (mode < 0 && mode != -1)
        m_account->TriParDateDown();
    else if (mode >= 0 && mode != 1)
        m_account->TriParDateUp();
    // Comes after the sort, because this call hands the account to the statistics window.
    openStatistics();
}

void Fenetre1::OpAutoMois_Action()
{
    openMonthlyWindow();
}

void Fenetre1::OpAutoAnnee_Action()
{
    openYearlyWindow();
}
