/*
 * Wraps the application's event delivery in a catch-all, so that an exception from a handler
 * becomes an alert and a false result instead of unwinding through Qt's event loop.
 */
#include "app/GuardedApplication.h"

#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"

namespace {

void reportUnexpected()
{
    // An alert that itself fails must not start another one.
    static bool reporting = false;
    if (reporting)
        return;
    reporting = true;
    try {
        Erreurs::ErreurStr(Erreurs::Erreur17(), QApplication::activeWindow());
    } catch (...) {
    }
    // Reached after a throw too, since the catch swallows it; left set, the flag would silence
    // later reports.
    reporting = false;
}

} // namespace

namespace ExceptionGuard {

bool deliver(const std::function<bool()> &delivery)
{
    try {
        return delivery();
    } catch (...) {
        reportUnexpected();
        return false;
    }
}

} // namespace ExceptionGuard

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    return ExceptionGuard::deliver([&] { return QApplication::notify(receiver, event); });
}
