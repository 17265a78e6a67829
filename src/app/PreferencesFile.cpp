#include "app/PreferencesFile.h"

#include "app/SettingsStore.h"
#include "document/DocumentFileWriter.h"
#include "foundations/Amounts.h"
#include "foundations/Dates.h"
#include "foundations/Limits.h"
#include "foundations/TextCompare.h"
#include "foundations/TextTable.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace {

// A preferences file is a few kilobytes; anything larger is not one, and is
// not read into memory at all. Whatever it holds under that is read whole:
// its lists however long, its names and sounds however long. Content that
// would pass it is never written (see save()).
constexpr qint64 kLargestFile = Limits::kMaximumPreferencesSize;

// The lines of the file, split on CR, LF and CRLF, one at a time as they are
// read: no copy of the file is made line by line. Past the end every line
// reads as empty. It remembers whatever shows that the file was not one the
// program wrote whole: a line read past the end, a count out of range.
class LineReader
{
public:
    explicit LineReader(QByteArrayView bytes)
    {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        m_bytes = bytes;
        for (qsizetype at = 0; at < bytes.size(); at = lineEnd(at).second)
            ++m_total;
    }

    QByteArray next()
    {
        if (m_position >= m_bytes.size()) {
            m_ranOut = true;
            return QByteArray();
        }
        const auto [end, next] = lineEnd(m_position);
        const QByteArrayView line = m_bytes.sliced(m_position, end - m_position);
        m_position = next;
        ++m_read;
        return line.toByteArray();
    }
    qsizetype remaining() const { return m_total - m_read; }

    // A count never asks for more lines than the file still holds, nor fewer
    // than none: a damaged count must not run past the file or index below 0.
    int boundedCount(qint64 count)
    {
        const qint64 bounded = std::clamp<qint64>(count, 0, remaining());
        if (bounded != count)
            m_faulty = true;
        return int(bounded);
    }

    // Read cleanly: every count in range, no line missing, and no line of
    // text left after the last one read.
    bool clean() const
    {
        if (m_ranOut || m_faulty)
            return false;
        for (qsizetype at = m_position; at < m_bytes.size(); ++at) {
            if (!QChar::isSpace(uchar(m_bytes.at(at))))
                return false;
        }
        return true;
    }

private:
    // Where the line that starts at `start` ends, and where the next begins.
    std::pair<qsizetype, qsizetype> lineEnd(qsizetype start) const
    {
        for (qsizetype at = start; at < m_bytes.size(); ++at) {
            const char c = m_bytes.at(at);
            if (c == '\n')
                return {at, at + 1};
            if (c == '\r')
                return {at, at + 1 < m_bytes.size() && m_bytes.at(at + 1) == '\n' ? at + 2 : at + 1};
        }
        return {m_bytes.size(), m_bytes.size()};
    }

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    qsizetype m_total = 0;
    qsizetype m_read = 0;
    bool m_ranOut = false;
    bool m_faulty = false;
};

QByteArray valueOf(const QByteArray &line)
{
    const qsizetype tab = line.indexOf('\t');
    return tab < 0 ? line : line.left(tab);
}

// Valid UTF-8 stays as it is; anything else (the oldest files) is Mac Roman.
QString textOf(const QByteArray &bytes)
{
    return routines::CorrigeTexte(bytes);
}

// Most numbers go through the locale's display reading, as the program
// reads a typed amount; the position and size lines use the plain reading.
int numberOf(const QByteArray &line)
{
    return routines::truncatedToInt(routines::Util2Dble(textOf(valueOf(line))));
}

int plainNumberOf(const QByteArray &line)
{
    return routines::leadingInteger(textOf(valueOf(line)));
}

QColor readColour(LineReader &lines)
{
    const int red = std::clamp(numberOf(lines.next()), 0, 255);
    const int green = std::clamp(numberOf(lines.next()), 0, 255);
    const int blue = std::clamp(numberOf(lines.next()), 0, 255);
    // Black cannot be kept in the file: it stands for "no colour set". Also
    // a colour that only becomes black in range, or the next run would read
    // the black written back as white.
    if (red == 0 && green == 0 && blue == 0)
        return QColor(255, 255, 255);
    return QColor(red, green, blue);
}

