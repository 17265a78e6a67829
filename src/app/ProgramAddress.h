#pragma once

#include <QString>
#include <QtGlobal>

// Where the program that holds the lock can be reached. That program writes
// it beside its lock ("program.address", in the lock's private folder, so no
// one else can write it) once it listens, and later runs read it there: the
// socket need not be in any folder that every run picks alike.
//
// The file holds two lines: "pid N", then "socket PATH" (a socket in the
// runtime folder), "abstract NAME" (Linux's abstract socket namespace) or
// "alone" (the program could listen nowhere).
struct ProgramAddress
{
    enum class Kind { None, Socket, Abstract, Alone };
    Kind kind = Kind::None;
    // The program that wrote it.
    qint64 pid = 0;
    // The socket's path, or its abstract name.
    QString name;

    // A socket path (and an abstract name) holds at most this many bytes:
    // sun_path, less its closing zero.
    static constexpr int kLongestSocketName = 107;

    static QString filePath(const QString &lockFolder);
    // What is written beside the lock; Kind::None when there is nothing, or
    // nothing in the form that the program writes.
    static ProgramAddress read(const QString &lockFolder);
    // Written whole or not at all. False with why (an English text) when it
    // could not be written.
    bool write(const QString &lockFolder, QString *why) const;
    // Removes the file when this process wrote it.
    static void removeOwn(const QString &lockFolder);

    // The socket of the program of that lock folder in that runtime folder:
    // a name of its own for each lock folder, so that runs kept apart by
    // their cache folders never meet in a runtime folder they share. Empty,
    // with why, when the runtime folder cannot serve: unset, relative, not a
    // folder of this user closed to others, or too long a path for a socket.
    static QString socketPathIn(const QString &runtimeFolder, const QString &lockFolder, QString *why);
    // A name in the abstract namespace that no one can guess, since every
    // user of the machine may bind names there.
    static QString newAbstractName();

    // Whether the process at the other end of that connected local socket
    // runs as this user.
    static bool peerIsThisUser(qintptr descriptor);
};
