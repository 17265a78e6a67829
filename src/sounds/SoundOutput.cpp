#include "sounds/SoundOutput.h"

#include <QFile>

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
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(line.toUtf8() + '\n');
}
