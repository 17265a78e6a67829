#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One program per user session. The first run serves a local socket in the
// user's runtime folder; a later run hands its documents (absolute paths)
// to it and ends, so that a document is never held by two programs whose
// saves would undo each other. A run that finds no program answering within
// a second, or a socket left behind by a program that crashed, runs on its
// own and serves from then on.
class RunningProgram : public QObject
{
    Q_OBJECT

public:
    // The socket of this user in this session: in Qt's runtime folder
    // ($XDG_RUNTIME_DIR), named after the user.
    static QString defaultServerPath();

    // Hands the documents to the program serving at that path. True when it
    // took them; false when none answered in time (the caller runs alone).
    static bool handOver(const QStringList &documents, const QString &serverPath = defaultServerPath(),
                         int timeoutMs = 1000);

    explicit RunningProgram(const QString &serverPath = defaultServerPath(), QObject *parent = nullptr);

    // Starts serving; a socket that nothing serves any more is replaced.
    // False when no socket can be made there: the program then runs alone.
    bool listen();

signals:
    // A later run handed these documents over (none: it was started
    // without any). Emitted once its answer is on its way.
    void documentsReceived(const QStringList &documents);

private:
    void serve(QLocalSocket *socket);

    QString m_path;
    QLocalServer *m_server;
};
