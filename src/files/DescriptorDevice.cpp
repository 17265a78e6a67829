/*
 * Puts an unbuffered, write-only QIODevice over a descriptor opened elsewhere: openOn() comes
 * first, and after one failed write writeData() refuses the rest until openOn() clears the
 * failure.
 */
#include "files/DescriptorDevice.h"

#include "files/SystemCalls.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

bool DescriptorDevice::openOn(int fd)
{
    m_fd = fd;
    m_failure = 0;
    return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool DescriptorDevice::seek(qint64 position)
{
    // The base class keeps its own position while ::write follows the kernel's offset, so both
    // must move together.
    if (!QIODevice::seek(position))
        return false;
    const int fd = m_fd;
    return SystemCalls::retrying([&] { return ::lseek(fd, off_t(position), SEEK_SET); }) == off_t(position);
}

qint64 DescriptorDevice::size() const
{
    struct stat status{};
    const int fd = m_fd;
    return fd >= 0 && SystemCalls::retrying([&] { return ::fstat(fd, &status); }) == 0 ? qint64(status.st_size) : 0;
}

qint64 DescriptorDevice::writeData(const char *data, qint64 length)
{
    if (m_failure != 0)
        return -1;
    qint64 done = 0;
    while (done < length) {
        const ssize_t written = ::write(m_fd, data + done, size_t(length - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of 0 bytes sets no errno, so EIO stands for it.
            m_failure = written < 0 ? errno : EIO;
            setErrorString(SystemCalls::words(m_failure));
            return -1;
        }
        done += written;
    }
    return done;
}
