#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <limits>

// The fastest of five runs, in microseconds: timing tests compare the best
// a machine can do, so that a moment of load elsewhere does not fail them.
template <typename Run>
qint64 fastestRunMicroseconds(Run run)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int attempt = 0; attempt < 5; ++attempt) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1000);
    }
    return best;
}
