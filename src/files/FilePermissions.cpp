#include "files/FilePermissions.h"

#include "files/SystemCalls.h"

#include <QtEndian>

#include <cerrno>
#include <cstdio>

#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr char kAccessList[] = "system.posix_acl_access";

// The binary form in which the kernel gives and takes an access list: a
// version (2), then one entry after another (a tag, the rights, a user or
// group id), each number little-endian whatever the machine.
constexpr quint32 kAccessListVersion = 2;
constexpr qsizetype kHeaderSize = 4;
constexpr qsizetype kEntrySize = 8;
constexpr quint16 kGroupEntry = 0x04;

// Integrity measures that the kernel computes from the content: on another
// content they would be wrong, and they are refused.
bool keptByTheKernel(const QByteArray &name)
{
    return name == "security.evm" || name == "security.ima";
}

bool noAttributesHere(int error)
{
    return error == ENOTSUP || error == ENOSYS;
}

// Reads a list of names or a value whose size can change between asking it
// and reading: `call(nullptr, 0)` gives the size, `call(data, size)` the
// bytes (ERANGE: it grew meanwhile). False with *error.
template <typename Call>
bool readSized(Call call, QByteArray *out, int *error)
{
    for (int round = 0; round < 8; ++round) {
        const ssize_t size = SystemCalls::retrying([&] { return call(nullptr, 0); });
        if (size < 0) {
            *error = errno;
            return false;
        }
        out->resize(qsizetype(size));
        if (size == 0)
            return true;
        const ssize_t got = SystemCalls::retrying([&] { return call(out->data(), size_t(size)); });
        if (got >= 0) {
            out->resize(qsizetype(got));
            return true;
        }
        if (errno != ERANGE) {
            *error = errno;
            return false;
        }
    }
    *error = ERANGE;
    return false;
}

// The group's bits of a mode whose access list is not kept. With a list,
// the mode's group bits are the list's mask, which may give the group more
// than its own entry does (setfacl widens the mask for a named user): the
// group keeps what its entry gives it, as far as the mask let it through.
// A list that cannot be read gives the group nothing.
mode_t groupBitsOf(const QByteArray &list, mode_t mode)
{
    const mode_t mask = (mode >> 3) & 7;
    if (list.size() < kHeaderSize || (list.size() - kHeaderSize) % kEntrySize != 0
        || qFromLittleEndian<quint32>(list.constData()) != kAccessListVersion)
        return 0;
    for (qsizetype at = kHeaderSize; at < list.size(); at += kEntrySize) {
        if (qFromLittleEndian<quint16>(list.constData() + at) == kGroupEntry)
            return qFromLittleEndian<quint16>(list.constData() + at + 2) & mask;
    }
    return 0;
}

// Sets one attribute of the file open at fd, unless it has it already with
// that value (a security label the system gave it, a list its folder gave
// it): 0, or the errno of the refusal.
int giveAttribute(int fd, const QByteArray &name, const QByteArray &value)
{
    QByteArray current;
    int error = 0;
    if (readSized([&](char *data, size_t size) { return ::fgetxattr(fd, name.constData(), data, size); }, &current,
                  &error)
        && current == value)
        return 0;
    if (SystemCalls::retrying(
            [&] { return ::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0); })
        == 0)
        return 0;
    return errno;
}

// Takes off an access list the file open at fd may have been given by its
// folder: 0 once it has none.
int takeOffAccessList(int fd)
{
    if (SystemCalls::retrying([fd] { return ::fremovexattr(fd, kAccessList); }) == 0 || errno == ENODATA
        || noAttributesHere(errno))
        return 0;
    return errno;
}

} // namespace

