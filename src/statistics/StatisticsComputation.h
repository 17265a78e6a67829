#pragma once

#include "numbers/Amounts.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

class Account;

// The statistics of an account over a period: the operations of the period
// totalled per category, per type of payment and per preset description,
// with the budgeted debit of each category. No window: the statistics
// window shows what this computes.
//
// Amounts are integer cents, summed exactly. The ledger is read once, row
// by row, through the ledger's public cells and numbers; each name is looked
// up in a hash of the settings' names (letter case ignored), so the cost is
// one pass over the period whatever the number of categories.
namespace Statistics {

// One row of a result list.
struct ResultRow
{
    enum Kind {
        Entry, // a category, type or preset description of the settings
        Other, // operations of no listed category or description
        Total, // every operation of the period
    };
    QString name;
    Kind kind = Entry;
    // Operations counted on the row (type and description lists; zero is
    // shown as an empty cell).
    int count = 0;
    routines::WideCents debitCents = 0;
    routines::WideCents creditCents = 0;
    // Budgeted debit of the period (category list; zero is shown empty).
    routines::WideCents budgetCents = 0;
};

// The period as the six texts of the date pop-ups (plain decimal numbers).
struct Period
{
    QString jourDebut;
    QString moisDebut;
    QString anneeDebut;
    QString jourFin;
    QString moisFin;
    QString anneeFin;

    bool operator==(const Period &) const = default;

    // The statistics period that the application shares between accounts.
    static Period fromSettings();
    // Writes it back into the shared period; an empty text never replaces
    // a value there.
    void toSettings() const;
};

// The names the operations are totalled against, in the settings' order.
struct Tables
{
    QStringList categories;
    QStringList types;
    // The description of each preset (its first TAB-separated field).
    QStringList descriptions;
    // The cheque type: operations whose type is a number (a cheque number)
    // are counted on the last type of that name.
    QString chequeType;

    // The lists and counts of the settings store, as they stand.
    static Tables fromSettings();
};

struct Result
{
    enum Status {
        Computed,
        EmptyLedger, // nothing computed; the lists stay empty
        Refused,     // the period does not fit the ledger's date order
    };
    Status status = EmptyLedger;
    // Rows (1-based) of the period's first and last operation: after a
    // computation indexDebut <= indexFin in either date direction; when
    // refused, as the ledger's range search gave them.
    int indexDebut = 0;
    int indexFin = 0;
    routines::WideCents totalDebitCents = 0;
    routines::WideCents totalCreditCents = 0;
    // Categories, then the other row and the Total row.
    std::vector<ResultRow> categories;
    // Types only.
    std::vector<ResultRow> types;
    // Preset descriptions, then the other row and the Total row.
    std::vector<ResultRow> descriptions;
};

// Finds the period's rows in the account's ledger (putting a ledger sorted on
// another column back in date order, as every range search does), refuses a
// period that holds fewer than two operations or runs against the ledger's
// date order, and totals the operations of the period.
Result compute(Account &account, const Period &period, const Tables &tables);

// Length of the period in years of 365 days, from the start day to the end
// day (the end day not counted). 0 when either date cannot be a date.
double periodYears(const Period &period);
// The same in days.
qint64 periodDays(const Period &period);

// Hue (0 to 1 of the colour circle) of the pie slice of category list row
// `row`, spaced by the number of categories: neighbouring rows fall in
// opposite halves of the circle, and a row keeps its colour whichever other
// rows are charted.
double sliceHue(int row, int categoryCount);

// A row whose name begins with two bullets (the Total row) is never charted.
bool isUncharted(const QString &name);

} // namespace Statistics
