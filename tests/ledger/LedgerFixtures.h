#pragma once

#include "ledger/Account.h"
#include "numbers/Clock.h"
#include "settings/SettingsStore.h"
#include "sounds/SoundOutput.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Failed comparisons show texts as texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace fixtures {

// One ledger row; an empty order is filled by load().
inline LedgerCells row(const QString &date, const QString &debit = QString(),
                       const QString &credit = QString(), const QString &mark = QStringLiteral(" "),
                       const QString &description = QString(), const QString &order = QString())
{
    return {mark, date, QStringLiteral("CB"), description, QStringLiteral("Food"), debit, credit,
            QString(), order};
}

// Loads rows as shown into the account with that sort mode, numbering the
// order within each date oldest first (top-down for a positive mode,
// bottom-up for a negative one) where a row has none.
inline void load(Account &account, std::vector<LedgerCells> rows, qint64 mode,
                 const QString &initial = QStringLiteral("0.00"))
{
    const int count = int(rows.size());
    QString previous;
    int order = 0;
    for (int step = 0; step < count; ++step) {
        LedgerCells &cells = rows[size_t(mode < 0 ? count - 1 - step : step)];
        order = cells[LedgerColumn::Date] == previous ? order + 1 : 1;
        previous = cells[LedgerColumn::Date];
        if (cells[LedgerColumn::Order].isEmpty())
            cells[LedgerColumn::Order] = QString::number(order);
    }
    account.setTriListOperation(mode);
    account.setSoldeInit(initial);
    account.ledger()->setRows(rows);
}

inline void loadDates(Account &account, const QStringList &dates, qint64 mode)
{
    std::vector<LedgerCells> rows;
    for (const QString &date : dates)
        rows.push_back(row(date));
    load(account, rows, mode);
}

inline QStringList column(const Account &account, int column)
{
    QStringList texts;
    for (int r = 0; r < account.ledger()->rowCount(); ++r)
        texts << account.ledger()->cell(r, column);
    return texts;
}

inline oLigne operation(const QString &jour, const QString &mois, const QString &annee,
                        const QString &description = QString(), const QString &debit = QString(),
                        const QString &credit = QString())
{
    oLigne ligne;
    ligne.jour = jour;
    ligne.mois = mois;
    ligne.annee = annee;
    ligne.pointage = QStringLiteral(" ");
    ligne.nature = QStringLiteral("CB");
    ligne.description = description;
    ligne.code = QStringLiteral("Food");
    ligne.debit = debit;
    ligne.credit = credit;
    return ligne;
}

// Sets a fixed day and a recording sound output for one test, and puts the
// settings back to their state at program start.
class AccountTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        routines::resetSettingsToLoadValues();
        Clock::set(&clock);
        SoundOutput::set(&sounds);
    }
    void TearDown() override
    {
        Clock::set(nullptr);
        SoundOutput::set(nullptr);
        routines::resetSettingsToLoadValues();
    }

    FixedClock clock{QDate(2025, 2, 15)};
    RecordingSoundOutput sounds;
    Account account;
};

} // namespace fixtures
