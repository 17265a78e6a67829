#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// A kind of file that the open and save dialogs offer. The Mac type and
// creator codes are kept with the type for completeness; on this platform
// dialogs match files by extension only.
struct FileType
{
    QString name;       // display name, also the key that dialog filters use
    QString extensions; // each with its leading ".", joined by ";"
    QString macType;
    QString macCreator;
    QString mimeType;
    bool imported = false; // declared by other software, only used here
    QString conformsTo;
    QString identifier;

    QStringList extensionList() const;
    // "*.mp3", "*.MP3", "*.swa", "*.SWA": files from other systems often
    // carry upper-case extensions, and Linux file dialogs match case.
    QStringList patterns() const;
    // Does the file name end in one of the extensions (ignoring case)?
    bool matches(const QString &fileName) const;
};

// The registered file types, built once and never changed afterwards, so
// that the pointers it hands out stay valid for the rest of the run.
class FileTypeRegistry
{
public:
    // Builds the five types in their fixed order; later calls do nothing.
    void initialize();
    bool isInitialized() const { return !m_types.empty(); }

    // In the order they were built; empty before initialize().
    const std::vector<FileType> &all() const { return m_types; }
    // The type of that name, or nullptr (also before initialize()).
    const FileType *find(const QString &name) const;

    // Turns a filter of type names joined by ";" ("Document;text/tab") into a
    // file-dialog name filter: one entry per known type, e.g.
    // "Document (*.tvr *.TVR)", joined by ";;", preceded by an entry that
    // accepts all of them when they do not all have the same extensions.
    // Unknown names are left out; with none known the result is empty, which
    // lets a dialog show every file.
    QString dialogFilter(const QString &typeNames) const;

private:
    std::vector<FileType> m_types;
};

namespace FileTypes {

// The program's registry.
FileTypeRegistry &registry();

// Registers the five types; called once at start-up, harmless again.
void _Initialize();

// nullptr until _Initialize() has run.
const FileType *DocTvr();
const FileType *AudioMp3();
const FileType *AudioMPG3();
const FileType *TextCsv();
const FileType *TextTab();

const std::vector<FileType> &pAllFileTypes();

// The dialog filter for these type names (see FileTypeRegistry); registers
// the types first if start-up has not done it yet.
QString dialogFilter(const QString &typeNames);

} // namespace FileTypes
