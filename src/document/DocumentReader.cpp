#include "document/DocumentReader.h"

#include "document/DocumentLayout.h"
#include "document/DocumentLines.h"
#include "document/DocumentWriter.h"
#include "document/ReadTexts.h"
#include "ledger/Account.h"
#include "numbers/Amounts.h"
#include "numbers/Clock.h"
#include "numbers/Dates.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

using DocumentText::decode;
using DocumentText::field;

namespace {

const QString kDefaultWidths = QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%,0");

QString headerText(LineCursor &in)
{
    return decode(field(in.next(), 1));
}

qint64 headerInteger(LineCursor &in)
{
    return DocumentText::integer(field(in.next(), 1));
}

int headerInt(LineCursor &in)
{
    return DocumentText::smallInteger(field(in.next(), 1));
}

// A count line. The program always writes a count as a number: anything
// else means the lines around it cannot be trusted to stand in their place.
qint64 headerCount(LineCursor &in)
{
    const QByteArrayView value = field(in.next(), 1);
    if (!routines::isPlainNumber(QString::fromLatin1(value)))
        in.setMalformed();
    return DocumentText::integer(value);
}

// Whether the operation lines ahead hold, on average, the seven TABs that
// separate the eight fields of the oldest layout.
bool operationLinesHoldTheirFields(LineCursor ahead, qint64 count)
{
    const qsizetype lines = qsizetype(std::clamp<qint64>(count, 0, ahead.remaining()));
    qsizetype tabs = 0;
    for (qsizetype line = 0; line < lines; ++line)
        tabs += ahead.next().count('\t');
    return tabs >= 7 * lines;
}

class Reader
{
public:
    Reader(LineCursor &in, Account &account, const DocumentLayout &layout, const ReadContext &context)
        : m_in(in), m_account(account), m_layout(layout), m_context(context)
    {
    }

    void readOperations(qint64 count);
    void readBalances();
    void readEntryDateAndCheque();
    void readAutomatic();
    void readStatisticsPeriod();
    void readGeometry();
    void readAutoMonth();
    void readBudget();
    // The statistics period is shared by every open account: only a
    // document read whole may replace it.
    void applyStatisticsPeriod() const;

private:
    QString amount(QByteArrayView text);
    void ledgerAmount(QByteArrayView text, QString &display, qint64 &cents);
    void ledgerBalance(QByteArrayView text, LedgerModel::LoadedRow &row) const;
    // The program never writes an amount beyond the largest kept, nor an
    // initial or bank balance beyond the largest balance: a document that
    // holds one was damaged, and reads as such.
    void checkAmount(const QString &text, bool balance);
    void ledgerRow(QByteArrayView line, LedgerModel::LoadedRow &row, ReadTexts &texts);

