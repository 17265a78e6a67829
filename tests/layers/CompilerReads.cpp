/*
 * Finds, for each object of a layer map, the files its compiler opened, taking them from what the
 * build recorded and not from the sources. The compile commands come first and give each object
 * its source and folder; the generator then decides whether dependency files or Ninja's log supply
 * the list. Both steps fill one hash keyed by cleaned object path, and the second relies on the
 * folder and the errors the first left there. A failure is kept as text in the object's own entry,
 * where the first reason found stands.
 */
#include "CompilerReads.h"

#include "LayerMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace {

// A relative path joined to its folder, ".." left for the kernel to resolve:
// after a link to a folder it climbs from where the link leads.
QString inFolder(const QString &folder, const QString &path)
{
    return QFileInfo(path).isAbsolute() ? path : folder + u'/' + path;
}

// The key of an object: the path the build names it by, in its folder.
QString objectKey(const QString &folder, const QString &path)
{
    // Unlike the paths of files read, a key is cleaned as text, so that two spellings of one
    // object meet: "/b" with "./x/../a.o" gives "/b/a.o".
    return QDir::cleanPath(inFolder(folder, path));
}

// Sets error only when the file cannot be opened and never clears it. Callers tell failure by a
// non-empty error, since an empty file also returns an empty string, so error must be empty on the
// way in.
QString readAll(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// The words of a compile command as a shell splits them (blanks, quotes,
// backslashes), enough for the commands CMake writes.
QStringList commandWords(const QString &command)
{
    QStringList words;
    QString word;
    // Tells an empty quoted word, which counts, from a run of blanks, which doesn't. With both
    // kinds of state, g++ -DX="a b" -o a.o splits into g++, -DX=a b, -o and a.o.
    bool inWord = false;
    QChar quote;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command.at(i);
        if (!quote.isNull()) {
            // Only the mark that opened the quotes closes them, so an apostrophe inside double
            // quotes is an ordinary character. A backslash escapes inside double quotes but stands
            // for itself inside single ones.
            if (c == quote)
                quote = QChar();
            else if (c == u'\\' && quote == u'"' && i + 1 < command.size())
                word += command.at(++i);
            else
                word += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            inWord = true;
        } else if (c == u'\\' && i + 1 < command.size()) {
            word += command.at(++i);
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it to end it.
    if (inWord)
        words << word;
    return words;
}

struct Compile
{
    QString folder; // where the compiler ran: the base of the relative paths it wrote
    QString source;
};

// compile_commands.json, by object.
QHash<QString, Compile> compilesByObject(const QString &buildFolder, QString *error)
{
    // Entries without a usable output are passed over; a file that isn't valid JSON parses to an
    // empty array. Both end in the same error below if no compile is left.
    QHash<QString, Compile> compiles;
    const QString path = buildFolder + QStringLiteral("/compile_commands.json");
    const QString text = readAll(path, error);
    if (!error->isEmpty()) {
        *error += QStringLiteral(" (the check of the layers needs CMAKE_EXPORT_COMPILE_COMMANDS)");
        return compiles;
    }
    const QJsonArray entries = QJsonDocument::fromJson(text.toUtf8()).array();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        const QString folder = entry.value(u"directory").toString();
        QString output = entry.value(u"output").toString();
        // The "output" field is optional in this format; without it the object is the word after
        // -o, taken from "arguments" when present and otherwise from the split "command".
        if (output.isEmpty()) {
            QStringList words;
            if (entry.contains(u"arguments")) {
                for (const QJsonValue &word : entry.value(u"arguments").toArray())
                    words << word.toString();
            } else {
                words = commandWords(entry.value(u"command").toString());
            }
            const qsizetype at = words.indexOf(QStringLiteral("-o"));
            // value() gives an empty string past the end, so a command whose last word is -o is
            // skipped. When -o is absent, at is -1 and this reads the first word, which the test
            // of at below discards.
            output = words.value(at + 1);
            if (at < 0 || output.isEmpty())
                continue;
        }
        compiles.insert(objectKey(folder, output), {folder, inFolder(folder, entry.value(u"file").toString())});
    }
    if (compiles.isEmpty())
        *error = path + QStringLiteral(" names no compile");
    return compiles;
}

// The strings of CMake's "set(<name> "…" "…")" in text, in order.
QStringList cmakeList(const QString &text, const QString &name)
{
    // Matches either a whole quoted string or a closing parenthesis. A parenthesis inside quotes
    // is consumed with its string, so only one outside them ends the list.
    static const QRegularExpression item(QStringLiteral(R"re("((?:[^"\\]|\\.)*)"|\))re"));
    QStringList values;
    const qsizetype start = text.indexOf(QStringLiteral("set(") + name);
    if (start < 0)
        return values;
    // The 4 is the length of "set(": the search begins just after the name.
    auto it = item.globalMatch(text, start + name.size() + 4);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0) == QLatin1String(")"))
            break;
        QString value = match.captured(1);
        // Only escaped quotes and backslashes are undone; another escape stays as written.
        value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        value.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        values << value;
    }
    return values;
}

struct DependencyFile
{
    QString format;
    QString path;
};

// The Makefiles' record of each object's dependency file: the top
// Makefile.cmake lists every target's DependInfo.cmake, which lists, per
// object, its source, the object, the file's format and the file (the last
// two paths from the build folder).
QHash<QString, DependencyFile> makefileDependencyFiles(const QString &buildFolder, QString *error)
{
    QHash<QString, DependencyFile> files;
    const QString top = readAll(buildFolder + QStringLiteral("/CMakeFiles/Makefile.cmake"), error);
    if (!error->isEmpty())
        return files;
    // Stops at the first file that cannot be read. The hash returned then may be partly filled,
    // and the caller goes by error before it looks anything up.
    for (const QString &info : cmakeList(top, QStringLiteral("CMAKE_DEPEND_INFO_FILES"))) {
        const QString text = readAll(inFolder(buildFolder, info), error);
        if (!error->isEmpty())
            return files;
        const QStringList fields = cmakeList(text, QStringLiteral("CMAKE_DEPENDS_DEPENDENCY_FILES"));
        // Fields come in fours: eight give records at 0 and 4, and an incomplete group at the end
        // is ignored.
        for (qsizetype i = 0; i + 3 < fields.size(); i += 4)
            files.insert(objectKey(buildFolder, fields.at(i + 1)),
                         {fields.at(i + 2), inFolder(buildFolder, fields.at(i + 3))});
    }
    return files;
}

// Needs the folder that readCompilerReads took from the compile commands. An object that already
// has an error is left alone, while a failure to read the build's own record is given to all the
// others.
void readMakefileRecords(const LayerMap &map, QHash<QString, CompilerReads> &reads)
{
    QString error;
    const QHash<QString, DependencyFile> files = makefileDependencyFiles(map.buildFolder, &error);
    for (auto object = reads.begin(); object != reads.end(); ++object) {
        CompilerReads &read = object.value();
        if (!read.error.isEmpty())
            continue;
        if (!error.isEmpty()) {
            read.error = QStringLiteral("the build's record of dependency files cannot be read: ") + error;
            continue;
        }
        const auto file = files.constFind(object.key());
        if (file == files.cend()) {
            read.error = QStringLiteral("the build names no dependency file written by the compiler for it");
            continue;
        }
        if (file->format != QLatin1String("gcc")) {
            read.error = QStringLiteral("its dependency file is in the format \"%1\", which is not read")
                             .arg(file->format);
            continue;
        }
        QFile depends(file->path);
        if (!depends.open(QIODevice::ReadOnly)) {
            read.error = QStringLiteral("its dependency file %1 cannot be read (is the program built?): %2")
                             .arg(map.shown(file->path), depends.errorString());
            continue;
        }
        // Relative entries start from the compile's folder, which need not be the top of the
        // build.
        read.files = dependencyFileEntries(depends.readAll(), read.folder);
    }
}

// Ninja reads each dependency file when its compile ends, keeps what it
// lists in its log and removes the file: it tells what it kept, by the
// objects' paths from the build folder, where it runs every compile.
void readNinjaRecords(const LayerMap &map, QHash<QString, CompilerReads> &reads)
{
    QStringList asked;
    QHash<QString, QString> objectByName;
    for (auto object = reads.cbegin(); object != reads.cend(); ++object) {
        if (!object->error.isEmpty())
            continue;
        // The name must be spelled as Ninja spells it: in build folder "/b", "/b/x/a.o" is asked
        // for as "x/a.o". The hash leads from that name back to the key.
        const QString name = QDir(map.buildFolder).relativeFilePath(object.key());
        asked << name;
        objectByName.insert(name, object.key());
    }
    // Without a name, the deps tool would list every record in the log.
    if (asked.isEmpty())
        return;
    QProcess ninja;
    ninja.setProgram(map.makeProgram);
    ninja.setArguments(QStringList{QStringLiteral("-C"), map.buildFolder, QStringLiteral("-t"), QStringLiteral("deps")}
                       + asked);
    ninja.start();
    const bool ran = ninja.waitForFinished(-1) && ninja.exitStatus() == QProcess::NormalExit && ninja.exitCode() == 0;
    // A heading starts in the first column, and the files under it are indented. "a.o: #deps 2,
    // deps mtime 5 (VALID)" captures the name and VALID; "a.o: deps not found" leaves the second
    // group empty and puts the message in the third.
    static const QRegularExpression head(QStringLiteral(R"(^(\S.*): (?:#deps \d+, deps mtime \d+ \((\w+)\)|(.*))$)"));
    // Points into reads while the output is parsed, so nothing may be inserted there during the
    // loop. It is null before the first heading and under one for an object not asked for, whose
    // files are then skipped.
    CompilerReads *current = nullptr;
    const QString output = QString::fromUtf8(ninja.readAllStandardOutput());
    for (const QString &line : output.split(u'\n')) {
        const QRegularExpressionMatch match = head.match(line);
        if (match.hasMatch()) {
            const auto found = reads.find(objectByName.value(match.captured(1)));
            current = found == reads.end() ? nullptr : &found.value();
            if (!current)
                continue;
            // Replaces the folder from the compile commands, because the paths in the log start
            // from the build folder.
            current->folder = map.buildFolder;
            if (match.captured(2) == QLatin1String("STALE")) {
                current->error = QStringLiteral("Ninja's record of what the compiler read is older than the "
                                                "object: build again");
            } else if (match.captured(2).isEmpty()) {
                current->error = QStringLiteral("Ninja has no record of what the compiler read (is the program "
                                                "built?): ")
                                 + match.captured(3);
            }
        } else if (current && line.startsWith(QLatin1String("    "))) {
            // Drops the four blanks of the indent. The files of a stale record are added too,
            // beside its error, so a reader must look at error first.
            current->files << inFolder(map.buildFolder, line.mid(4));
        }
    }
    // Each object asked for leaves this loop with files or an error, including one the output
    // never mentioned.
    for (const QString &name : std::as_const(asked)) {
        CompilerReads &read = reads[objectByName.value(name)];
        if (read.error.isEmpty() && read.files.isEmpty()) {
            read.error = ran ? QStringLiteral("Ninja names no file read for it")
                             : QStringLiteral("%1 -t deps failed: %2")
                                   .arg(map.makeProgram, QString::fromUtf8(ninja.readAllStandardError()).trimmed());
        }
    }
}

} // namespace

