// Writing the automatic operations of an account into its ledger.
#include "ledger/Account.h"

#include "ledger/AutoCatchUp.h"
#include "numbers/Amounts.h"
#include "numbers/Clock.h"
#include "numbers/Dates.h"
#include "sounds/SoundOutput.h"
#include "texts/Limits.h"

namespace {

const QString kBeepMark = QStringLiteral(u"\u266A");

// The day of an automatic operation, lowered to the length of the month it
// is written for, and at least the 1st: a row whose day reads 0 would
// otherwise enter the ledger dated 00/mm/yyyy.
void clampDay(oLigne &ligne, int lastDay)
{
    const double day = routines::leadingNumber(ligne.jour);
    if (day > lastDay)
        ligne.jour = QString::number(lastDay);
    else if (day < 1)
        ligne.jour = QStringLiteral("1");
}

// The operation that a row of a monthly or yearly list writes: not pointed
// (the list's mark is no pointing), in the year it is written for; the
// caller sets the month.
oLigne lineOfRow(const AutoOperationModel &list, int row, const QString &annee)
{
    oLigne ligne = recordOfRow(list, row);
    ligne.pointage.clear();
    ligne.annee = annee;
    return ligne;
}

} // namespace

void Account::writeMonthly(const QString &mois, const QString &annee)
{
    const int count = m_autoMois->rowCount();
    const int lastDay = routines::nbjoursMois(routines::leadingInteger(mois), routines::leadingInteger(annee));
    for (int row = 0; row < count; ++row) {
        oLigne ligne = lineOfRow(*m_autoMois, row, annee);
        clampDay(ligne, lastDay);
        ligne.mois = mois;
        EcritOperation(ligne);
    }
}

void Account::writeYearly(const QString &mois, const QString &annee)
{
    const int count = m_autoAnnee->rowCount();
    const double month = routines::leadingNumber(mois);
    for (int row = 0; row < count; ++row) {
        oLigne ligne = lineOfRow(*m_autoAnnee, row, annee);
        const bool beeps = m_autoAnnee->cell(row, 0) == kBeepMark;
        // The chosen months, two digits each; a month named twice is
        // written twice.
        const QString months = m_autoAnnee->cell(row, 8);
        for (qsizetype at = 0; at < months.size(); at += 2) {
            const QString chunk = months.mid(at, 2);
            if (routines::leadingNumber(chunk) != month)
                continue;
            ligne.mois = chunk;
            if (beeps)
                SoundOutput::instance().playNamed(QStringLiteral("Blow"));
            clampDay(ligne, routines::nbjoursMois(routines::leadingInteger(chunk),
                                                  routines::leadingInteger(annee)));
            EcritOperation(ligne);
        }
    }
}

void Account::EcritOpAutoMois(const QString &mois, const QString &annee)
{
    writeMonthly(mois, annee);
}

void Account::EcritOpAutoAnnee(const QString &mois, const QString &annee)
{
    writeYearly(mois, annee);
    CalcSolde();
}

qint64 Account::automaticOperationsOf(int month) const
{
    qint64 count = m_autoMois->rowCount();
    for (int row = 0; row < m_autoAnnee->rowCount(); ++row) {
        const QString months = m_autoAnnee->cell(row, 8);
        for (qsizetype at = 0; at < months.size(); at += 2)
            count += routines::leadingNumber(months.mid(at, 2)) == month;
    }
    return count;
}

Account::CatchUpResult Account::AjouteOpAuto()
{
    CatchUpResult result;
    if (!AutoCatchUp::isRealMonth(gDateAuto)) {
        result.invalidMonth = true;
        return result;
    }
    const QDate today = Clock::instance().today();
    const qint64 target = qint64(today.year()) * 12 + today.month();
    qint64 perMonth[13] = {};
    for (int month = 1; month <= 12; ++month)
        perMonth[month] = automaticOperationsOf(month);
    qint64 adding = 0;
    for (qint64 index = AutoCatchUp::monthIndex(gDateAuto) + 1; index <= target; ++index) {
        adding += perMonth[(index - 1) % 12 + 1];
        if (m_ledger->rowCount() + adding > Limits::kMaximumOperations) {
            result.tooManyOperations = true;
            return result;
        }
    }
    // Counted in whole months, so a year end costs nothing and the mark
    // never lags behind a month already written.
    for (qint64 index = AutoCatchUp::monthIndex(gDateAuto) + 1; index <= target; ++index) {
        const qint64 year = (index - 1) / 12;
        const int month = int((index - 1) % 12) + 1;
        gDateAuto = year * 100 + month;
        const QString mm = routines::formatagedate(QString::number(month), 2);
        const QString yyyy = QString::number(year);
        writeYearly(mm, yyyy);
        writeMonthly(mm, yyyy);
        ++result.monthsWritten;
    }
    if (result.monthsWritten > 0)
        CalcSolde();
    return result;
}
