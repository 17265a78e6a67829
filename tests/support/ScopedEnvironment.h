/*
 * Points the process's working directory and XDG_CONFIG_HOME at two folders inside a temporary
 * directory, and restores both on destruction. Both settings belong to the whole process, so
 * scopes that overlap must nest, the last made ending first.
 */
#pragma once

#include "support/FileBytes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A fresh configuration folder and working directory for one test, so that
// each test finds (or not) its own preferences file; the previous ones come
// back at the end.
class ScopedEnvironment
{
public:
    ScopedEnvironment()
        : m_previousDirectory(QDir::currentPath()), m_previousConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        // Both folders have to exist first: setCurrent fails on a missing one.
        QDir().mkpath(configFolder());
        QDir().mkpath(workFolder());
        qputenv("XDG_CONFIG_HOME", configFolder().toUtf8());
        QDir::setCurrent(workFolder());
    }
    ~ScopedEnvironment()
    {
        // Leaves the temporary tree while it still exists; m_root removes it only after this body
        // has run.
        QDir::setCurrent(m_previousDirectory);
        qputenv("XDG_CONFIG_HOME", m_previousConfig);
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

    QString root() const { return m_root.path(); }
    QString configFolder() const { return m_root.filePath(QStringLiteral("config")); }
    QString workFolder() const { return m_root.filePath(QStringLiteral("work")); }
    // Only a path: neither preferences file exists until a test writes it.
    QString configFile() const { return configFolder() + QStringLiteral("/Tallivor prefs"); }
    QString workFile() const { return workFolder() + QStringLiteral("/Tallivor prefs"); }
    // Changes the variable alone; configFolder() and configFile() still point below root().
    void setConfigFolder(const QString &folder) { qputenv("XDG_CONFIG_HOME", folder.toUtf8()); }

    static bool writeFile(const QString &path, const QByteArray &bytes) { return testfiles::writeFile(path, bytes); }
    static QByteArray readFile(const QString &path) { return testfiles::readFile(path); }

private:
    QTemporaryDir m_root;
    QString m_previousDirectory;
    QByteArray m_previousConfig;
};
