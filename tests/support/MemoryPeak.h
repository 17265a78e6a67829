#pragma once

#include <QByteArray>
#include <QFile>

// The most memory this process held at once since the measure began, above
// what it held then: what reading one input cost at its worst moment.
class MemoryPeak
{
public:
    // Starts the measure: the system's high-water mark goes back to what
    // the process holds now.
    MemoryPeak()
    {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        m_valid = reset.open(QIODevice::WriteOnly) && reset.write("5") == 1;
        reset.close();
        m_start = status("VmRSS:");
    }

    // False where the system cannot measure it.
    bool valid() const { return m_valid && m_start > 0; }
    qint64 growth() const { return status("VmHWM:") - m_start; }

private:
    // A line of /proc/self/status, in bytes.
    static qint64 status(const char *name)
    {
        QFile file(QStringLiteral("/proc/self/status"));
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line.startsWith(name))
                return line.mid(qsizetype(qstrlen(name))).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
        return -1;
    }

    bool m_valid = false;
    qint64 m_start = 0;
};
