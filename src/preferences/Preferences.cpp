/*
 * Keeps one preferences window at a time: instance() returns the open one without raising it.
 */
#include "preferences/Preferences.h"

#include "foundations/TextTable.h"

#include <QPointer>

namespace {
// Becomes null when WA_DeleteOnClose destroys the window, so the next instance() builds another.
QPointer<Preferences> g_open;
}

Preferences *Preferences::instance()
{
    if (!g_open) {
        g_open = new Preferences;
        g_open->show();
    }
    return g_open;
}

Preferences *Preferences::existing()
{
    return g_open.data();
}

Preferences::Preferences()
{
    setObjectName(QStringLiteral("Preferences"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(mDialogs::efPreferences());
    resize(690, 480);
    bindMenuHandler(QStringLiteral("FileFermer"), [this] { close(); });
}