bool readOption(LineReader &lines)
{
    return numberOf(lines.next()) > 0;
}

void resizeForCount(QStringList &list, int count)
{
    // One spare entry beyond the last used one.
    list.resize(qsizetype(count) + 1);
}

class LineWriter
{
public:
    void line(const QString &value, const QString &comment)
    {
        m_bytes += value.toUtf8();
        m_bytes += '\t';
        m_bytes += comment.toUtf8();
        m_bytes += '\n';
    }
    void number(qint64 value, const QString &comment) { line(QString::number(value), comment); }
    void option(bool on, const char *onComment, const char *offComment)
    {
        line(on ? QStringLiteral("1") : QStringLiteral("0"),
             QString::fromUtf8(on ? onComment : offComment));
    }
    void colour(const QColor &colour, const char *red, const char *green, const char *blue)
    {
        number(colour.red(), QString::fromUtf8(red));
        number(colour.green(), QString::fromUtf8(green));
        number(colour.blue(), QString::fromUtf8(blue));
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Preset records keep their TABs between fields; only line breaks go.
QString withoutLineEnds(QString text)
{
    for (QChar &c : text) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

} // namespace

QString PreferencesFile::fileName()
{
    return QStringLiteral("Tallivor prefs");
}

QString PreferencesFile::location()
{
    const QFileInfo beside(fileName());
    if (beside.exists() && !beside.isDir())
        return beside.absoluteFilePath();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    return QDir(folder).filePath(fileName());
}

bool PreferencesFile::read(const QByteArray &bytes, const std::optional<QRect> &availableArea)
{
    using namespace routines;
    LineReader lines(bytes);

    // The first line tells the version; the oldest files have none and
    // begin with the number of categories.
    int version = 0;
    qint64 categories = 0;
    const int first = numberOf(lines.next());
    if (first < 0) {
        version = 300;
        categories = -qint64(first);
    } else if (first <= 300) {
        version = 100;
        categories = first;
    } else {
        version = first;
        categories = numberOf(lines.next());
    }

    NbCategories = lines.boundedCount(categories);
    resizeForCount(ListeCategories, NbCategories);
    for (int i = 0; i < NbCategories; ++i)
        ListeCategories[i] = textOf(valueOf(lines.next()));

    NbLibelles = lines.boundedCount(numberOf(lines.next()));
    resizeForCount(ListeLibelles, NbLibelles);
    for (int i = 0; i < NbLibelles; ++i) {
        QString line = textOf(lines.next());
        if (version < 310)
            RemplaceVirgule2Tab(line);
        const QStringList fields = line.split(u'\t');
        QString record;
        for (int field = 0; field < 5; ++field)
            record += fields.value(field) + u'\t';
        ListeLibelles[i] = record;
    }

    nbNature = lines.boundedCount(numberOf(lines.next()));
    resizeForCount(ListeNature, nbNature);
    bool chequePresent = false;
    const QString cheque = nature00();
    for (int i = 0; i < nbNature; ++i) {
        ListeNature[i] = textOf(valueOf(lines.next()));
        if (sameText(ListeNature[i], cheque))
            chequePresent = true;
    }

    gPrefCheque = version >= 390 ? numberOf(lines.next()) : 1;
    if (gPrefCheque > 0 && !chequePresent) {
        // Into the spare entry: the cheque type goes at the end, never first
        // and never in the place of a type, however long the list.
        ++nbNature;
        if (ListeNature.size() < nbNature)
            ListeNature.resize(nbNature);
        ListeNature[nbNature - 1] = cheque;
    }

    gColorCredit = readColour(lines);
    gColorDebit = readColour(lines);
    gDebutOrFin = numberOf(lines.next());
    gSaisieDateJour = readOption(lines);
    gSauvegardeAuto = readOption(lines);
    if (version >= 310) {
        for (int i = 0; i < 4; ++i)
            lines.next();
    }
    gLignesHori = readOption(lines);
    gLignesVerti = readOption(lines);
    gNoPrintColor = readOption(lines);
    gColorPaires = readColour(lines);
    gRepereDateJour = readOption(lines);

    if (gSonorisation.size() < 7)
        gSonorisation.resize(7);
    for (int slot = 0; slot < 7; ++slot) {
        const QString value = textOf(valueOf(lines.next()));
        gSonorisation[slot] = value.isEmpty() ? QStringLiteral("---") : value;
    }

    // A zero leaves the value the program started with.
    if (const int top = plainNumberOf(lines.next()); top != 0)
        gPrefsTop = top;
    if (availableArea) {
        if (gPrefsTop < availableArea->y())
            gPrefsTop = availableArea->y();
        if (gPrefsTop > availableArea->y() + availableArea->height() - 100)
            gPrefsTop = availableArea->y() + availableArea->height() - 100;
    }
    if (const int left = plainNumberOf(lines.next()); left != 0)
        gPrefsLeft = left;
    if (availableArea) {
        if (gPrefsLeft < availableArea->x())
            gPrefsLeft = availableArea->x();
        if (gPrefsLeft > availableArea->x() + availableArea->width() - 50)
            gPrefsLeft = availableArea->x() + availableArea->width() - 50;
    }
    if (const int width = plainNumberOf(lines.next()); width != 0)
        gPrefsWidth = width;
    if (const int height = plainNumberOf(lines.next()); height != 0)
        gPrefsHeight = height;

    gColorPointees = readColour(lines);
    gColorSoldeNegatif = readColour(lines);
    gColorSoldePositif = readColour(lines);
    return lines.clean();
}

QByteArray PreferencesFile::write()
{
    using namespace routines;
    LineWriter out;
    out.number(kCurrentVersion, QStringLiteral(" //*** version of Tallivor ***/"));

    const int categories = std::max(0, NbCategories);
    out.number(categories, QStringLiteral(" // Number of Categories"));
    for (int i = 0; i < categories; ++i)
        out.line(withoutLineBreaks(ListeCategories.value(i)), QStringLiteral(" // Category ") + QString::number(i + 1));

    const int presets = std::max(0, NbLibelles);
    out.number(presets, QStringLiteral(" // Number of Comments"));
    for (int i = 0; i < presets; ++i)
        out.line(withoutLineEnds(ListeLibelles.value(i)), QStringLiteral(" // Comment ") + QString::number(i + 1));

    const int types = std::max(0, nbNature);
    out.number(types, QStringLiteral(" // Number of Natures"));
    for (int i = 0; i < types; ++i)
        out.line(withoutLineBreaks(ListeNature.value(i)), QStringLiteral(" // Nature") + QString::number(i + 1));
    out.number(gPrefCheque, QStringLiteral(" // Nature Cheque"));

    out.colour(gColorCredit, " // Color of credits : red component", " // Color of credits : green component",
               " // Color of credits : blue component");
    out.colour(gColorDebit, " // Color of debits : red component", " // Color of debits : green component",
               " // Color of debits : blue component");
    // Written with the pattern "#########0": digits only, no sign.
    out.line(QString::number(std::abs(qint64(gDebutOrFin))),
             QStringLiteral(" // scrollbar position of the list of operations, 100 first line not pointed, "
                            "1000 current date, 0 start of list"));
    out.option(gSaisieDateJour, " // current date displayed when opening the input window",
               " // last date displayed when opening the input window");
    out.option(gSauvegardeAuto, " // Automatique backup: ON", " // Automatique backup: OFF");
    const QString forMacOnly = QStringLiteral("// For Mac only, another number is used by Windows version");
    out.line(QStringLiteral("111"), u' ' + forMacOnly);
    out.line(QStringLiteral("111"), forMacOnly);
    out.line(QStringLiteral("111"), u' ' + forMacOnly);
    out.line(QStringLiteral("111"), u' ' + forMacOnly);
    out.option(gLignesHori, " // Preference about horizontal lines : ON", " // Preference about horizontal lines : OFF");
    out.option(gLignesVerti, " // Preference about vertical lines : ON", " // Preference about vertical lines : OFF");
    out.option(gNoPrintColor, " // Preference about coloring even lines: ON",
               " // Preference about coloring even lines: OFF");
    out.colour(gColorPaires, " // Color of even lines : red component", " // Color of even green : red component",
               " // Color of even blue : red component");
    out.option(gRepereDateJour, " // Pour souligner la ligne \u00E0 la date du jour",
               " // Pour ne pas souligner la ligne \u00E0 la date du jour");
    for (int slot = 0; slot < 7; ++slot)
        out.line(withoutLineBreaks(gSonorisation.value(slot)), QStringLiteral(" // Sonorisation: ") + QString::number(slot + 1));
    out.number(gPrefsTop, QStringLiteral(" // Top position of preferences window"));
    out.number(gPrefsLeft, QStringLiteral(" // Left position of preferences window"));
    out.number(gPrefsWidth, QStringLiteral(" // Width position of preferences window"));
    out.number(gPrefsHeight, QStringLiteral(" // Height position of preferences window"));
    out.colour(gColorPointees, " // Color of dotted lines: Red componant", " // Color of dotted lines: Green componant",
               " // Color of dotted lines: Blue componant");
    out.colour(gColorSoldeNegatif, " // Color of negative balances: Red componant",
               " // Color of negative balances: Green componant", " // Color of negative balances: Blue componant");
    out.colour(gColorSoldePositif, " // Color of positive balances: Red componant",
               " // Color of positive balances: Green componant", " // Color of positive balances: Blue componant");
    return out.bytes();
}

PreferencesFile::LoadResult PreferencesFile::load(const std::optional<QRect> &availableArea, QString *why)
{
    const QString path = location();
    const QFileInfo info(path);
    if (!info.exists()) {
        routines::applyBuiltInDefaults();
        return LoadResult::NoFile;
    }
    const auto unreadable = [why](const QString &reason) {
        if (why)
            *why = reason;
        routines::applyBuiltInDefaults();
        return LoadResult::Unreadable;
    };
    // Only a plain file: opening a FIFO waits for a writer that may never
    // come, and a device may never end.
    if (!info.isFile())
        return unreadable(QStringLiteral("not a plain file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(file.errorString());
    if (file.size() > kLargestFile)
        return unreadable(QStringLiteral("larger than 1 MB"));
    const QByteArray bytes = file.read(kLargestFile + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    if (bytes.size() > kLargestFile)
        return unreadable(QStringLiteral("larger than 1 MB"));
    return read(bytes, availableArea) ? LoadResult::Read : LoadResult::ReadWithFaults;
}

QString PreferencesFile::previousFileName()
{
    return fileName() + u'~';
}

bool PreferencesFile::save(bool keepPrevious, QString *why)
{
    const QString path = location();
    DocumentFileWriter &writer = DocumentFileWriter::instance();
    const auto failed = [&](const QString &step) {
        if (why)
            *why = step + QStringLiteral(": ") + writer.errorString();
        return false;
    };
    // Content the reader would not take in is never written over a file it
    // reads. Only hundreds of names of thousands of characters each, all
    // typed in the preferences dialog, could bring it there.
    const QByteArray bytes = write();
    if (bytes.size() > kLargestFile) {
        if (why)
            *why = path + QStringLiteral(": the preferences would not be read back whole (")
                + QString::number(bytes.size()) + QStringLiteral(" bytes)");
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (keepPrevious) {
        QFile previous(path);
        if (QFileInfo(path).isFile() && previous.open(QIODevice::ReadOnly)) {
            const QByteArray previousBytes = previous.read(kLargestFile + 1);
            const QString kept = QFileInfo(path).dir().filePath(previousFileName());
            if (previous.error() == QFileDevice::NoError && !writer.write(kept, previousBytes))
                return failed(kept);
        }
    }
    if (!writer.write(path, bytes))
        return failed(path);
    return true;
}
