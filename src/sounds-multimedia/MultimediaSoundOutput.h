#pragma once

#include "sounds-multimedia/MediaBackend.h"
#include "sounds/SoundOutput.h"

#include <QHash>
#include <QObject>
#include <QString>

class NamedSound;
class QAudioOutput;
class QMediaPlayer;

// The sound output that the user hears, on Qt Multimedia. Each of the
// fourteen named sounds is one NamedSound, read from "<folder>NAME.wav" at
// its first play and never again, even when that failed: such a sound then
// plays nothing. A machine without an audio device plays nothing and never
// stops the program. Music files go through one media player. Without a
// media backend that can play (see MediaBackend) it creates nothing of Qt
// Multimedia and stays silent. Whatever plays or loads, the output leaves
// nothing running once it is gone.
class MultimediaSoundOutput : public QObject, public SoundOutput
{
    Q_OBJECT

public:
    explicit MultimediaSoundOutput(QObject *parent = nullptr,
                                   const QString &soundFolder = QStringLiteral("qrc:/sounds/"),
                                   bool playable = MediaBackend::ready());
    ~MultimediaSoundOutput() override;

    void playNamed(const QString &name) override;
    void playFile(const QString &path) override;
    void beep() override;

    // The sound object of that name (any letter case), or nullptr before its
    // first play or for a name that is none of the fourteen.
    NamedSound *sound(const QString &name) const;
    // How many sound files have been opened so far.
    int loadCount() const { return m_loads; }

private:
    QString m_folder;
    bool m_playable;
    QHash<QString, NamedSound *> m_sounds;
    int m_loads = 0;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
};

// Installs the program's sound output and returns it: the Qt Multimedia
// output, wrapped in a LogSoundOutput that appends every request to FILE
// when the environment sets TALLIVOR_SOUND_LOG=FILE. The outputs belong to
// the application object; the program removes them before that object goes,
// so that no player outlives the toolkit it plays through. A second call
// replaces the first output.
SoundOutput *installSoundOutput();
// Removes the installed output, if any, stopping what it plays: the program
// is silent again.
void removeSoundOutput();
