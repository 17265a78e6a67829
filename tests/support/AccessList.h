#pragma once

// Access lists (ACLs) and extended attributes of the tests' files, set and
// read through the system's calls in the binary form the kernel takes, so
// that no tool of the system's is needed.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <initializer_list>

#include <sys/xattr.h>

namespace accesslist {

constexpr char kAccess[] = "system.posix_acl_access";
constexpr char kDefault[] = "system.posix_acl_default";

enum Tag : quint16 { Owner = 0x01, User = 0x02, OwningGroup = 0x04, Group = 0x08, Mask = 0x10, Others = 0x20 };

struct Entry
{
    Tag tag;
    quint16 rights; // 4 read, 2 write, 1 execute
    quint32 id = quint32(-1);
};

// The list in the kernel's form: version 2, then the entries, in the order
// the kernel wants them (by tag, then id).
inline QByteArray encode(std::initializer_list<Entry> entries)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(2, bytes.data());
    for (const Entry &entry : entries) {
        char field[8];
        qToLittleEndian<quint16>(entry.tag, field);
        qToLittleEndian<quint16>(entry.rights, field + 2);
        qToLittleEndian<quint32>(entry.id, field + 4);
        bytes.append(field, sizeof field);
    }
    return bytes;
}

// Sets the attribute of the file at the path (links followed).
inline bool set(const QString &path, const char *name, const QByteArray &value)
{
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0;
}

// The attribute of the file at the path itself (a link not followed);
// empty when it has none.
inline QByteArray get(const QString &path, const char *name)
{
    const QByteArray file = QFile::encodeName(path);
    QByteArray value(65536, '\0');
    const ssize_t size = ::lgetxattr(file.constData(), name, value.data(), size_t(value.size()));
    return size > 0 ? value.left(size) : QByteArray();
}

} // namespace accesslist