QHash<QString, CompilerReads> readCompilerReads(const LayerMap &map)
{
    QHash<QString, CompilerReads> reads;
    QString error;
    const QHash<QString, Compile> compiles = compilesByObject(map.buildFolder, &error);
    for (const Layer &layer : map.layers) {
        for (const QString &object : layer.objects) {
            const QString key = QDir::cleanPath(object);
            // Creates the entry even when nothing is known of the object, so that it carries an
            // error instead of being absent. An object listed by two layers shares one entry.
            CompilerReads &read = reads[key];
            const auto compile = compiles.constFind(key);
            if (!error.isEmpty()) {
                read.error = QStringLiteral("the build's compile commands cannot be read: ") + error;
            } else if (compile == compiles.cend()) {
                read.error = QStringLiteral("the build's compile commands have no compile of it");
            } else {
                read.source = compile->source;
                read.folder = compile->folder;
            }
        }
    }
    if (map.generator == QLatin1String("Unix Makefiles")) {
        readMakefileRecords(map, reads);
    } else if (map.generator == QLatin1String("Ninja")) {
        readNinjaRecords(map, reads);
    } else {
        for (CompilerReads &read : reads) {
            if (read.error.isEmpty())
                read.error = QStringLiteral("what the compiler read is known in builds by Unix Makefiles or Ninja, "
                                            "not by ") + map.generator;
        }
    }
    return reads;
}

