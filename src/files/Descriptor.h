#pragma once

#include <utility>

#include <unistd.h>

// A descriptor of the system closed when it goes out of scope, so that no
// early return of the socket code leaks one.
class Descriptor
{
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_descriptor; }
    // Hands the descriptor over: it is no longer closed here.
    int release() { return std::exchange(m_descriptor, -1); }

private:
    int m_descriptor;
};
