#include "SyntheticLedger.h"

#include "account/Account.h"
#include "foundations/Amounts.h"

#include <QDate>
#include <QStringList>

#include <random>
#include <vector>

namespace SyntheticLedger {

std::unique_ptr<Account> makeAccount(int operations, unsigned seed)
{
    static const QStringList types = {QStringLiteral("CB"), QStringLiteral("Cheque"),
                                      QStringLiteral("Transfer"), QStringLiteral("Auto Transf.")};
    static const QStringList categories = {QStringLiteral("Ordinary spent"), QStringLiteral("Cash"),
                                           QStringLiteral("Car"), QStringLiteral("Food"),
                                           QStringLiteral("Salary"), QStringLiteral("Leisure")};
    std::mt19937 random(seed);
    auto account = std::make_unique<Account>();
    account->setTriListOperation(1);
    account->setSoldeInit(QStringLiteral("1500.00"));

    std::vector<LedgerCells> rows;
    rows.reserve(size_t(operations));
    QDate date(1990, 1, 1);
    int order = 0;
    for (int i = 0; i < operations; ++i) {
        if (random() % 3 == 0) {
            date = date.addDays(1);
            order = 0;
        }
        ++order;
        const bool credit = random() % 5 == 0;
        const qint64 cents = qint64(random() % (credit ? 400000 : 25000)) + 1;
        const QString amount = routines::formatCents(cents, true);
        LedgerCells cells;
        cells[LedgerColumn::Mark] = i < operations * 9 / 10 ? QStringLiteral("X") : QStringLiteral(" ");
        cells[LedgerColumn::Date] = date.toString(QStringLiteral("dd/MM/yyyy"));
        cells[LedgerColumn::Type] = types.at(int(random() % types.size()));
        cells[LedgerColumn::Description] = QStringLiteral("Shop %1 purchase").arg(random() % 2000);
        cells[LedgerColumn::Category] = categories.at(int(random() % categories.size()));
        cells[credit ? LedgerColumn::Credit : LedgerColumn::Debit] = amount;
        cells[LedgerColumn::Order] = QString::number(order);
        rows.push_back(std::move(cells));
    }
    account->ledger()->setRows(rows);
    account->CalcSolde();
    account->CalcSoldeBanque();

    account->joursaisie = QStringLiteral("15");
    account->moissaisie = QStringLiteral("3");
    account->anneesaisie = QStringLiteral("2025");
    account->numerocheque = QStringLiteral("123456");
    account->gDateAuto = 202503;
    account->FieldOpAutoMois()->appendRow({QStringLiteral(" "), QStringLiteral("01"), QStringLiteral("Auto Transf."),
                                          QStringLiteral("Rent"), QStringLiteral("Ordinary spent"),
                                          QStringLiteral("650.00"), QString()});
    account->FieldOpAutoAnnee()->appendRow({QStringLiteral(" "), QStringLiteral("05 ......J.....D"),
                                           QStringLiteral("CB"), QStringLiteral("Insurance"),
                                           QStringLiteral("Car"), QStringLiteral("320.50"), QString(),
                                           QStringLiteral("641.00"), QStringLiteral("0612")});
    account->NbBudget = 2;
    account->ListeBudget = {QStringLiteral("Food\t150.00\t1800.00"), QStringLiteral("Car\t\t600.00"),
                            QString()};
    return account;
}

} // namespace SyntheticLedger
