/*
 * Keeps one table of five file types and answers look-ups in it: by name, by position, by a file
 * name's extension, and as a filter string for file dialogs. The table is filled once and then
 * left alone, so pointers into it stay good. The named accessors at the end read it by index,
 * which ties them to the order in which the types are pushed. Only the free dialogFilter() fills
 * the table by itself; the other look-ups find nothing until _Initialize() has run.
 */
#include "files/FileTypes.h"

#include "texts/TextCompare.h"

QStringList FileType::extensionList() const
{
    return extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// An extension without letters is the same in both cases and gives one pattern, not two.
QStringList FileType::patterns() const
{
    QStringList out;
    for (const QString &extension : extensionList()) {
        const QString lower = QLatin1Char('*') + extension.toLower();
        const QString upper = QLatin1Char('*') + extension.toUpper();
        if (!out.contains(lower))
            out << lower;
        if (!out.contains(upper))
            out << upper;
    }
    return out;
}

// The extension brings its own dot: "song.MP3" matches ".mp3", while "songmp3" does not.
bool FileType::matches(const QString &fileName) const
{
    for (const QString &extension : extensionList()) {
        if (fileName.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void FileTypeRegistry::initialize()
{
    // A second run would append the types again and might move the vector's storage, leaving
    // earlier pointers dangling.
    if (isInitialized())
        return;
    m_types.reserve(5);
    // Position counts: at(0) to at(4) below expect exactly this order, so a new type belongs at
    // the end.
    m_types.push_back({QStringLiteral("Document"), QStringLiteral(".tvr"), QStringLiteral("QRPd"),
                       QStringLiteral("QRPB"), QStringLiteral("text"), false,
                       QStringLiteral("public.text"), QStringLiteral("org.tallivor.account-document")});
    m_types.push_back({QStringLiteral("audio/mp3"), QStringLiteral(".mp3;.swa"), QStringLiteral("Mp3 "),
                       QStringLiteral("TVOD"), QStringLiteral("audio/mpeg"), true, QString(),
                       QStringLiteral("public.data")});
    m_types.push_back({QStringLiteral("audio/MPG3"), QStringLiteral(".mp3;.swa"), QStringLiteral("MPG3"),
                       QStringLiteral("TVOD"), QStringLiteral("audio/mpeg"), true, QString(),
                       QStringLiteral("public.data")});
    m_types.push_back({QStringLiteral("text/csv"), QStringLiteral(".csv"), QStringLiteral("????"),
                       QStringLiteral("????"), QStringLiteral("text/csv"), true, QString(),
                       QStringLiteral("public.text")});
    m_types.push_back({QStringLiteral("text/tab"), QStringLiteral(".txt"), QStringLiteral("TEXT"),
                       QStringLiteral("????"), QStringLiteral("text"), true, QString(),
                       QStringLiteral("public.text")});
}

const FileType *FileTypeRegistry::find(const QString &name) const
{
    for (const FileType &type : m_types) {
        if (routines::sameText(type.name, name))
            return &type;
    }
    return nullptr;
}

QString FileTypeRegistry::dialogFilter(const QString &typeNames) const
{
    QStringList entries;
    QStringList names;
    QStringList allPatterns;
    QList<QStringList> patternSets;
    for (const QString &name : typeNames.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const FileType *type = find(name);
        // Compares the registered name, not the one typed in the filter, so a type asked for twice
        // gets one entry.
        if (!type || names.contains(type->name))
            continue;
        const QStringList patterns = type->patterns();
        names << type->name;
        entries << type->name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        // "audio/mp3;audio/MPG3" gives two entries but a single pattern set, so no combined entry
        // comes first. "Document;text/tab" gives two sets, and the combined entry is "Document,
        // text/tab (*.tvr *.TVR *.txt *.TXT)".
        if (!patternSets.contains(patterns))
            patternSets << patterns;
        for (const QString &pattern : patterns) {
            if (!allPatterns.contains(pattern))
                allPatterns << pattern;
        }
    }
    if (patternSets.size() > 1) {
        entries.prepend(names.join(QStringLiteral(", ")) + QStringLiteral(" (")
                        + allPatterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

namespace FileTypes {

FileTypeRegistry &registry()
{
    // Constructed empty at the first call, so it can be used whatever the order in which other
    // statics are set up.
    static FileTypeRegistry instance;
    return instance;
}

void _Initialize()
{
    registry().initialize();
}

namespace {
const FileType *at(std::size_t index)
{
    const auto &types = registry().all();
    // The bound check is what turns an unfilled table into nullptr.
    return index < types.size() ? &types[index] : nullptr;
}
} // namespace

const FileType *DocTvr() { return at(0); }
const FileType *AudioMp3() { return at(1); }
const FileType *AudioMPG3() { return at(2); }
const FileType *TextCsv() { return at(3); }
const FileType *TextTab() { return at(4); }

const std::vector<FileType> &pAllFileTypes()
{
    return registry().all();
}

QString dialogFilter(const QString &typeNames)
{
    _Initialize();
    return registry().dialogFilter(typeNames);
}

} // namespace FileTypes
