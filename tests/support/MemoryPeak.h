#pragma once

#include <QByteArray>
#include <QFile>

// Whether the compiler adds the address checks (gcc says so by a macro,
// clang by a feature).
#if defined(__SANITIZE_ADDRESS__)
#define TALLIVOR_ADDRESS_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALLIVOR_ADDRESS_CHECKS 1
#endif
#endif
#ifndef TALLIVOR_ADDRESS_CHECKS
#define TALLIVOR_ADDRESS_CHECKS 0
#endif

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

    // False in a build with the address checks (scripts/sanitize.sh): they
    // keep freed blocks aside for a while and add guard bytes and a shadow
    // to each, so that a peak there tells nothing of the program's own.
    // Tests measure a peak only where this is true, and check the rest of
    // what they read everywhere.
    static constexpr bool kMeaningful = !TALLIVOR_ADDRESS_CHECKS;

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
