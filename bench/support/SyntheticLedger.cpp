/*
 * Generates ledger rows from a count and a seed, with dates spread evenly over a fixed span and
 * types, texts and amounts drawn from one random sequence. load() fills an account with them and
 * then has the balances computed. The automatic operations follow fixed formulas instead, using
 * the same word lists.
 */
#include "support/SyntheticLedger.h"

#include "ledger/Account.h"
#include "numbers/Amounts.h"

#include <QStringList>

#include <random>

namespace SyntheticLedger {

namespace {

const QStringList kTypes = {"CB", "Cheque", "Transfer", "Cash", "Auto Transf.", "Direct debit"};
const QStringList kCategories = {"Food", "Home", "Car", "Health", "Leisure", "Salary", "Taxes",
                                 "Clothes", "Gifts", "Travel", "Bank", "Misc"};
const QStringList kWords = {"Grocery", "Bakery", "Rent", "Electricity", "Water", "Phone", "Internet",
                            "Fuel", "Pharmacy", "Doctor", "Cinema", "Restaurant", "Books", "Salary",
                            "Insurance", "Garage", "Train", "Hotel", "Market", "Butcher", "Gift",
                            "School", "Sport", "Garden", "Hardware", "Coffee", "Taxi", "Parking"};

} // namespace

QDate firstDay()
{
    return QDate(2000, 1, 1);
}

QDate lastDay()
{
    // 9000 days on from 1 January 2000 is 22 August 2024.
    return firstDay().addDays(9000);
}

std::vector<LedgerCells> rows(int count, unsigned seed)
{
    // Every draw advances this one sequence, so adding, dropping or moving a draw changes the rows
    // after it for the same seed.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<qint64> small(100, 50000);
    std::uniform_int_distribution<qint64> large(100000, 400000);
    std::vector<LedgerCells> result;
    result.reserve(size_t(count));
    const qint64 span = firstDay().daysTo(lastDay());
    QString previousDate;
    int order = 0;
    for (int i = 0; i < count; ++i) {
        // The first row falls on the first day and the last row on the last: 4 rows get offsets of
        // 0, 3000, 6000 and 9000 days. A single row would divide by zero, so it takes offset 0.
        const QDate day = firstDay().addDays(count > 1 ? span * i / (count - 1) : 0);
        const QString date = day.toString(QStringLiteral("dd/MM/yyyy"));
        order = date == previousDate ? order + 1 : 1;
        previousDate = date;
        const bool credit = percent(random) < 10;
        // About one row in ten is a credit, averaging 2,500.00 against 250.50 for a debit, so
        // money in and out stay close: roughly 250 against 225 per row.
        const qint64 cents = credit ? large(random) : small(random);
        LedgerCells cells;
        // The newest twentieth stays unmarked: 5 rows of 100, and none below 20 rows, where count
        // / 20 is 0.
        cells[LedgerColumn::Mark] = i < count - count / 20 ? QStringLiteral("X") : QStringLiteral(" ");
        cells[LedgerColumn::Date] = date;
        cells[LedgerColumn::Type] = kTypes.at(int(random() % kTypes.size()));
        cells[LedgerColumn::Description] =
            kWords.at(int(random() % kWords.size())) + u' ' + QString::number(random() % 500);
        cells[LedgerColumn::Category] = kCategories.at(int(random() % kCategories.size()));
        cells[credit ? LedgerColumn::Credit : LedgerColumn::Debit] = routines::formatCents(cents, true);
        cells[LedgerColumn::Order] = QString::number(order);
        result.push_back(std::move(cells));
    }
    return result;
}

void load(Account &account, int count, unsigned seed)
{
    account.setTriListOperation(1);
    account.setSoldeInit(QStringLiteral("1,000.00"));
    account.ledger()->setRows(rows(count, seed));
    account.CalcSolde();
    account.CalcSoldeBanque();
    account.setBmodif(false);
}

void addAutomaticOperations(Account &account)
{
    for (int i = 0; i < 10; ++i) {
        // Days run 01, 04 and so on up to 28, which every month has, and amounts from 10.00 to
        // 100.00.
        account.FieldOpAutoMois()->appendRow({" ", QString::number(1 + i * 3).rightJustified(2, u'0'),
                                              kTypes.at(i % kTypes.size()), kWords.at(i) + QStringLiteral(" monthly"),
                                              kCategories.at(i % kCategories.size()),
                                              routines::formatCents(1000 * (i + 1), true), "", ""});
    }
    const QStringList months = {"0106", "0307", "03061012", "12"};
    for (int i = 0; i < months.size(); ++i) {
        account.FieldOpAutoAnnee()->appendRow({"", QStringLiteral("28 JFMAMJJASOND"), QStringLiteral("Transfer"),
                                               kWords.at(10 + i) + QStringLiteral(" yearly"),
                                               QStringLiteral("Taxes"), QStringLiteral("250.00"), "", "",
                                               months.at(i)});
    }
}

} // namespace SyntheticLedger
