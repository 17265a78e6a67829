#pragma once

#include <QIODevice>

// Writes straight to a descriptor, each write whole or failed: a write the
// system cuts short (a full disk, a size limit) is a failure, never a short
// count the writer could miss.
class DescriptorDevice : public QIODevice
{
public:
    bool openOn(int fd);
    bool isSequential() const override { return false; }
    bool seek(qint64 position) override;
    qint64 size() const override;
    // The first write that failed; 0 while none did.
    int failure() const { return m_failure; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    int m_fd = -1;
    int m_failure = 0;
};
