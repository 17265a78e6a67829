#pragma once

#include "files/WriteFailure.h"

#include <QByteArray>
#include <QList>

#include <optional>
#include <vector>

#include <sys/stat.h>

// Who may read and write a file, as the system keeps it beside the bytes:
// its owner and group, its mode, its access list (ACL: the extended
// attribute system.posix_acl_access, which gives further users and groups
// their rights) and its other extended attributes. A save makes a new file
// and renames it over the old one: given these, the new file is open to
// exactly the people the old one was open to.
class FilePermissions
{
public:
    // Those of the file at `path` itself (a link there is not followed),
    // whose state the caller has just read. A file system without extended
    // attributes has none to give. One that lists none (EOPNOTSUPP) is
    // asked for the access list by its name. Empty, with *error, when the
    // attributes cannot be listed or its access list read: what the group
    // may do is then unknown.
    static std::optional<FilePermissions> ofPath(const QByteArray &path, const struct stat &status, int *error);
    // The same for the file open at fd (a copy takes those of its source).
    static std::optional<FilePermissions> ofDescriptor(int fd, int *error);

    // What a new file could not be given, and why; its save goes on.
    struct Shortfall
    {
        int accessListError = 0; // errno of the refused access list; 0 when kept
        struct Attribute
        {
            QByteArray name;
            int error = 0;
        };
        QList<Attribute> attributes; // the other attributes not kept
        // The lines on standard error, for the file now at `path`.
        void tell(const QByteArray &path) const;
    };

    // Gives the new file open at fd, made open to its maker alone, the old
    // file's owner and group: true once both are its own, as the kernel
    // decides (the administrator; an owner who is a member of the group).
    // Otherwise the file keeps its maker, and the old group where the maker
    // is a member of it.
    bool giveOwners(int fd) const;
    // Then, once giveOwners() kept both: the access list, then the mode,
    // then the other attributes, so that the file is never open to more
    // people than the old one, not for an instant (the mode's group bits
    // are the list's mask, which may let the group do more than its own
    // entry lets it). An access list that the file system refuses leaves
    // the group the rights the list's group entry gave it (never more than
    // its mask let through), never the mask's: the users and groups named
    // in the list lose their rights, and nobody gains any. A file that had
    // no access list gets none, even one its folder would give new files.
    // What is refused otherwise goes into *shortfall. False, with *failure
    // (Step::Permissions), when the file would be open to more people than
    // the old one: its mode refused, or an access list it was given that
    // cannot be taken off.
    bool giveTo(int fd, Shortfall *shortfall, WriteFailure *failure) const;
    // For a copy of the file open at `source` whose owner and group
    // giveOwners() could not keep: an access list in which each keeps what
    // it could do. The new owner (the maker) may do what the kernel let the
    // maker do with the source; the old owner and the old group are named
    // with their old rights, the users and groups the source's list named
    // keep theirs, the new owning group (unless it is the old one) what
    // the list gave it by name, else what its members could do as others,
    // and the others what they could: nobody loses a right. False, with *failure
    // (Step::Permissions), when the file system refuses the list: the copy
    // would lose or give rights. The other attributes as giveTo().
    bool giveToCopy(int fd, int source, Shortfall *shortfall, WriteFailure *failure) const;
    // A copy of the file open at `source`: giveTo() where giveOwners()
    // kept its owner and group, else giveToCopy().
    bool giveCopy(int fd, int source, Shortfall *shortfall, WriteFailure *failure) const;
    // Where the access list could not be asked for by name either
    // (EOPNOTSUPP, as the listing), giveTo() and giveToCopy() refuse
    // (Step::ReadPermissions) unless the file system refuses a list on the
    // new file too: the old one then has none.

private:
    struct Attribute
    {
        QByteArray name;
        QByteArray value;
    };
    template <typename List, typename Get>
    static std::optional<FilePermissions> read(const struct stat &status, List list, Get get, int *error);
    const Attribute *accessList() const;
    // Whether the access list that could not be read refuses what the new
    // file open at fd is given (*failure then says so).
    bool refusedUnknownList(int fd, WriteFailure *failure) const;
    void giveOtherAttributes(int fd, const Attribute *list, Shortfall *shortfall) const;

    struct stat m_status{};
    std::vector<Attribute> m_attributes;
    // Listed but not readable (a user attribute of a file the user may not
    // read): not kept, and said so.
    QList<Shortfall::Attribute> m_unreadable;
    // The errno of an access list asked for by name, and refused, where
    // the attributes could not be listed; 0 when known.
    int m_accessListUnknown = 0;
};
