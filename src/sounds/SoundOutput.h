#pragma once

#include <QString>
#include <QStringList>

// Everything the program plays goes through one output: a named sound, a
// music file, or the system beep. The real output lives with the windows;
// tests set a recording one; TALLIVOR_SOUND_LOG=FILE logs every request.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    virtual void playNamed(const QString &name) = 0;
    virtual void playFile(const QString &path) = 0;
    virtual void beep() = 0;

    static SoundOutput &instance();
    // Not owned; nullptr restores the silent output.
    static void set(SoundOutput *output);
};

class SilentSoundOutput : public SoundOutput
{
public:
    void playNamed(const QString &) override {}
    void playFile(const QString &) override {}
    void beep() override {}
};

// Keeps every request as a line ("sound Ping", "music /path", "beep").
class RecordingSoundOutput : public SoundOutput
{
public:
    void playNamed(const QString &name) override { lines << QStringLiteral("sound ") + name; }
    void playFile(const QString &path) override { lines << QStringLiteral("music ") + path; }
    void beep() override { lines << QStringLiteral("beep"); }
    QStringList lines;
};

// Appends one line per request to a file, then hands the request on to the
// output it wraps (if any), whether or not that one can be heard.
class LogSoundOutput : public SoundOutput
{
public:
    LogSoundOutput(const QString &logPath, SoundOutput *next);
    void playNamed(const QString &name) override;
    void playFile(const QString &path) override;
    void beep() override;

private:
    void append(const QString &line);
    QString m_path;
    SoundOutput *m_next;
};
