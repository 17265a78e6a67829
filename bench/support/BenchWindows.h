#pragma once

#include <QByteArray>

#include <chrono>

class Fenetre1;

// What the benchmarks of windows share: a real account window on a synthetic
// ledger, shown on the offscreen platform.
namespace BenchWindows {

// Runs what is queued, the painting of the windows included.
void settle();

// The document of a synthetic ledger of that size, made once.
const QByteArray &documentOf(int count);

// An account window over a freshly read ledger of that size, shown and
// active; one at a time. It is read again when its ledger no longer holds
// count operations (after a deletion, an import or a paste).
Fenetre1 &accountWindow(int count);

double secondsSince(std::chrono::steady_clock::time_point start);

} // namespace BenchWindows