QStringList dependencyFileEntries(const QByteArray &text, const QString &folder)
{
    const QString content = QString::fromUtf8(text);
    QStringList entries;
    QString word;
    // Ends the current word, if there is one; calling it twice in a row adds nothing.
    const auto endWord = [&] {
        // A rule's target ends with its colon; a lone colon may follow it.
        if (!word.isEmpty() && !word.endsWith(u':'))
            entries << inFolder(folder, word);
        word.clear();
    };
    for (qsizetype i = 0; i < content.size(); ++i) {
        const QChar c = content.at(i);
        const QChar next = i + 1 < content.size() ? content.at(i + 1) : QChar();
        if (c == u'\\' && (next == u'\n' || next == u'\r')) {
            // A continued line separates words as a blank does. With CR LF the step below skips
            // the CR, and the LF then counts as a blank.
            endWord();
            ++i;
        } else if (c == u'\\' && (next == u' ' || next == u'#')) {
            word += next;
            ++i;
        } else if (c == u'$' && next == u'$') {
            word += u'$';
            ++i;
        } else if (c.isSpace()) {
            endWord();
        } else {
            // A backslash before any other character ends up here and stays in the path.
            word += c;
        }
    }
    // Text without a final newline still gives its last file.
    endWord();
    return entries;
}
