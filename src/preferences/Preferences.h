#pragma once

#include "app/DocumentWindow.h"

// The preferences window, where the user edits the settings. At most one
// is open.
class Preferences : public DocumentWindow
{
    Q_OBJECT
public:
    // The open preferences window, or a new one, which opens at once.
    static Preferences *instance();
    static Preferences *existing();

private:
    Preferences();
};
