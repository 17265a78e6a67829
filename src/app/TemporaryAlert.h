#pragma once

// The alert window belongs with the shared foundations; until it is there,
// a plain stand-in with the same interface shows the message.
#if __has_include("foundations/ErreurWindow.h")
#include "foundations/ErreurWindow.h"
#else
class QString;
class QWidget;

namespace Erreurs {
// Plays the alert sound, shows the message in the alert window over the
// parent and returns at once, without waiting for the user.
void ErreurStr(const QString &message, QWidget *parent);
} // namespace Erreurs
#endif
