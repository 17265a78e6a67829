#include "files/FilePermissions.h"

#include "files/SystemCalls.h"

#include <QtEndian>

#include <cerrno>
#include <cstdio>

#include <map>

#include <fcntl.h>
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

// One entry of an access list: a tag, the rights (read 4, write 2,
// execute 1) and, for a named user or group, its id.
struct Entry
{
    quint16 tag = 0;
    quint16 rights = 0;
    quint32 id = 0;
};

constexpr quint16 kOwnerEntry = 0x01;
constexpr quint16 kUserEntry = 0x02;
constexpr quint16 kNamedGroupEntry = 0x08;
constexpr quint16 kMaskEntry = 0x10;
constexpr quint16 kOthersEntry = 0x20;
// The id of the entries that name nobody.
constexpr quint32 kNoId = quint32(-1);

// The rights each kind of user has by a list, or by the mode where there
// is none, each as far as the mask lets it through: the named ones by id.
struct Rights
{
    quint16 owner = 0;
    quint16 group = 0;
    quint16 others = 0;
    std::map<quint32, quint16> users;
    std::map<quint32, quint16> groups;
};

Rights rightsOf(const QByteArray *list, mode_t mode)
{
    Rights rights;
    rights.owner = quint16((mode >> 6) & 7);
    rights.group = quint16((mode >> 3) & 7);
    rights.others = quint16(mode & 7);
    if (!list || list->size() < kHeaderSize || (list->size() - kHeaderSize) % kEntrySize != 0
        || qFromLittleEndian<quint32>(list->constData()) != kAccessListVersion)
        return rights;
    quint16 mask = 7;
    std::vector<Entry> entries;
    for (qsizetype at = kHeaderSize; at < list->size(); at += kEntrySize) {
        const char *field = list->constData() + at;
        entries.push_back({qFromLittleEndian<quint16>(field), quint16(qFromLittleEndian<quint16>(field + 2) & 7),
                           qFromLittleEndian<quint32>(field + 4)});
        if (entries.back().tag == kMaskEntry)
            mask = entries.back().rights;
    }
    for (const Entry &entry : entries) {
        switch (entry.tag) {
        case kOwnerEntry: rights.owner = entry.rights; break;
        case kUserEntry: rights.users[entry.id] = entry.rights & mask; break;
        case kGroupEntry: rights.group = entry.rights & mask; break;
        case kNamedGroupEntry: rights.groups[entry.id] = entry.rights & mask; break;
        case kOthersEntry: rights.others = entry.rights; break;
        default: break;
        }
    }
    return rights;
}

// The list in the kernel's form and order: by tag, then by id; a mask
// that covers the named entries and the owning group whenever there are
// named ones.
QByteArray encode(const Rights &rights)
{
    std::vector<Entry> entries;
    entries.push_back({kOwnerEntry, rights.owner, kNoId});
    for (const auto &[id, given] : rights.users)
        entries.push_back({kUserEntry, given, id});
    entries.push_back({kGroupEntry, rights.group, kNoId});
    quint16 mask = rights.group;
    for (const auto &[id, given] : rights.groups)
        entries.push_back({kNamedGroupEntry, given, id});
    for (const auto &[id, given] : rights.users)
        mask |= given;
    for (const auto &[id, given] : rights.groups)
        mask |= given;
    if (!rights.users.empty() || !rights.groups.empty())
        entries.push_back({kMaskEntry, mask, kNoId});
    entries.push_back({kOthersEntry, rights.others, kNoId});
    QByteArray bytes(kHeaderSize, '\0');
    qToLittleEndian<quint32>(kAccessListVersion, bytes.data());
    for (const Entry &entry : entries) {
        char field[kEntrySize];
        qToLittleEndian<quint16>(entry.tag, field);
        qToLittleEndian<quint16>(entry.rights, field + 2);
        qToLittleEndian<quint32>(entry.id, field + 4);
        bytes.append(field, kEntrySize);
    }
    return bytes;
}

// What the kernel lets this process do with the file open at fd: its own
// judgement, groups, lists and capabilities included.
quint16 ownRightsOn(int fd)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    const auto may = [&](int what) {
        return SystemCalls::retrying([&] { return ::faccessat(AT_FDCWD, self.constData(), what, AT_EACCESS); }) == 0;
    };
    return quint16((may(R_OK) ? 4 : 0) | (may(W_OK) ? 2 : 0) | (may(X_OK) ? 1 : 0));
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
        if (!noAttributesHere(listError)) {
            *error = listError;
            return std::nullopt;
        }
        // Some file systems list no attribute, yet give one asked by its
        // name: the access list is asked so, since the group's rights
        // depend on it.
        Attribute attribute{kAccessList, QByteArray()};
        int valueError = 0;
        const auto value = [&](char *data, size_t size) { return get(kAccessList, data, size); };
        if (readSized(value, &attribute.value, &valueError)) {
            if (!attribute.value.isEmpty())
                permissions.m_attributes.push_back(attribute);
        } else if (noAttributesHere(valueError)) {
            permissions.m_accessListUnknown = valueError;
        } else if (valueError != ENODATA) {
            *error = valueError;
            return std::nullopt;
        }
        return permissions;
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

bool FilePermissions::refusedUnknownList(int fd, WriteFailure *failure) const
{
    if (m_accessListUnknown == 0)
        return false;
    // A file system that takes no list on a new file of its own has none
    // on the old one either: the kernel says so by the same refusal.
    if (SystemCalls::retrying([fd] { return ::fgetxattr(fd, kAccessList, nullptr, 0); }) < 0
        && noAttributesHere(errno))
        return false;
    *failure = WriteFailure::at(WriteFailure::Step::ReadPermissions, m_accessListUnknown);
    return true;
}

bool FilePermissions::giveCopy(int fd, int source, Shortfall *shortfall, WriteFailure *failure) const
{
    if (giveOwners(fd))
        return giveTo(fd, shortfall, failure);
    return giveToCopy(fd, source, shortfall, failure);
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
    if (refusedUnknownList(fd, failure))
        return false;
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

bool FilePermissions::giveToCopy(int fd, int source, Shortfall *shortfall, WriteFailure *failure) const
{
    if (refusedUnknownList(fd, failure))
        return false;
    struct stat made{};
    if (SystemCalls::retrying([&] { return ::fstat(fd, &made); }) != 0) {
        *failure = WriteFailure::at(WriteFailure::Step::Permissions, errno);
        return false;
    }
    const Attribute *list = accessList();
    const Rights old = rightsOf(list ? &list->value : nullptr, m_status.st_mode);
    Rights rights = old;
    rights.owner = ownRightsOn(source);
    // The maker is the owner now; the old owner is one more named user.
    rights.users.erase(made.st_uid);
    if (made.st_uid != m_status.st_uid)
        rights.users[m_status.st_uid] = old.owner;
    if (made.st_gid != m_status.st_gid) {
        // The members of the new owning group keep what they could do:
        // what the old list gave that group by name, else what the others
        // could do, as they were.
        const auto named = rights.groups.find(made.st_gid);
        rights.group = named == rights.groups.end() ? old.others : named->second;
        if (named != rights.groups.end())
            rights.groups.erase(named);
        rights.groups[m_status.st_gid] |= old.group;
    }
    const QByteArray value = encode(rights);
    if (SystemCalls::retrying([&] {
            return ::fsetxattr(fd, kAccessList, value.constData(), size_t(value.size()), 0);
        }) != 0) {
        *failure = WriteFailure::at(WriteFailure::Step::Permissions, errno);
        return false;
    }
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
