#pragma once

#include <QDate>
#include <QtGlobal>

// Today's date and the tick counter reach the program through this seam, so
// that tests (and whole-program runs with TALLIVOR_TODAY=YYYY-MM-DD) fix them.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    // Sixtieths of a second since the program started.
    virtual qint64 ticks() const = 0;

    static Clock &instance();
    // Replaces the clock for the rest of the run (not owned); nullptr restores
    // the system clock.
    static void set(Clock *clock);
};

// A clock that tests set to a day of their choosing.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDate day) : m_day(day) {}
    QDate today() const override { return m_day; }
    qint64 ticks() const override { return m_ticks; }
    void setToday(QDate day) { m_day = day; }
    void advance(qint64 ticks) { m_ticks += ticks; }

private:
    QDate m_day;
    qint64 m_ticks = 0;
};
