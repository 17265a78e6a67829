/*
 * Hands out one process-wide clock: the one given to set(), or else a system clock built at the
 * first call that needs it, whose day an environment variable can fix.
 */
#include "numbers/Clock.h"

#include <QElapsedTimer>

namespace {

class SystemClock : public Clock
{
public:
    SystemClock()
    {
        m_elapsed.start();
        const QByteArray forced = qgetenv("TALLIVOR_TODAY");
        if (!forced.isEmpty())
            m_forced = QDate::fromString(QString::fromLatin1(forced), Qt::ISODate);
    }
    QDate today() const override
    {
        return m_forced.isValid() ? m_forced : QDate::currentDate();
    }
    // Multiplied before dividing, so 50 ms give 3 ticks instead of 0.
    qint64 ticks() const override { return m_elapsed.elapsed() * 60 / 1000; }

private:
    QElapsedTimer m_elapsed;
    QDate m_forced;
};

Clock *g_clock = nullptr;

} // namespace

Clock &Clock::instance()
{
    if (g_clock)
        return *g_clock;
    static SystemClock system;
    return system;
}

void Clock::set(Clock *clock)
{
    g_clock = clock;
}
