/*
 * Hands out the one output that sound requests go to, a silent one as long as none has been set,
 * and implements the wrapper that writes each request to a log before passing it to the next
 * output. The log line comes first, so a request is recorded even when there is no next output.
 */
#include "sounds/SoundOutput.h"

#include "files/FilePath.h"
#include "files/SystemCalls.h"

#include <fcntl.h>
#include <unistd.h>

namespace {
SoundOutput *g_output = nullptr;
}

SoundOutput &SoundOutput::instance()
{
    if (g_output)
        return *g_output;
    static SilentSoundOutput silent;
    return silent;
}

void SoundOutput::set(SoundOutput *output)
{
    g_output = output;
}

LogSoundOutput::LogSoundOutput(const QString &logPath, SoundOutput *next)
    : m_path(logPath), m_next(next)
{
}

void LogSoundOutput::playNamed(const QString &name)
{
    append(QStringLiteral("sound ") + name);
    if (m_next)
        m_next->playNamed(name);
}

void LogSoundOutput::playFile(const QString &path)
{
    append(QStringLiteral("music ") + path);
    if (m_next)
        m_next->playFile(path);
}

void LogSoundOutput::beep()
{
    append(QStringLiteral("beep"));
    if (m_next)
        m_next->beep();
}

void LogSoundOutput::append(const QString &line)
{
    // Opened per line so that an outside reader sees each request at once.
    // Named by its bytes, as the environment gave them.
    const QByteArray name = FilePath::toNative(m_path);
    const int fd = SystemCalls::retrying(
        [&] { return ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666); });
    // A log that cannot be opened costs only its line: the caller still passes the request on.
    if (fd < 0)
        return;
    const QByteArray bytes = line.toUtf8() + '\n';
    SystemCalls::retrying([&] { return ::write(fd, bytes.constData(), size_t(bytes.size())); });
    ::close(fd);
}
