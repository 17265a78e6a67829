#include "settings/PreferencesFile.h"

#include "files/FilePath.h"
#include "files/FileReplacement.h"
#include "files/SystemCalls.h"
#include "numbers/Amounts.h"
#include "settings/PreferencesLineReader.h"
#include "settings/SettingsStore.h"
#include "texts/Limits.h"
#include "texts/StoredTexts.h"
#include "texts/TextCompare.h"
#include "texts/TextTable.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>

#include <sys/stat.h>

namespace {

// Valid UTF-8 stays as it is; anything else (the oldest files) is Mac Roman.
QString textOf(const QByteArray &bytes)
{
    return routines::CorrigeTexte(bytes);
}

// Most numbers go through the locale's display reading, as the program
// reads a typed amount; the position and size lines use the plain reading.
int numberOf(const QByteArray &value)
{
    return routines::truncatedToInt(routines::Util2Dble(textOf(value)));
}

int plainNumberOf(const QByteArray &value)
{
    return routines::leadingInteger(textOf(value));
}

QColor readColour(LineReader &lines)
{
    const int red = std::clamp(numberOf(lines.value()), 0, 255);
    const int green = std::clamp(numberOf(lines.value()), 0, 255);
    const int blue = std::clamp(numberOf(lines.value()), 0, 255);
    // Black cannot be kept in the file: it stands for "no colour set". Also
    // a colour that only becomes black in range, or the next run would read
    // the black written back as white.
    if (red == 0 && green == 0 && blue == 0)
        return QColor(255, 255, 255);
    return QColor(red, green, blue);
}

bool readOption(LineReader &lines)
{
    return numberOf(lines.value()) > 0;
}

// A list of the store takes the entries read, and one spare entry beyond
// the last used one.
void storeList(QStringList &list, int &count, QStringList entries)
{
    count = int(entries.size());
    list = std::move(entries);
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

// Fills the settings store from the lines of a preferences file; true when
// it read cleanly.
bool readLines(LineReader &lines)
{
    using namespace routines;

    // The first line tells the version; the oldest files have none and
    // begin with the number of categories.
    int version = 0;
    qint64 categories = 0;
    const int first = numberOf(lines.value());
    if (first < 0) {
        version = 300;
        categories = -qint64(first);
    } else if (first <= 300) {
        version = 100;
        categories = first;
    } else {
        version = first;
        categories = numberOf(lines.value());
    }

    storeList(ListeCategories, NbCategories, lines.list(categories, [&] { return textOf(lines.value()); }));

    // A preset is its first five fields; before version 310 commas
    // separated them too. Only they are decoded: what follows is the
    // comment the program wrote.
    const bool commas = version < 310;
    storeList(ListeLibelles, NbLibelles, lines.list(numberOf(lines.value()), [&] {
        QString line = textOf(lines.fields(5, commas));
        if (commas)
            RemplaceVirgule2Tab(line);
        const QStringList fields = line.split(u'\t');
        QString record;
        for (int field = 0; field < 5; ++field)
            record += fields.value(field) + u'\t';
        return record;
    }));

    storeList(ListeNature, nbNature, lines.list(numberOf(lines.value()), [&] { return textOf(lines.value()); }));
    const QString cheque = nature00();
    bool chequePresent = false;
    for (int i = 0; i < nbNature; ++i) {
        if (sameText(ListeNature.at(i), cheque))
            chequePresent = true;
    }

    gPrefCheque = version >= 390 ? numberOf(lines.value()) : 1;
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
    gDebutOrFin = numberOf(lines.value());
    gSaisieDateJour = readOption(lines);
    gSauvegardeAuto = readOption(lines);
    if (version >= 310) {
        for (int i = 0; i < 4; ++i)
            lines.skip();
    }
    gLignesHori = readOption(lines);
    gLignesVerti = readOption(lines);
    gNoPrintColor = readOption(lines);
    gColorPaires = readColour(lines);
    gRepereDateJour = readOption(lines);

    if (gSonorisation.size() < 7)
        gSonorisation.resize(7);
    for (int slot = 0; slot < 7; ++slot) {
        const QString value = textOf(lines.value());
        gSonorisation[slot] = value.isEmpty() ? QStringLiteral("---") : value;
    }

    // A zero leaves the value the program started with.
    if (const int top = plainNumberOf(lines.value()); top != 0)
        gPrefsTop = top;
    if (const int left = plainNumberOf(lines.value()); left != 0)
        gPrefsLeft = left;
    if (const int width = plainNumberOf(lines.value()); width != 0)
        gPrefsWidth = width;
    if (const int height = plainNumberOf(lines.value()); height != 0)
        gPrefsHeight = height;

    gColorPointees = readColour(lines);
    gColorSoldeNegatif = readColour(lines);
    gColorSoldePositif = readColour(lines);
    return lines.clean();
}

} // namespace

QString PreferencesFile::fileName()
{
    return QStringLiteral("Tallivor prefs");
}

QString PreferencesFile::location()
{
    // Looked at by a call made again when a signal interrupts it: a file
    // there on a FUSE or NFS mount is never passed over for another. Only
    // the system's word that nothing is there (ENOENT, a link to nothing
    // included) sends the program to the configuration folder: a file that
    // cannot be looked at (a disk error, a link into a folder the user may
    // not search, a loop of links) is the one to read, and load() finds it
    // unreadable, so that the run leaves it as it is and writes no other.
    //
    // Each folder is named by its bytes: a name that is no UTF-8 is that
    // folder, never the one its text would spell. Where no folder is known
    // (no absolute $XDG_CONFIG_HOME, no home folder), there is no file:
    // nothing is read or written.
    struct stat beside{};
    const QByteArray name = FilePath::toNative(fileName());
    const int looked = SystemCalls::retrying([&] { return ::stat(name.constData(), &beside); });
    if ((looked == 0 && !S_ISDIR(beside.st_mode)) || (looked != 0 && errno != ENOENT)) {
        const QString working = FilePath::workingFolder();
        if (!working.isEmpty())
            return FilePath::joined(working, fileName());
    }
    const QString folder = FilePath::userFolderOrSaid("XDG_CONFIG_HOME", QStringLiteral(".config"),
                                                      "no preferences are read or written");
    if (folder.isEmpty())
        return QString();
    return FilePath::joined(folder, fileName());
}

bool PreferencesFile::read(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader lines(buffer, std::numeric_limits<qint64>::max());
    return readLines(lines);
}

QByteArray PreferencesFile::write()
{
    using namespace routines;
    const auto inUse = [](const QStringList &entries, int count) {
        QStringList used;
        used.reserve(std::max(0, count));
        for (int i = 0; i < count; ++i)
            used << entries.value(i);
        return used;
    };
    Lists lists;
    lists.categories = inUse(ListeCategories, NbCategories);
    lists.presets = inUse(ListeLibelles, NbLibelles);
    lists.types = inUse(ListeNature, nbNature);
    lists.sounds = inUse(gSonorisation, 7);
    return writeWith(lists);
}

QByteArray PreferencesFile::writeWith(const Lists &lists)
{
    using namespace routines;
    LineWriter out;
    out.number(kCurrentVersion, QStringLiteral(" //*** version of Tallivor ***/"));

    out.number(lists.categories.size(), QStringLiteral(" // Number of Categories"));
    for (qsizetype i = 0; i < lists.categories.size(); ++i)
        out.line(withoutLineBreaks(lists.categories.at(i)), QStringLiteral(" // Category ") + QString::number(i + 1));

    out.number(lists.presets.size(), QStringLiteral(" // Number of Comments"));
    for (qsizetype i = 0; i < lists.presets.size(); ++i)
        out.line(withoutLineEnds(lists.presets.at(i)), QStringLiteral(" // Comment ") + QString::number(i + 1));

    out.number(lists.types.size(), QStringLiteral(" // Number of Natures"));
    for (qsizetype i = 0; i < lists.types.size(); ++i)
        out.line(withoutLineBreaks(lists.types.at(i)), QStringLiteral(" // Nature") + QString::number(i + 1));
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
        out.line(withoutLineBreaks(lists.sounds.value(slot)), QStringLiteral(" // Sonorisation: ") + QString::number(slot + 1));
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

bool PreferencesFile::fitsTheBound(qint64 writtenSize)
{
    return writtenSize <= Limits::kMaximumPreferencesSize - Limits::kPreferencesSettingsRoom;
}

QString PreferencesFile::boundText()
{
    return QString::number(Limits::kMaximumPreferencesSize / (1024 * 1024)) + QStringLiteral(" MB");
}

PreferencesFile::LoadResult PreferencesFile::load(QString *why)
{
    const QString path = location();
    const auto unreadable = [why](const QString &reason) {
        if (why)
            *why = reason;
        routines::applyBuiltInDefaults();
        return LoadResult::Unreadable;
    };
    // Only a plain file: opening a FIFO waits for a writer that may never
    // come, and a device may never end.
    QFile file;
    int error = 0;
    if (!SystemCalls::openPlainFileForReading(file, path, &error) && error == ENOENT) {
        routines::applyBuiltInDefaults();
        return LoadResult::NoFile;
    }
    // A file that is there but cannot be looked at (a disk error) is no
    // missing file: written over at quitting, its settings would be lost.
    if (!file.isOpen())
        return unreadable(error == EINVAL || error == EISDIR ? QStringLiteral("not a plain file")
                                                             : SystemCalls::words(error));
    // Whatever the size of the file: its comments are passed over, and the
    // reader stops once what it holds shows that the file would be written
    // past the bound.
    LineReader lines(file, Limits::kMaximumPreferencesSize - Limits::kPreferencesSettingsRoom);
    const bool clean = readLines(lines);
    if (lines.failed())
        return unreadable(file.errorString());
    // A file taken is written back at quitting: one whose written form
    // would pass the bound would lose this run's settings then, and its
    // own with them.
    if (lines.tooLarge() || !fitsTheBound(write().size()))
        return unreadable(QStringLiteral("over ") + boundText() + QStringLiteral(" as Tallivor would write it"));
    return clean ? LoadResult::Read : LoadResult::ReadWithFaults;
}

QString PreferencesFile::previousFileName()
{
    return fileName() + u'~';
}

QString PreferencesFile::SaveFailure::describe() const
{
    // One line, the kept copy included, where the system refused a step.
    return file + QStringLiteral(": ") + (failure.failed() ? failure.diagnostic() : reason);
}

namespace {

PreferencesFile::SaveFailure failureOf(const QString &file, const WriteFailure &failure)
{
    return {file, failure.reason(), failure};
}

// Whether a second name failed because the file system makes none there
// (no hard links, another file system, too many names), not for a fault.
bool noSecondName(int error)
{
    return error == EXDEV || error == EPERM || error == EMLINK || error == EOPNOTSUPP || error == ENOSYS;
}

// Copies the file at `from` under `to` through a new file that replaces `to`
// only once the copy is on disk: where a second name will not do (`why`, in
// words for a line of diagnostics). A link at `to` is replaced, never
// written through. The copy is open to whom the file was, as a second name
// of it would be. A file beyond the preferences' bound is not copied
// (standard error says so). False when the copy could not be read or
// written; *failure then says why.
bool keepCopy(const QString &from, const QString &to, const QString &why, PreferencesFile::SaveFailure *failure)
{
    QFile source;
    int error = 0;
    const auto unread = [&](int reason) {
        *failure = failureOf(from, WriteFailure::at(WriteFailure::Step::ReadPrevious, reason));
        return false;
    };
    if (!SystemCalls::openPlainFileForReading(source, from, &error))
        return unread(error);
    struct stat status{};
    if (SystemCalls::retrying([&] { return ::fstat(source.handle(), &status); }) != 0)
        return unread(errno);
    if (status.st_size > Limits::kMaximumPreferencesSize) {
        std::fprintf(stderr,
                     "Tallivor: %s is not kept as %s: %s, and a copy of its %lld bytes, more than the "
                     "preferences' %s, is not made.\n",
                     qPrintable(QDir::toNativeSeparators(from)), qPrintable(QDir::toNativeSeparators(to)),
                     qPrintable(why), static_cast<long long>(status.st_size),
                     qPrintable(PreferencesFile::boundText()));
        return true;
    }
    FileReplacement copy(to, FileReplacement::Links::Replaced);
    if (!copy.openAsCopyOf(source.handle())) {
        *failure = failureOf(to, copy.failure());
        return false;
    }
    QByteArray chunk(1024 * 1024, Qt::Uninitialized);
    for (;;) {
        errno = 0;
        const qint64 got = source.read(chunk.data(), chunk.size());
        if (got < 0) {
            // Written over, the file that could not be read whole would be
            // lost: it stays as it is, and so do the preferences.
            *failure = failureOf(from, WriteFailure::at(WriteFailure::Step::ReadPrevious, errno ? errno : EIO));
            return false;
        }
        if (got == 0)
            break;
        if (copy.device().write(chunk.constData(), got) != got) {
            *failure = failureOf(to, copy.failure());
            return false;
        }
    }
    if (copy.commit() != FileWriter::Outcome::Written) {
        *failure = failureOf(to, copy.failure());
        return false;
    }
    return true;
}

// Keeps the file at `from` under `to` before it is written over: a second
// name of the same file where the file system makes one and the file is
// replaced by a new one, else a copy of a file within the preferences'
// bound. A file written in place gives its new bytes to every name it has:
// it is copied. Nothing at `from`, nothing kept; what stands at `to` (a
// link, even one to nowhere) is replaced, or the write refused.
bool keepPrevious(const QString &from, const QString &to, bool inPlace, PreferencesFile::SaveFailure *failure)
{
    if (inPlace) {
        return keepCopy(from, to,
                        QStringLiteral("it is written in place, and a second name of it would take its new content "
                                       "too"),
                        failure);
    }
    WriteFailure linked;
    if (FileReplacement::linkInPlace(from, to, &linked))
        return true;
    if (linked.step == WriteFailure::Step::ReadPrevious) {
        if (linked.error == ENOENT)
            return true;
        *failure = failureOf(from, linked);
        return false;
    }
    if (!noSecondName(linked.error)) {
        *failure = failureOf(to, linked);
        return false;
    }
    return keepCopy(from, to,
                    QStringLiteral("this file system makes no second name for it (") + linked.describe() + u')',
                    failure);
}

} // namespace

bool PreferencesFile::save(bool keepPreviousFile, SaveFailure *failure)
{
    const QString path = location();
    SaveFailure kept;
    const auto failed = [&](const SaveFailure &why) {
        if (failure)
            *failure = why;
        return false;
    };
    // Content the reader would not take in is never written over a file it
    // reads. The preferences dialog refuses additions well before it.
    const QByteArray bytes = write();
    if (bytes.size() > Limits::kMaximumPreferencesSize) {
        return failed({path,
                       QStringLiteral("the preferences would take more than ") + boundText() + QStringLiteral(" (")
                           + QString::number(bytes.size()) + QStringLiteral(" bytes)"),
                       WriteFailure()});
    }
    if (path.isEmpty())
        return true;
    // The folder as it is named, its bytes kept.
    const QString folder = path.left(path.size() - fileName().size());
    SystemCalls::makeFolders(FilePath::toNative(folder));
    if (!keepPreviousFile) {
        FileWriter &writer = FileWriter::instance();
        if (!writer.write(path, bytes))
            return failed(failureOf(path, writer.failure()));
        return true;
    }
    // How the file will be written decides how it is kept: made first, the
    // new file knows.
    FileReplacement file(path);
    if (!file.open())
        return failed(failureOf(path, file.failure()));
    if (!keepPrevious(path, folder + previousFileName(), file.writesInPlace(), &kept))
        return failed(kept);
    if (file.device().write(bytes) != bytes.size() || file.commit() != FileWriter::Outcome::Written) {
        SaveFailure unwritten = failureOf(path, file.failure());
        unwritten.previousKept = true;
        return failed(unwritten);
    }
    return true;
}
