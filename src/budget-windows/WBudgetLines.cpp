// The budget window's lines: binding to an account, the selected category,
// validating a line, and OK.
#include "budget-windows/WBudget.h"

#include "budget/BudgetLines.h"
#include "budget/BudgetListModel.h"
#include "ledger/Account.h"
#include "ledger/LedgerModel.h"
#include "numbers/Amounts.h"
#include "numbers/Clock.h"
#include "settings/SettingsStore.h"
#include "sounds/SoundOutput.h"
#include "texts/TextTable.h"
#include "widgets/HeldText.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

void WBudget::Init(AccountHost *host)
{
    Account *bound = host ? host->account() : nullptr;
    QWidget *window = host ? host->accountWindow() : nullptr;
    if (!bound || !window)
        return;
    disconnect(m_hostWatch);
    m_link = AccountLink(host);
    m_hostWatch = connect(window, &QObject::destroyed, this, &WBudget::accountWindowDestroyed);
    // Set in full, so that it names only the account now bound.
    setWindowTitle(mFenetre1::Budget() + QStringLiteral(" - ") + window->windowTitle());

    {
        // No selection handling while the list is rebuilt: the first row is
        // selected once everything is in place.
        const QSignalBlocker blocker(m_listCategories->selectionModel());
        loadLines(*bound);
        m_listCategories->selectionModel()->clearSelection();
    }
    m_efCategorie->clear();
    m_efMensuel->clear();
    m_efAnnuel->clear();
    m_butBudgetModif->setEnabled(false);

    // Thirteen calendar months, this one included. The range searches put a
    // ledger sorted on another column back in date order.
    const QDate today = Clock::instance().today();
    const QString month = QString::number(today.month());
    m_indexDateDebut = bound->CalIndexDebut(QStringLiteral("01"), month, QString::number(today.year() - 1));
    m_indexDateFin = bound->CalIndexFin(QStringLiteral("31"), month, QString::number(today.year()));
    m_months = BudgetChart::monthsBefore(today);
    m_totals = BudgetChart::Totals();

    placeFromAccount(*bound);
    selectRow(0);
    // A list without rows selects nothing: the display is cleared all the
    // same.
    if (m_model->rowCount() == 0)
        ListCategories_SelectionChanged();
}

void WBudget::loadLines(const Account &account)
{
    m_model->setRows(BudgetLines::rowsFor(routines::ListeCategories, routines::NbCategories, account.ListeBudget,
                                          account.NbBudget));
}

int WBudget::selectedRow() const
{
    const QModelIndexList rows = m_listCategories->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().row() : -1;
}

void WBudget::selectRow(int row)
{
    QItemSelectionModel *selection = m_listCategories->selectionModel();
    if (row < 0 || row >= m_model->rowCount()) {
        selection->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_listCategories->scrollTo(index);
}

void WBudget::ListCategories_SelectionChanged()
{
    const int row = selectedRow();
    if (row < 0) {
        m_efCategorie->clear();
        m_efMensuel->clear();
        m_efAnnuel->clear();
        m_butBudgetModif->setEnabled(false);
        m_tfCredit->clear();
        m_tfDebit->clear();
        clearChart();
        return;
    }
    m_heldCategorie->setText(m_model->cell(row, BudgetListModel::Category));
    m_heldMensuel->setText(m_model->cell(row, BudgetListModel::Monthly));
    m_heldAnnuel->setText(m_model->cell(row, BudgetListModel::Yearly));
    m_butBudgetModif->setEnabled(true);
    m_tfCredit->clear();
    m_tfDebit->clear();
    double debit = 0;
    double credit = 0;
    // Rows count by their months, over the ledger as it is now: the rows
    // found at opening may have moved since (operations entered or
    // deleted, the ledger sorted on another column) while the window
    // stayed open.
    const Account *bound = account();
    const int rows = bound ? bound->ledger()->rowCount() : 0;
    CalculDebitCredit12mois(1, rows, m_heldCategorie->text(), debit, credit);
    // From the cents, so that a total of exactly zero shows as an empty
    // field, never as "-0.00".
    m_tfCredit->setText(routines::formatCents(m_totals.creditCents, true));
    m_tfDebit->setText(routines::formatCents(m_totals.debitCents, true));
    DrawGraphe();
}

void WBudget::ButBudgetModif_Pressed()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // An amount read longer than can be typed goes back as it was read:
    // the user could not change it.
    const auto amount = [](const HeldText *held) {
        if (held->isHeld())
            return held->text();
        bool accepted = true;
        const QString text = BudgetLines::validated(held->text(), &accepted);
        if (!accepted)
            SoundOutput::instance().beep();
        return text;
    };
    const QString monthly = amount(m_heldMensuel);
    const QString yearly = amount(m_heldAnnuel);
    m_model->setAmounts(row, monthly, yearly);
    DrawGraphe(monthly, yearly);
}

void WBudget::PushButton1_Pressed()
{
    if (Account *bound = account()) {
        const QStringList lines = BudgetLines::linesFrom(m_model->rows(), bound->ListeBudget, bound->NbBudget);
        bound->NbBudget = int(lines.size());
        // One spare entry beyond the last line, as the account always keeps.
        bound->ListeBudget = lines;
        bound->ListeBudget.append(QString());
        storeGeometry();
        bound->setBmodif(true);
    }
    hide();
}

void WBudget::PushButton2_Pressed()
{
    hide();
}
