// A file system without locks for a child process, as NFS without its lock
// service is: loaded with LD_PRELOAD, every flock fails with ENOLCK, and a
// file cannot be made unnamed (O_TMPFILE fails with EOPNOTSUPP). Everything
// above those calls is the real program.
#include "ShimCalls.h"

#include <sys/file.h>

namespace {

// A file cannot be made unnamed here.
int refuseUnnamed(int, const char *, int flags)
{
    return (flags & O_TMPFILE) == O_TMPFILE ? EOPNOTSUPP : 0;
}

} // namespace

extern "C" int flock(int, int)
{
    errno = ENOLCK;
    return -1;
}

TALLIVOR_SHIM_OPENS(refuseUnnamed)
