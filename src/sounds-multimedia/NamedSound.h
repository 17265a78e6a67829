#pragma once

#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <QUrl>

class QAudioSink;

// One of the program's named sounds: a PCM wav file, read and decoded whole
// when the object is made, on the calling thread, and played from memory.
//
// Qt's QSoundEffect is not used: it loads through a sample cache that is a
// static object with a loading thread of its own. A QSoundEffect destroyed
// while its sound is still loading never hands the sound back, so the load
// goes on after the program has left main; the cache's destructor then holds
// the cache's lock while it waits for that thread, which needs the lock to
// finish (the program hangs at exit), or the thread runs on while exit()
// destroys the statics it uses (the program dies of SIGSEGV). A sound small
// enough to play as an alert decodes in no time; decoding it here leaves
// nothing running once the object is gone.
class NamedSound : public QObject
{
    Q_OBJECT

public:
    // Reads the file: a "qrc:" or "file:" URL. Any failure leaves a sound
    // that plays nothing.
    explicit NamedSound(const QUrl &source, QObject *parent = nullptr);
    ~NamedSound() override;

    QUrl source() const { return m_source; }
    // True when the file was read and decoded: there is something to play.
    bool isLoaded() const { return !m_samples.isEmpty(); }
    // Plays the sound from its start, cutting itself off if it still
    // sounds. Without an audio device nothing is heard; the next play looks
    // for one again.
    void play();
    void stop();

private:
    void finished();

    QUrl m_source;
    QAudioFormat m_format;
    QByteArray m_samples;
    QBuffer m_reader;
    QAudioSink *m_sink = nullptr;
};
