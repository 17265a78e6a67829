#pragma once

#include <Qt>

// The state of the modifier keys at the moment of asking (the Option or Alt
// key enables the button that writes a month's automatic operations). The
// offscreen platform reports no keys, so tests set a fixed state.
class ModifierKeys
{
public:
    virtual ~ModifierKeys() = default;
    virtual Qt::KeyboardModifiers current() const = 0;

    bool altDown() const { return current().testFlag(Qt::AltModifier); }

    static ModifierKeys &instance();
    // Replaces the keyboard for the rest of the run (not owned); nullptr
    // restores the real one.
    static void set(ModifierKeys *keys);
};

class FixedModifierKeys : public ModifierKeys
{
public:
    Qt::KeyboardModifiers current() const override { return modifiers; }
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