    LineCursor &m_in;
    Account &m_account;
    const DocumentLayout &m_layout;
    const ReadContext &m_context;
    QString m_period[6];
    // Of the operation lines. Rows of one date read in a row share the
    // reading of their date; layouts without the order field number the
    // operations along each run of lines of one date, in file order.
    QByteArrayView m_previousDateField;
    bool m_firstRow = true;
    QString m_date;      // null: the text that m_dateKey makes
    QString m_dateShown; // the date as the row shows it
    int m_dateKey = 0;
    QString m_previousDate = QStringLiteral(" ");
    int m_counter = 1;
    quint32 m_markX = 0;
};

void Reader::checkAmount(const QString &text, bool balance)
{
    const bool kept = balance ? routines::ascBalanceCents(text).has_value() : routines::ascCents(text).has_value();
    if (!kept)
        m_in.setMalformed();
}

QString Reader::amount(QByteArrayView text)
{
    const QString value = decode(text);
    checkAmount(value, false);
    return m_layout.fileFormAmounts() ? routines::File2Util(value) : routines::Asc2Util(value);
}

void Reader::ledgerAmount(QByteArrayView text, QString &display, qint64 &cents)
{
    // The file form that this program writes: the row shows the text that
    // its number makes.
    if (m_layout.fileFormAmounts() && DocumentText::fileFormCents(text, cents)) {
        display = QString();
        return;
    }
    display = amount(text);
    // As the ledger reads a cell.
    cents = LedgerModel::centsOf(display);
}

void Reader::ledgerBalance(QByteArrayView text, LedgerModel::LoadedRow &row) const
{
    // Running balances are computed again once the document is read: they
    // are read as they stand, whatever their size.
    LedgerNumbers &number = row.numbers;
    qint64 cents = 0;
    if (m_layout.fileFormAmounts() && DocumentText::fileFormCents(text, cents)) {
        // Shown as the ledger shows a balance it computed: formatted from
        // its cents when the cell is read.
        number.setBalanceCents(cents);
        number.balanceComputed = true;
        return;
    }
    const QString value = decode(text);
    row.balance = m_layout.fileFormAmounts() ? routines::File2Util_solde(value) : routines::Asc2Util(value);
    number.setBalanceCents(LedgerModel::balanceCentsOf(row.balance));
}

void Reader::ledgerRow(QByteArrayView line, LedgerModel::LoadedRow &row, ReadTexts &texts)
{
    QByteArrayView fields[9];
    DocumentText::splitFields(line, fields, 9);
    LedgerNumbers &number = row.numbers;
    // A mark "x" was set since the document was last read: it reads as "X".
    row.mark = fields[0] == "x" ? m_markX : texts.index(fields[0]);
    number.pointed = row.mark == m_markX || fields[0] == "X";

    if (m_firstRow || fields[1] != m_previousDateField) {
        m_firstRow = false;
        m_previousDateField = fields[1];
        int day = 0, month = 0, year = 0;
        char text[10];
        if (DocumentText::plainDate(fields[1], day, month, year)) {
            day = std::min(day, routines::nbjoursMois(month, year));
            m_dateKey = year * 10000 + month * 100 + day;
            m_date = QString();
            LedgerModel::writeDate(m_dateKey, text);
            m_dateShown = QString::fromLatin1(text, 10);
        } else {
            m_date = routines::CorrectionDate(decode(fields[1]));
            m_dateKey = routines::DateNum(m_date);
            m_dateShown = m_date;
        }
    }
    row.date = m_date;
    number.dateKey = m_dateKey;
    if (m_dateShown != m_previousDate) {
        m_previousDate = m_dateShown;
        m_counter = 1;
    }

    row.type = texts.index(fields[2]);
    row.description = texts.index(fields[3]);
    row.category = texts.index(fields[4]);
    ledgerAmount(fields[5], row.debit, number.debitCents);
    ledgerAmount(fields[6], row.credit, number.creditCents);
    ledgerBalance(fields[7], row);

    int order = 0;
    if (!m_layout.hasOrderField())
        order = m_counter++;
    else if (!DocumentText::plainInteger(fields[8], order))
        order = int(std::clamp(std::trunc(routines::Asc2Dble(decode(fields[8]))), -2e9, 2e9));
    number.orderNumber = order;
}

void Reader::readOperations(qint64 count)
{
    const qsizetype lines = m_in.boundedCount(count);
    LedgerModel &ledger = *m_account.ledger();
    ReadTexts texts(ledger);
    ledger.loadRows(lines, [&](LedgerModel::LoadedRow &row) {
        // The table of texts starts afresh with the rows.
        if (m_markX == 0)
            m_markX = ledger.internText(QStringLiteral("X"));
        ledgerRow(m_in.next(), row, texts);
    });
}

void Reader::readBalances()
{
    const bool fileForm = m_layout.fileFormAmounts();
    QString initial;
    QString bank;
    if (fileForm) {
        initial = headerText(m_in);
        bank = headerText(m_in);
    } else {
        initial = decode(m_in.next());
        bank = decode(m_in.next());
    }
    checkAmount(initial, true);
    checkAmount(bank, true);
    m_account.setSoldeInit(fileForm ? routines::File2UtilSple(initial) : routines::Asc2UtilSple(initial));
    m_account.setSoldeBanque(fileForm ? routines::File2Util_solde(bank) : routines::Asc2Util(bank));
}

void Reader::readEntryDateAndCheque()
{
    m_account.joursaisie = headerText(m_in);
    m_account.moissaisie = headerText(m_in);
    m_account.anneesaisie = headerText(m_in);
    m_account.numerocheque = DocumentWriter::chequeNumberText(headerText(m_in));
}

void Reader::readAutomatic()
{
    AutoOperationModel &monthly = *m_account.FieldOpAutoMois();
    const qsizetype monthlyLines = m_in.boundedCount(headerCount(m_in));
    QList<QStringList> rows;
    rows.reserve(monthlyLines);
    QByteArrayView fields[9];
    for (qsizetype i = 0; i < monthlyLines; ++i) {
        DocumentText::splitFields(m_in.next(), fields, 7);
        QStringList cells;
        for (int f = 0; f < 5; ++f)
            cells << decode(fields[f]);
        cells << amount(fields[5]) << amount(fields[6]) << QString();
        rows.append(cells);
    }
    monthly.setRows(rows);

    AutoOperationModel &yearly = *m_account.FieldOpAutoAnnee();
    const qsizetype yearlyLines = m_in.boundedCount(headerCount(m_in));
    rows.clear();
    rows.reserve(yearlyLines);
    for (qsizetype i = 0; i < yearlyLines; ++i) {
        DocumentText::splitFields(m_in.next(), fields, 9);
        QStringList cells;
        for (int f = 0; f < 5; ++f)
            cells << decode(fields[f]);
        cells << amount(fields[5]) << amount(fields[6]);
        if (m_layout.nineFieldYearly()) {
            cells << decode(fields[7]) << decode(fields[8]);
        } else {
            // One date a year: its day stays, its month becomes the single
            // chosen month.
            const QString date = cells.at(1);
            cells[1] = date.left(2);
            cells << QStringLiteral(" ") << date.mid(3, 2);
        }
        rows.append(cells);
    }
    yearly.setRows(rows);
}

void Reader::readStatisticsPeriod()
{
    const QString year = QString::number(m_context.today.year());
    const QString fallbacks[6] = {QStringLiteral("01"), QStringLiteral("01"), year,
                                  QStringLiteral("31"), QStringLiteral("12"), year};
    // A value stays as read whenever it holds a non-zero digit.
    for (int i = 0; i < 6; ++i) {
        m_period[i] = headerText(m_in);
        if (routines::Asc2Dble(m_period[i]) == 0)
            m_period[i] = fallbacks[i];
    }
}

void Reader::applyStatisticsPeriod() const
{
    QString *const globals[6] = {&routines::StatJourDebut, &routines::StatMoisDebut, &routines::statAnneeDebut,
                                 &routines::StatJourFin,   &routines::statMoisFin,   &routines::statAnneeFin};
    for (int i = 0; i < 6; ++i)
        *globals[i] = m_period[i];
}

void Reader::readGeometry()
{
    // Places, sizes and splitters are kept as read: each window fits them
    // to the screen it opens on, and the account then keeps where it
    // opened. Until then a save writes them back as they were.
    Account &a = m_account;
    const auto read = [this, &a](std::initializer_list<int Account::*> fields) {
        for (int Account::*field : fields)
            a.*field = headerInt(m_in);
    };
    read({&Account::windowLeft, &Account::windowTop, &Account::windowWidth, &Account::windowHeight,
          &Account::SaisieLeft, &Account::SaisieTop, &Account::SaisieAutoMensLeft, &Account::SaisieAutoMensTop});
    if (m_layout.hasWindowSizes())
        read({&Account::wAutoMoisLeft, &Account::wAutoMoisTop, &Account::wAutoMoisWidth, &Account::wAutoMoisHeight});
    read({&Account::SaisieAutoAnneeLeft, &Account::SaisieAutoAnneeTop});
    if (m_layout.hasWindowSizes()) {
        read({&Account::wAutoAnneeLeft, &Account::wAutoAnneeTop, &Account::wAutoAnneeWidth,
              &Account::wAutoAnneeHeight, &Account::wStatistiquesLeft, &Account::wStatistiquesTop,
              &Account::wStatistiquesWidth, &Account::wStatistiquesHeight, &Account::wStatistiquesMiddle});
        a.wStatistiquesMiddleAsRead = true;
    }
    if (m_layout.hasDetailWindow())
        read({&Account::wDetailStatLeft, &Account::wDetailStatTop, &Account::wDetailStatWidth,
              &Account::wDetailStatHeight});
    if (m_layout.hasWindowSizes()) {
        read({&Account::wBudgetLeft, &Account::wBudgetTop, &Account::wBudgetWidth, &Account::wBudgetHeight,
              &Account::wBudgetMiddle});
        a.wBudgetMiddleAsRead = true;
    }
}

void Reader::readAutoMonth()
{
    const qint64 value = headerInteger(m_in);
    if (m_layout.autoMonthIsMonth()) {
        m_account.gDateAuto = value;
        return;
    }
    // Older layouts hold a flag: 1 when the entry month's automatic
    // operations are still to be written.
    const double year = routines::leadingNumber(m_account.anneesaisie);
    const double month = routines::leadingNumber(m_account.moissaisie);
    const double mark = std::trunc(year * 100 + (value == 1 ? month - 1 : month));
    m_account.gDateAuto = qint64(std::clamp(mark, -9.0e18, 9.0e18));
}

void Reader::readBudget()
{
    if (!m_layout.hasBudget())
        return;
    const qsizetype count = m_in.boundedCount(headerCount(m_in));
    QStringList entries(count + 1);
    static const QLatin1StringView comment("\t// one line of budget");
    for (qsizetype entry = 0; entry < count; ++entry) {
        QString line = decode(m_in.next());
        if (line.endsWith(comment))
            line.chop(comment.size());
        entries[entry] = line;
    }
    m_account.NbBudget = int(count);
    m_account.ListeBudget = entries;
}

} // namespace

