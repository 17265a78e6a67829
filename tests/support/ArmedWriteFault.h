#pragma once

// The write fault shim (WriteFaultShim.cpp) as a test program that has it
// preloaded arms it: the faults set while an ArmedWriteFault lives.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <cstdlib>

#include <dlfcn.h>

class ArmedWriteFault
{
public:
    // "CALL ERRNO TEXT", "CALL ERRNO*N TEXT", several joined by '|'.
    explicit ArmedWriteFault(const QByteArray &faults) { ::setenv("TALLIVOR_WRITE_FAULT", faults.constData(), 1); }
    ~ArmedWriteFault() { ::unsetenv("TALLIVOR_WRITE_FAULT"); }
    ArmedWriteFault(const ArmedWriteFault &) = delete;
    ArmedWriteFault &operator=(const ArmedWriteFault &) = delete;

    // One fault: `call` fails with `error` on the files whose path holds
    // `where`, `times` times (0: every time).
    static QByteArray fault(const char *call, int error, const QString &where, int times = 0)
    {
        QByteArray text = QByteArray(call) + ' ' + QByteArray::number(error);
        if (times > 0)
            text += '*' + QByteArray::number(times);
        return text + ' ' + QFile::encodeName(where);
    }

    static bool shimLoaded() { return ::dlsym(RTLD_DEFAULT, "tallivor_write_fault_shim") != nullptr; }
    // The calls the shim has failed since it was loaded.
    static int faultsGiven()
    {
        const auto *given = static_cast<std::atomic<int> *>(::dlsym(RTLD_DEFAULT, "tallivor_write_faults_given"));
        return given ? given->load() : -1;
    }
};