template <typename List, typename Get>
std::optional<FilePermissions> FilePermissions::read(const struct stat &status, List list, Get get, int *error)
{
    FilePermissions permissions;
    permissions.m_status = status;
    QByteArray names;
    int listError = 0;
    if (!readSized(list, &names, &listError)) {
        if (noAttributesHere(listError))
            return permissions;
        *error = listError;
        return std::nullopt;
    }
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty() || keptByTheKernel(name))
            continue;
        Attribute attribute{name, QByteArray()};
        int valueError = 0;
        const auto value = [&](char *data, size_t size) { return get(name.constData(), data, size); };
        if (readSized(value, &attribute.value, &valueError)) {
            permissions.m_attributes.push_back(attribute);
        } else if (valueError == ENODATA) {
            // Removed since it was listed.
        } else if (name == kAccessList) {
            *error = valueError;
            return std::nullopt;
        } else {
            permissions.m_unreadable.append({name, valueError});
        }
    }
    return permissions;
}

std::optional<FilePermissions> FilePermissions::ofPath(const QByteArray &path, const struct stat &status, int *error)
{
    return read(
        status, [&](char *data, size_t size) { return ::llistxattr(path.constData(), data, size); },
        [&](const char *name, char *data, size_t size) { return ::lgetxattr(path.constData(), name, data, size); },
        error);
}

std::optional<FilePermissions> FilePermissions::ofDescriptor(int fd, int *error)
{
    struct stat status{};
    if (SystemCalls::retrying([&] { return ::fstat(fd, &status); }) != 0) {
        *error = errno;
        return std::nullopt;
    }
    return read(
        status, [fd](char *data, size_t size) { return ::flistxattr(fd, data, size); },
        [fd](const char *name, char *data, size_t size) { return ::fgetxattr(fd, name, data, size); }, error);
}

const FilePermissions::Attribute *FilePermissions::accessList() const
{
    for (const Attribute &attribute : m_attributes) {
        if (attribute.name == kAccessList)
            return &attribute;
    }
    return nullptr;
}

bool FilePermissions::giveOwners(int fd) const
{
    if (SystemCalls::retrying([&] { return ::fchown(fd, m_status.st_uid, m_status.st_gid); }) == 0)
        return true;
    const int refused = SystemCalls::retrying([&] { return ::fchown(fd, uid_t(-1), m_status.st_gid); });
    (void)refused;
    return false;
}

bool FilePermissions::giveTo(int fd, Shortfall *shortfall, WriteFailure *failure) const
{
    const auto refused = [failure](int error) {
        *failure = WriteFailure::at(WriteFailure::Step::Permissions, error);
        return false;
    };
    // The list before the mode: the mode alone would give the group the
    // mask's rights until the list is set.
    const mode_t mode = m_status.st_mode & 07777;
    mode_t given = mode;
    const Attribute *list = accessList();
    if (list) {
        if (const int error = giveAttribute(fd, list->name, list->value)) {
            shortfall->accessListError = error;
            if (const int stuck = takeOffAccessList(fd))
                return refused(stuck);
            given = (mode & ~mode_t(070)) | mode_t(groupBitsOf(list->value, mode) << 3);
        }
    } else if (const int stuck = takeOffAccessList(fd)) {
        return refused(stuck);
    }
    if (SystemCalls::retrying([&] { return ::fchmod(fd, given); }) != 0)
        return refused(errno);
    giveOtherAttributes(fd, list, shortfall);
    return true;
}

void FilePermissions::giveOtherAttributes(int fd, const Attribute *list, Shortfall *shortfall) const
{
    for (const Attribute &attribute : m_attributes) {
        if (&attribute == list)
            continue;
        if (const int error = giveAttribute(fd, attribute.name, attribute.value))
            shortfall->attributes.append({attribute.name, error});
    }
    shortfall->attributes += m_unreadable;
}

void FilePermissions::Shortfall::tell(const QByteArray &path) const
{
    if (accessListError != 0) {
        std::fprintf(stderr,
                     "Tallivor: %s is saved without its access list (ACL), which the file system refused (%s): the "
                     "users and groups the list named have lost their rights to it, and its group has no more than "
                     "the list gave the group.\n",
                     path.constData(), qPrintable(SystemCalls::words(accessListError)));
    }
    for (const Attribute &attribute : attributes) {
        std::fprintf(stderr, "Tallivor: %s is saved without its extended attribute %s (%s).\n", path.constData(),
                     attribute.name.constData(), qPrintable(SystemCalls::words(attribute.error)));
    }
}