ReadContext ReadContext::current()
{
    ReadContext context;
    context.today = Clock::instance().today();
    return context;
}

namespace DocumentReader {

QString normalizedColumnWidths(const QString &widths)
{
    const QStringList defaults = kDefaultWidths.split(u',');
    const QStringList entries = widths.split(u',');
    QStringList result;
    for (int i = 0; i < 8; ++i) {
        const QString entry = entries.value(i);
        result << (entry.isEmpty() ? defaults.at(i) : entry);
    }
    result[3] = QStringLiteral("1*");
    result << QStringLiteral("0");
    return result.join(u',');
}

ReadResult read(QByteArrayView bytes, Account &account, const ReadContext &context)
{
    const DocumentLines lines(bytes);
    if (lines.tooMany())
        return {DocumentStatus::Damaged, 0};
    LineCursor in(lines);

    // A first field that is not a number is no document at all (any text
    // would otherwise read as an empty account of the oldest layout). A
    // version is a few characters: a long field is not even decoded, so that
    // a file of one huge line costs no more than its bytes.
    const QByteArrayView firstField = field(in.next(), 1);
    const QString first = firstField.size() <= 64 ? decode(firstField) : QString();
    if (!routines::isPlainNumber(first))
        return {DocumentStatus::Damaged, 0};
    const double version = std::trunc(routines::leadingNumber(first));
    if (!DocumentLayout::accepted(static_cast<long long>(std::clamp(version, -1e9, 1e9))))
        return {DocumentStatus::Refused, int(std::clamp(version, -1e9, 1e9))};

    DocumentLayout layout;
    layout.version = int(version);
    qint64 count = layout.version;
    if (layout.versioned()) {
        if (layout.hasSortLine())
            account.setTriListOperation(std::clamp<qint64>(headerInteger(in), -(qint64(1) << 30),
                                                           qint64(1) << 30));
        if (layout.hasColumnWidths())
            account.columnWidths = normalizedColumnWidths(headerText(in));
        count = headerCount(in);
    }

    // Lines that cannot hold the fields of operations are no operations:
    // read as rows, they would cost hundreds of bytes for each of theirs.
    if (!operationLinesHoldTheirFields(in, count))
        return {DocumentStatus::Damaged, layout.version};

    Reader reader(in, account, layout, context);
    reader.readOperations(count);
    reader.readBalances();
    reader.readEntryDateAndCheque();
    reader.readAutomatic();
    reader.readStatisticsPeriod();
    reader.readGeometry();
    reader.readAutoMonth();
    reader.readBudget();

    // Text after the last line of the layout: a count smaller than the lines
    // it stands for has shifted every line after it.
    if (in.textRemains())
        in.setMalformed();
    if (in.damaged())
        return {DocumentStatus::Damaged, layout.version};
    reader.applyStatisticsPeriod();
    return {DocumentStatus::Read, layout.version};
}

} // namespace DocumentReader
