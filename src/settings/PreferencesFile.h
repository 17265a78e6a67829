#pragma once

#include "files/WriteFailure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// The preferences file "Tallivor prefs": one value per line, a TAB, then a
// fixed comment. It carries the settings store from one run to the next: read
// once at start, written once when the program quits. The reader accepts every
// version the program ever wrote; the writer always writes version 500.
class PreferencesFile
{
public:
    static constexpr int kCurrentVersion = 500;
    static QString fileName();

    // "Tallivor prefs" in the working directory when a file of that name is
    // there, else the one in the configuration folder (which may not exist
    // yet). A name there that cannot be looked at is taken for a file
    // there; only nothing at all (a link to nothing included) and a folder
    // pass it over. Found anew at every call. Folders are named by their
    // bytes (FilePath); empty text where no configuration folder is known
    // (no absolute $XDG_CONFIG_HOME and no home folder, said once on
    // standard error): nothing is then read or written.
    static QString location();

    // Fills the settings store from the bytes of a preferences file. Lines
    // end at CR, LF or CRLF. The preferences window's place is read as it
    // is: the window fits it to the screen it opens on. True when the
    // file read cleanly: every count in range, no line missing and no line of
    // text left over. Otherwise a count was wrong and later lines may have
    // been read in the wrong places. Of each line only its value is kept
    // (the text before its first TAB, a preset's five fields): what follows
    // is a comment, never held.
    static bool read(const QByteArray &bytes);

    // The version-500 file of the current settings, LF after every line.
    static QByteArray write();

    // The lists and sounds of the settings, as the preferences dialog holds
    // them until OK hands them to the store: entries in use only, presets
    // as stored records, the seven sound slots.
    struct Lists
    {
        QStringList categories;
        QStringList presets;
        QStringList types;
        QStringList sounds;
        bool operator==(const Lists &) const = default;
    };
    // What write() would give with these lists and sounds, the other
    // settings as the store holds them.
    static QByteArray writeWith(const Lists &lists);

    // Whether preferences written in that many bytes are kept: they leave
    // Limits::kPreferencesSettingsRoom under Limits::kMaximumPreferencesSize
    // for the settings that change without an addition (colours, options,
    // the window's place), so that the file written at quitting never
    // passes the bound. A file read is taken, and an addition in the
    // preferences dialog accepted, only when this holds.
    static bool fitsTheBound(qint64 writtenSize);
    // "8 MB": the bound, as the user is told it.
    static QString boundText();

    enum class LoadResult {
        Read,           // the file was read cleanly
        ReadWithFaults, // read by the rules, but not cleanly: keep the file
                        // (save with keepPrevious) before writing over it
        NoFile,         // none exists: the built-in defaults apply
        Unreadable      // one exists but is no plain file, cannot be read,
                        // or holds more than would be written back within
                        // the bound (fitsTheBound): defaults for this run,
                        // and the file must not be overwritten
    };
    // For Unreadable, why then says why, in a few words.
    static LoadResult load(QString *why = nullptr);

    // "Tallivor prefs~", beside the file: the previous file, kept.
    static QString previousFileName();

    // What could not be written, and why: in words a user understands
    // (reason), and the step the system refused (failure; none for
    // preferences past their bound).
    struct SaveFailure
    {
        QString file;
        QString reason;
        WriteFailure failure;
        // The previous file was kept under previousFileName() before the
        // write failed: a new try must not keep again what the failed
        // write may have left.
        bool previousKept = false;
        // "FILE: REASON (STEP: WORDS)", then where the previous content is
        // kept when a copy of it stays: one line of diagnostics.
        QString describe() const;
    };
    // Writes the file at location() through the checked writer, so that a
    // failed write leaves the previous file whole. With keepPrevious, the
    // file about to be replaced is first kept beside it, under
    // previousFileName(): a second name of that very file, which costs no
    // byte; only where the file system makes no second name, or where the
    // file will be written in place (FileReplacement), which would give a
    // second name its new bytes too, a copy, and none of a file beyond the
    // preferences' bound (standard error says so). Whatever stood under that name gives way, a link included (the
    // link itself: what it leads to is never touched). A previous file that
    // cannot be kept (a folder has the name, its copy cannot be read or
    // written) is not written over. False when something could not be
    // written (also preferences past Limits::kMaximumPreferencesSize, which
    // would not be read back); failure then says what and why.
    static bool save(bool keepPrevious = false, SaveFailure *failure = nullptr);
};
