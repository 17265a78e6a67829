#include "sounds-multimedia/MultimediaSoundOutput.h"

#include "files/FilePath.h"
#include "sounds-multimedia/NamedSound.h"
#include "sounds/Sounds.h"
#include "texts/TextCompare.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace {

// The name as the sound's file is spelled, or empty for an unknown name.
QString knownName(const QString &name)
{
    for (const QString &known : Sounds::names()) {
        if (routines::sameText(name, known))
            return known;
    }
    return QString();
}

} // namespace

MultimediaSoundOutput::MultimediaSoundOutput(QObject *parent, const QString &soundFolder, bool playable)
    : QObject(parent), m_folder(soundFolder), m_playable(playable)
{
}

MultimediaSoundOutput::~MultimediaSoundOutput()
{
    if (&SoundOutput::instance() == this)
        SoundOutput::set(nullptr);
    // The player ends its threads as it goes, while the audio output that
    // it plays into is still there.
    delete m_player;
    delete m_audio;
}

void MultimediaSoundOutput::playNamed(const QString &name)
{
    const QString known = knownName(name);
    if (known.isEmpty() || !m_playable)
        return;
    NamedSound *sound = m_sounds.value(known);
    if (!sound) {
        sound = new NamedSound(QUrl(m_folder + known + QStringLiteral(".wav")), this);
        m_sounds.insert(known, sound);
        ++m_loads;
    }
    // Failed to load: play() does nothing.
    sound->play();
}

void MultimediaSoundOutput::playFile(const QString &path)
{
    if (path.isEmpty() || !m_playable)
        return;
    // Qt 6.4's FFmpeg player writes into the audio device from its render
    // thread without checking that one was opened: with no audio device it
    // dies with SIGSEGV. Where none can be heard, nothing is played.
    if (QMediaDevices::defaultAudioOutput().isNull())
        return;
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_audio = new QAudioOutput(this);
        m_player->setAudioOutput(m_audio);
    }
    QUrl url;
    if (path.startsWith(QLatin1String(":/")))
        url = QUrl(QStringLiteral("qrc") + path);
    else if (path.startsWith(QLatin1String("qrc:/")))
        url = QUrl(path);
    else
        url = QUrl::fromLocalFile(path);
    m_player->stop();
    // A missing or unplayable file only sets the player's error; nothing is reported.
    m_player->setSource(url);
    m_player->play();
}

void MultimediaSoundOutput::beep()
{
    QApplication::beep();
}

NamedSound *MultimediaSoundOutput::sound(const QString &name) const
{
    return m_sounds.value(knownName(name), nullptr);
}

namespace {

// Owns the installed outputs and uninstalls them when it goes.
class InstalledSoundOutput : public QObject
{
public:
    explicit InstalledSoundOutput(QObject *parent) : QObject(parent)
    {
        m_sound = new MultimediaSoundOutput(this);
        const QString logPath = FilePath::fromNative(qgetenv("TALLIVOR_SOUND_LOG"));
        if (!logPath.isEmpty())
            m_log = std::make_unique<LogSoundOutput>(logPath, m_sound);
        SoundOutput::set(top());
    }

    ~InstalledSoundOutput() override
    {
        if (&SoundOutput::instance() == top())
            SoundOutput::set(nullptr);
    }

    SoundOutput *top() const { return m_log ? static_cast<SoundOutput *>(m_log.get()) : m_sound; }

private:
    MultimediaSoundOutput *m_sound = nullptr;
    std::unique_ptr<LogSoundOutput> m_log;
};

QPointer<InstalledSoundOutput> g_installed;

} // namespace

void removeSoundOutput()
{
    delete g_installed.data();
}

SoundOutput *installSoundOutput()
{
    removeSoundOutput();
    g_installed = new InstalledSoundOutput(QCoreApplication::instance());
    return g_installed->top();
}
