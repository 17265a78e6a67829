#pragma once

#include <QApplication>

#include <functional>

// The last-resort guard: an exception must never cross the event loop.
// Should one escape a handler anyway, the user is told in the alert window
// and the program goes on running.
class GuardedApplication : public QApplication
{
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

namespace ExceptionGuard {

// Runs one delivery; an exception is reported and gives false.
bool deliver(const std::function<bool()> &delivery);

} // namespace ExceptionGuard
