#pragma once

#include <QPointer>

// The one window of a kind that the application keeps at a time: reached
// through instance(), which makes a new one when none is open. A window
// that has begun to close (T::isOpen() false) no longer counts, so the next
// use makes a new one even before the closed one is deleted.
template <typename T>
class SingleInstance
{
public:
    // The open one, created when none is open.
    static T *instance()
    {
        if (!existing())
            slot() = new T;
        return slot().data();
    }
    // The open one, or nullptr; never creates one.
    static T *existing()
    {
        T *held = slot().data();
        return held && held->isOpen() ? held : nullptr;
    }

private:
    static QPointer<T> &slot()
    {
        static QPointer<T> held;
        return held;
    }
};
