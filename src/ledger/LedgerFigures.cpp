// The widest figures of the ledger's columns, for laying the list out.
#include "ledger/LedgerModel.h"

#include "numbers/WholeFigures.h"

namespace {

constexpr int kFigureColumns[] = {LedgerColumn::Date, LedgerColumn::Debit, LedgerColumn::Credit,
                                  LedgerColumn::Balance};

// The rows of a column's lowest and highest number.
template <typename Number>
struct Ends
{
    Number lowest = 0;
    Number highest = 0;
    // -1 means that nothing was added yet, so the first value sets both ends whatever its sign.
    int lowestRow = -1;
    int highestRow = -1;

    void add(Number value, int row)
    {
        // Strict comparisons keep the first row among equal values.
        if (lowestRow < 0 || value < lowest) {
            lowest = value;
            lowestRow = row;
        }
        if (highestRow < 0 || value > highest) {
            highest = value;
            highestRow = row;
        }
    }
};

} // namespace

QString LedgerModel::widestFigure(int column) const
{
    if (column < 0 || column >= LedgerColumn::Count)
        return QString();
    // The texts stay valid as long as the model's revision does; one pass fills all columns, so
    // asking for each column in turn measures the ledger once.
    if (m_widestFigures.measured && m_widestFigures.revision == m_revision)
        return m_widestFigures.texts[size_t(column)];

    Ends<qint64> date, debit, credit;
    // Balances are sums that can pass 64 bits.
    Ends<routines::WideCents> balance;
    const int count = rowCount();
    for (int row = 0; row < count; ++row) {
        const LedgerNumbers &n = m_numbers[m_order[size_t(row)]];
        date.add(n.dateKey, row);
        debit.add(n.debitCents, row);
        credit.add(n.creditCents, row);
        // Without a computed balance the number is not what the cell shows; a text written there
        // is measured in the second pass.
        if (n.balanceComputed)
            balance.add(n.balanceCents(), row);
    }
    const std::pair<int, std::pair<int, int>> ends[] = {
        {LedgerColumn::Date, {date.lowestRow, date.highestRow}},
        {LedgerColumn::Debit, {debit.lowestRow, debit.highestRow}},
        {LedgerColumn::Credit, {credit.lowestRow, credit.highestRow}},
        {LedgerColumn::Balance, {balance.lowestRow, balance.highestRow}}};
    WidestFigures measured;
    measured.measured = true;
    measured.revision = m_revision;
    std::array<WholeFigures::WidestText, LedgerColumn::Count> widest;
    for (const auto &[figureColumn, end] : ends) {
        for (const int row : {end.first, end.second}) {
            // The lowest number is measured as well as the highest, since a minus sign can make it
            // the wider text: -1,000.00 is longer than 1,000.00.
            if (row >= 0)
                widest[size_t(figureColumn)].add(cell(row, figureColumn));
        }
    }
    // Cells kept as written ("1.5", "5/1/2024") show their own texts.
    std::vector<bool> freed(m_unusual.size(), false);
    // An entry given back by releaseSlot still holds the texts of its old row, so the free ones
    // are marked and passed over; otherwise a removed row could go on widening a column.
    for (const quint32 index : m_freeUnusual)
        freed[index] = true;
    for (size_t index = 0; index < m_unusual.size(); ++index) {
        if (freed[index])
            continue;
        const UnusualTexts &texts = m_unusual[index];
        const std::pair<int, quint32> written[] = {{LedgerColumn::Date, texts.date},
                                                   {LedgerColumn::Debit, texts.debit},
                                                   {LedgerColumn::Credit, texts.credit},
                                                   {LedgerColumn::Balance, texts.balance}};
        for (const auto &[figureColumn, text] : written) {
            if (text != kFromNumbers)
                widest[size_t(figureColumn)].add(m_texts.text(text));
        }
    }
    // The other columns keep an empty text, for which headerData answers an invalid value.
    for (const int figureColumn : kFigureColumns)
        measured.texts[size_t(figureColumn)] = widest[size_t(figureColumn)].text();
    m_widestFigures = std::move(measured);
    return m_widestFigures.texts[size_t(column)];
}
