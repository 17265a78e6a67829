#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

class Fenetre1;

// What the benchmarks that start the whole program share: the program itself
// as a child process, started on the documents of its command line, and the
// figures they take of it.
namespace ProgramChild {

// The system's monotonic clock, in nanoseconds: the same for the child and
// the run that started it.
qint64 monotonicNs();

// The median of the values; 0 for none.
double median(std::vector<double> values);

// Starts the program as its main does, on the documents of the command
// line; once its event loop runs, measure is called with its account window
// (an end with status 1 when there is none), and the child ends when
// measure returns, with nothing to close or ask.
int serve(int argc, char **argv, const std::function<void(Fenetre1 *)> &measure);

} // namespace ProgramChild
