// The statistics window's date menus and Today buttons. The program sets
// the menus with their signals blocked, so that each user action computes
// once, on the period it ends with.
#include "statistics-windows/WStatResult.h"

#include "numbers/Amounts.h"
#include "numbers/Clock.h"
#include "numbers/Dates.h"
#include "statistics-windows/myPopUpMenu.h"

#include <QSignalBlocker>

void WStatResult::rebuildDays(myPopUpMenu *days, const myPopUpMenu *months, const myPopUpMenu *years)
{
    const int chosen = days->currentIndex();
    const int month = months->currentIndex() + 1;
    const int year = routines::leadingInteger(years->currentText());
    const int length = routines::nbjoursMois(month, year);
    const QSignalBlocker block(days);
    if (days->count() != length) {
        days->clear();
        QStringList rows;
        rows.reserve(length);
        for (int day = 1; day <= length; ++day)
            rows.append(QString::number(day));
        days->addItems(rows);
    }
    days->setCurrentIndex(chosen + 1 > length ? length - 1 : chosen);
}

void WStatResult::NbreJoursDebut()
{
    rebuildDays(m_start.days, m_start.months, m_start.years);
}

void WStatResult::NbreJoursFin()
{
    rebuildDays(m_end.days, m_end.months, m_end.years);
}

void WStatResult::selectToday(myPopUpMenu *days, myPopUpMenu *months, myPopUpMenu *years)
{
    const QDate today = Clock::instance().today();
    const Statistics::Period before = periodShown();
    {
        const QSignalBlocker blockDays(days);
        const QSignalBlocker blockMonths(months);
        const QSignalBlocker blockYears(years);
        // Year and month first, so that the day menu has the days of today's
        // month when the day is chosen.
        const int year = years->findText(QString::number(today.year()));
        if (year >= 0)
            years->setCurrentIndex(year);
        const int month = months->findText(QString::number(today.month()));
        if (month >= 0)
            months->setCurrentIndex(month);
        rebuildDays(days, months, years);
        const int day = days->findText(QString::number(today.day()));
        days->setCurrentIndex(day >= 0 ? day : days->count() - 1);
    }
    // Nothing changed, nothing to compute, as when the user chooses the
    // row already chosen.
    if (periodShown() != before)
        UpdateWStatResult();
}

void WStatResult::PushButtonTodayDeb_Pressed()
{
    selectToday(m_start.days, m_start.months, m_start.years);
}

void WStatResult::PushButtonTodayFin_Pressed()
{
    selectToday(m_end.days, m_end.months, m_end.years);
}

void WStatResult::PopJourDeb_SelectionChanged()
{
    UpdateWStatResult();
}

void WStatResult::PopMoisDeb_SelectionChanged()
{
    NbreJoursDebut();
    UpdateWStatResult();
}

void WStatResult::PopAnneeDeb_SelectionChanged()
{
    NbreJoursDebut();
    UpdateWStatResult();
}

void WStatResult::PopJourFin_SelectionChanged()
{
    UpdateWStatResult();
}

void WStatResult::PopMoisFin_SelectionChanged()
{
    NbreJoursFin();
    UpdateWStatResult();
}

void WStatResult::PopAnneeFin_SelectionChanged()
{
    NbreJoursFin();
    UpdateWStatResult();
}
