/*
 * Reports the modifier keys from the replacement last given to set(), or from the real keyboard
 * while there is none.
 */
#include "entry/ModifierKeys.h"

#include <QGuiApplication>

namespace {

class SystemModifierKeys : public ModifierKeys
{
public:
    Qt::KeyboardModifiers current() const override { return QGuiApplication::queryKeyboardModifiers(); }
};

ModifierKeys *g_keys = nullptr;

} // namespace

ModifierKeys &ModifierKeys::instance()
{
    if (g_keys)
        return *g_keys;
    static SystemModifierKeys system;
    return system;
}

void ModifierKeys::set(ModifierKeys *keys)
{
    g_keys = keys;
}
