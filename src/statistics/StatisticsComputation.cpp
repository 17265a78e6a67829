#include "statistics/StatisticsComputation.h"

#include "ledger/Account.h"
#include "ledger/LedgerModel.h"
#include "numbers/Amounts.h"
#include "settings/SettingsStore.h"
#include "texts/TextCompare.h"
#include "texts/TextTable.h"

#include <QDate>
#include <QHash>
#include <QList>

#include <utility>

namespace Statistics {

namespace {

// The positions of the names of a settings list, found for a ledger text
// with letter case ignored. A name listed twice has two positions, and an
// operation of that name counts on both rows. Ledger texts repeat, so each
// distinct text is folded and looked up once per computation.
class NameIndex
{
public:
    struct Match
    {
        const QList<int> *positions = nullptr;
        bool plainNumber = false;
    };

    explicit NameIndex(const QStringList &names)
    {
        for (int position = 0; position < names.size(); ++position)
            m_byFoldedName[names.at(position).toCaseFolded()].append(position);
    }

    Match find(const QString &text)
    {
        const auto seen = m_seen.constFind(text);
        if (seen != m_seen.constEnd())
            return *seen;
        Match match;
        const auto found = m_byFoldedName.constFind(text.toCaseFolded());
        match.positions = found != m_byFoldedName.constEnd() ? &*found : &m_none;
        match.plainNumber = routines::isPlainNumber(text);
        m_seen.insert(text, match);
        return match;
    }

private:
    // Built once and never changed afterwards, so pointers to its lists stay valid.
    QHash<QString, QList<int>> m_byFoldedName;
    QHash<QString, Match> m_seen;
    const QList<int> m_none;
};

// The first `count` entries of a settings list (fewer when it holds fewer).
QStringList firstEntries(const QStringList &list, int count)
{
    return list.mid(0, qBound(0, count, int(list.size())));
}

std::vector<ResultRow> entryRows(const QStringList &names)
{
    std::vector<ResultRow> rows;
    rows.reserve(size_t(names.size()) + 2);
    for (const QString &name : names)
        rows.push_back(ResultRow{name, ResultRow::Entry});
    return rows;
}

void appendOtherAndTotal(std::vector<ResultRow> &rows)
{
    rows.push_back(ResultRow{mDialogs::AutresCodes(), ResultRow::Other});
    rows.push_back(ResultRow{mDialogs::Total(), ResultRow::Total});
}

// A date from numbers that need not make one: the month and the day carry
// over as on a calendar (the 31st of April is the 1st of May).
QDate carriedDate(int year, int month, int day)
{
    if (year < 1)
        return QDate();
    const QDate first(year, 1, 1);
    return first.addMonths(month - 1).addDays(day - 1);
}

// Budget lines: "category TAB monthly TAB yearly". The amounts are read the
// same way wherever a budget amount is read, whatever the decimal mark, with
// every digit they hold; one beyond the largest kept reads as no amount. The
// budget of the period, (monthly * 12 + yearly) * seconds / 31,536,000, is
// computed exactly and rounded once to the cent: an amount rounded before
// it is multiplied would move the budget by whole cents.
void applyBudgets(const Account &account, qint64 days, std::vector<ResultRow> &categories)
{
    // Whole days: a day that changes the clock for the summer still counts
    // a day, so the budget of a period does not depend on the time zone.
    const qint64 seconds = days * 24 * 60 * 60;
    const int lines = qBound(0, account.NbBudget, int(account.ListeBudget.size()));
    for (int i = 0; i < lines; ++i) {
        const QStringList fields = account.ListeBudget.at(i).split(u'\t');
        const QString category = fields.value(0);
        const routines::WideCents budget =
            routines::centsOverSeconds(routines::budgetPerYear(fields.value(1), fields.value(2)), seconds).value_or(0);
        // Set, not added: of two lines for one category the later one stands.
        for (ResultRow &row : categories) {
            if (routines::sameText(category, row.name))
                row.budgetCents = budget;
        }
    }
}

} // namespace

Period Period::fromSettings()
{
    return {routines::StatJourDebut, routines::StatMoisDebut, routines::statAnneeDebut,
            routines::StatJourFin,   routines::statMoisFin,   routines::statAnneeFin};
}

void Period::toSettings() const
{
    const std::pair<QString *, const QString *> fields[] = {
        {&routines::StatJourDebut, &jourDebut}, {&routines::StatMoisDebut, &moisDebut},
        {&routines::statAnneeDebut, &anneeDebut}, {&routines::StatJourFin, &jourFin},
        {&routines::statMoisFin, &moisFin},     {&routines::statAnneeFin, &anneeFin},
    };
    for (const auto &[setting, value] : fields) {
        if (!value->isEmpty())
            *setting = *value;
    }
}

Tables Tables::fromSettings()
{
    Tables tables;
    tables.categories = firstEntries(routines::ListeCategories, routines::NbCategories);
    tables.types = firstEntries(routines::ListeNature, routines::nbNature);
    for (const QString &preset : firstEntries(routines::ListeLibelles, routines::NbLibelles))
        tables.descriptions.append(preset.section(u'\t', 0, 0));
    tables.chequeType = routines::nature00();
    return tables;
}

qint64 periodDays(const Period &period)
{
    using routines::leadingInteger;
    const QDate start = carriedDate(leadingInteger(period.anneeDebut), leadingInteger(period.moisDebut),
                                    leadingInteger(period.jourDebut));
    const QDate end = carriedDate(leadingInteger(period.anneeFin), leadingInteger(period.moisFin),
                                  leadingInteger(period.jourFin));
    if (!start.isValid() || !end.isValid())
        return 0;
    return start.daysTo(end);
}

double periodYears(const Period &period)
{
    return double(periodDays(period)) / 365.0;
}

double sliceHue(int row, int categoryCount)
{
    const double place = double(row) / double(categoryCount + 1);
    if (row % 2 == 0)
        return place / 2 * 9 / 10;
    return ((place + 0.1) / 2 + 0.5) * 9 / 10;
}

bool isUncharted(const QString &name)
{
    return name.startsWith(QStringLiteral("\u2022\u2022"));
}

Result compute(Account &account, const Period &period, const Tables &tables)
{
    Result result;
    const LedgerModel &ledger = *account.ledger();
    if (ledger.rowCount() == 0)
        return result;

    // The range searches put the ledger back in date order when it is
    // sorted on another column, so the direction is read after them.
    result.indexDebut = account.CalIndexDebut(period.jourDebut, period.moisDebut, period.anneeDebut);
    result.indexFin = account.CalIndexFin(period.jourFin, period.moisFin, period.anneeFin);
    const bool descending = account.TriListOperation() < 0;
    const int span = result.indexFin - result.indexDebut;
    // A period must hold two operations at least, in the ledger's direction.
    if ((!descending && span <= 0) || (descending && span >= 0)) {
        result.status = Result::Refused;
        return result;
    }
    result.status = Result::Computed;

    result.categories = entryRows(tables.categories);
    appendOtherAndTotal(result.categories);
    result.types = entryRows(tables.types);
    result.descriptions = entryRows(tables.descriptions);
    appendOtherAndTotal(result.descriptions);

    // Cheque-numbered operations count on the last type named as the cheque
    // type, else on the first type; with no type at all, on none.
    int chequeRow = result.types.empty() ? -1 : 0;
    for (int position = 0; position < tables.types.size(); ++position) {
        if (routines::sameText(tables.types.at(position), tables.chequeType))
            chequeRow = position;
    }

    applyBudgets(account, periodDays(period), result.categories);

    if (descending)
        std::swap(result.indexDebut, result.indexFin);

    NameIndex categories(tables.categories);
    NameIndex types(tables.types);
    NameIndex descriptions(tables.descriptions);
    ResultRow &otherCategory = result.categories[result.categories.size() - 2];
    ResultRow &otherDescription = result.descriptions[result.descriptions.size() - 2];
    using routines::WideCents;
    const auto add = [](ResultRow &row, WideCents debit, WideCents credit) {
        row.debitCents += debit;
        row.creditCents += credit;
    };
    const auto count = [&add](ResultRow &row, WideCents debit, WideCents credit) {
        ++row.count;
        add(row, debit, credit);
    };

    WideCents totalDebit = 0;
    WideCents totalCredit = 0;
    const int last = qMin(result.indexFin, ledger.rowCount());
    for (int row = qMax(result.indexDebut, 1) - 1; row < last; ++row) {
        const LedgerNumbers &numbers = ledger.numbers(row);
        const qint64 debit = numbers.debitCents;
        const qint64 credit = numbers.creditCents;
        totalDebit += debit;
        totalCredit += credit;

        const NameIndex::Match category = categories.find(ledger.cell(row, LedgerColumn::Category));
        for (int position : *category.positions)
            add(result.categories[size_t(position)], debit, credit);
        if (category.positions->isEmpty())
            add(otherCategory, debit, credit);

        const NameIndex::Match type = types.find(ledger.cell(row, LedgerColumn::Type));
        if (type.plainNumber) {
            if (chequeRow >= 0)
                count(result.types[size_t(chequeRow)], debit, credit);
        } else {
            for (int position : *type.positions)
                count(result.types[size_t(position)], debit, credit);
        }

        const NameIndex::Match description = descriptions.find(ledger.cell(row, LedgerColumn::Description));
        for (int position : *description.positions)
            count(result.descriptions[size_t(position)], debit, credit);
        if (description.positions->isEmpty())
            add(otherDescription, debit, credit);
    }

    result.totalDebitCents = totalDebit;
    result.totalCreditCents = totalCredit;
    add(result.categories.back(), totalDebit, totalCredit);
    add(result.descriptions.back(), totalDebit, totalCredit);
    return result;
}

} // namespace Statistics
