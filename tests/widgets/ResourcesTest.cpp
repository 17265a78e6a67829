// The sounds and pictures compiled into the program.
#include "sounds/Sounds.h"
#include "widgets/Pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// What readWav() found. The numbers may be filled in even when valid is false, as when a file
// breaks off after its format chunk, so valid is to be tested before they are used.
struct WavHeader
{
    bool valid = false;
    int format = 0, channels = 0, bits = 0, rate = 0;
    qint64 dataBytes = 0;
};

// Reads the chunks of a RIFF WAVE file.
WavHeader readWav(const QByteArray &bytes)
{
    WavHeader header;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return header;
    bool haveFormat = false, haveData = false;
    qsizetype at = 12;
    // Walks from chunk to chunk by the size each one states, so the format and the data may come
    // in either order, with other chunks between them. Fewer than 8 bytes left at the end are no
    // chunk head and are passed over.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const char *body = bytes.constData() + at + 8;
        // A chunk said to run past the end of the file ends the walk with valid still false,
        // before its body is read.
        if (at + 8 + qsizetype(size) > bytes.size())
            return header;
        // The last field read ends at byte 16 of the body, so a shorter chunk is not taken as a
        // format.
        if (id == "fmt " && size >= 16) {
            header.format = qFromLittleEndian<quint16>(body);
            header.channels = qFromLittleEndian<quint16>(body + 2);
            header.rate = int(qFromLittleEndian<quint32>(body + 4));
            header.bits = qFromLittleEndian<quint16>(body + 14);
            haveFormat = true;
        } else if (id == "data") {
            header.dataBytes = size;
            haveData = true;
        }
        // Chunks start on even offsets: a body of 5 bytes is followed by one of padding, and the
        // step is 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    header.valid = haveFormat && haveData;
    return header;
}

} // namespace

TEST(Resources, FourteenShortDistinctPcmSounds)
{
    QSet<QByteArray> contents;
    for (const QString &name : Sounds::names()) {
        QFile file(QStringLiteral(":/sounds/") + name + QStringLiteral(".wav"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QByteArray bytes = file.readAll();
        const WavHeader wav = readWav(bytes);
        ASSERT_TRUE(wav.valid) << qPrintable(name);
        EXPECT_EQ(wav.format, 1) << qPrintable(name); // PCM
        EXPECT_EQ(wav.bits, 16) << qPrintable(name);
        EXPECT_GE(wav.rate, 8000) << qPrintable(name);
        // Two bytes a sample, for the 16 bits expected above: 22050 bytes at 22050 Hz on one
        // channel last 22050 / 44100 = 0.5 s.
        const double seconds = double(wav.dataBytes) / (wav.rate * wav.channels * 2);
        EXPECT_GT(seconds, 0.02) << qPrintable(name);
        EXPECT_LT(seconds, 1.5) << qPrintable(name);
        EXPECT_LT(bytes.size(), 100 * 1024) << qPrintable(name);
        // The first 44 bytes are the heads of a file whose 16-byte format chunk is followed
        // directly by its data (12 + 24 + 8). With them left out, two such files of the same
        // samples fall together in the set, and the count comes short of 14.
        contents.insert(bytes.mid(44));
    }
    EXPECT_EQ(contents.size(), 14);
    // Counts the files themselves, so that one no name leads to is noticed.
    EXPECT_EQ(QDir(QStringLiteral(":/sounds")).entryList(QDir::Files).size(), 14);
}

TEST(Resources, SixPicturesLoadWithTheirFormatAndSize)
{
    struct Case
    {
        const char *file;
        const QPixmap &(*accessor)();
        const char *format;
        QSize size;
    };
    const Case cases[] = {
        {"TAL-Info2.jpg", &x_TALInfo2, "jpeg", QSize(400, 300)},
        {"poignee.jpg", &x_poignee, "jpeg", QSize(640, 10)},
        {"FlecheGauche.jpg", &x_FlecheGauche, "jpeg", QSize(16, 12)},
        {"FlecheDroite.jpg", &x_FlecheDroite, "jpeg", QSize(16, 12)},
        {"Piggy_small.gif", &x_Piggy_small, "gif", QSize(48, 40)},
        {"RepereDate.png", &x_RepereDate, "png", QSize(130, 39)},
    };
    for (const Case &c : cases) {
        const QString path = QStringLiteral(":/pictures/") + QLatin1String(c.file);
        QImageReader reader(path);
        // The format is then told by the bytes, whatever the extension says.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.file;
        EXPECT_EQ(reader.size(), c.size) << c.file;

        const QPixmap &picture = c.accessor();
        ASSERT_FALSE(picture.isNull()) << c.file;
        EXPECT_EQ(picture.size(), c.size) << c.file;
        // Every caller gets the one pixmap.
        EXPECT_EQ(&c.accessor(), &picture) << c.file;
        EXPECT_EQ(c.accessor().cacheKey(), picture.cacheKey()) << c.file;
    }
    EXPECT_EQ(QDir(QStringLiteral(":/pictures")).entryList(QDir::Files).size(), 6);

    // The piggy bank stands on a transparent background.
    EXPECT_TRUE(x_Piggy_small().hasAlphaChannel());
    // An alpha channel alone does not prove that a pixel is transparent, so the corner is looked
    // at too.
    EXPECT_EQ(x_Piggy_small().toImage().pixelColor(0, 0).alpha(), 0);
}

TEST(Resources, PictureIsReadOnceButRetriedWhileMissing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mark.png"));
    CachedPicture picture(path);
    EXPECT_TRUE(picture.pixmap().isNull());

    // A file added after a failed attempt is picked up by the next use.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));
    const QPixmap &loaded = picture.pixmap();
    ASSERT_FALSE(loaded.isNull());
    // Kept as a number before the file goes: a picture read anew would have another key.
    const qint64 key = loaded.cacheKey();

    // Once loaded, the file is not read again.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(picture.pixmap().cacheKey(), key);
    EXPECT_EQ(picture.pixmap().size(), QSize(8, 4));
}
