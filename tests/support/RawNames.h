#pragma once

// Files and folders whose names are bytes that may be no UTF-8, which
// QString (and so QDir, QFile and QTemporaryDir) cannot name: made and
// removed through their bytes.
#include <QByteArray>
#include <QList>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class RawNames
{
public:
    RawNames() = default;
    // What was made goes, the last made first, so that a folder goes after
    // what it holds.
    ~RawNames()
    {
        for (auto it = m_made.crbegin(); it != m_made.crend(); ++it)
            std::remove(it->constData());
    }
    RawNames(const RawNames &) = delete;
    RawNames &operator=(const RawNames &) = delete;

    // Makes the entry of that path, its bytes as they are: an empty file,
    // or a folder when the path ends in "/". False when it could not.
    bool make(const QByteArray &path)
    {
        const bool folder = path.endsWith('/');
        const QByteArray name = folder ? path.chopped(1) : path;
        bool made = false;
        if (folder) {
            made = ::mkdir(name.constData(), 0700) == 0;
        } else {
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            made = fd >= 0 && ::close(fd) == 0;
        }
        if (made)
            m_made << name;
        return made;
    }

private:
    QList<QByteArray> m_made;
};
