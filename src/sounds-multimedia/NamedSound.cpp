#include "sounds-multimedia/NamedSound.h"

#include "files/SystemCalls.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QWaveDecoder>

namespace {

// The file behind the URL, or empty for a URL that names none.
QString filePath(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    if (url.isLocalFile())
        return url.toLocalFile();
    return QString();
}

// The samples of a PCM wav file and their format; false when the file
// cannot be read whole or is no such file.
bool decode(const QString &path, QAudioFormat &format, QByteArray &samples)
{
    // Only a plain file: opening a FIFO or a device would hold the program
    // up, or never end. The program's own sounds are resources, which are
    // neither.
    QFile file;
    int error = 0;
    if (path.startsWith(u':')) {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
    } else if (!SystemCalls::openPlainFileForReading(file, path, &error)) {
        return false;
    }
    // The whole file is there to read, so the decoder knows the format and
    // the size as soon as it is open.
    QWaveDecoder decoder(&file);
    if (!decoder.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = decoder.size();
    if (size <= 0 || !decoder.audioFormat().isValid())
        return false;
    QByteArray data(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const qint64 read = decoder.read(data.data() + done, size - done);
        if (read <= 0)
            return false; // cut short
        done += read;
    }
    format = decoder.audioFormat();
    samples = data;
    return true;
}

} // namespace

NamedSound::NamedSound(const QUrl &source, QObject *parent) : QObject(parent), m_source(source)
{
    if (!decode(filePath(source), m_format, m_samples))
        return;
    m_reader.setData(m_samples);
    m_reader.open(QIODevice::ReadOnly);
}

NamedSound::~NamedSound()
{
    // Before the samples that it reads go.
    stop();
    delete m_sink;
}

void NamedSound::play()
{
    if (!isLoaded())
        return;
    if (!m_sink) {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return;
        m_sink = new QAudioSink(device, m_format, this);
        connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            // Played to the end: the device is let go until the next play.
            if (state == QAudio::IdleState)
                finished();
        });
    }
    m_sink->stop();
    m_reader.seek(0);
    m_sink->start(&m_reader);
}

void NamedSound::stop()
{
    if (m_sink)
        m_sink->stop();
}

void NamedSound::finished()
{
    if (m_reader.atEnd())
        stop();
}
