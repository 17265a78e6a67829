#!/usr/bin/env bash
# Builds the program and every test with clang's address and
# undefined-behaviour checks, in a folder of its own (build-sanitize/), and
# runs the whole suite there (windows offscreen). Fails when a test fails or
# when any process of the run, the programs the tests start included,
# reported anything: undefined behaviour ends the process that meets it.
#   scripts/sanitize.sh [ctest options…]   (for instance -R Ledger)
# TALLIVOR_JOBS caps the build's and the run's parallel jobs (default: all cores).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
TALLIVOR_BUILD="${TALLIVOR_SANITIZE_BUILD:-$TALLIVOR_ROOT/build-sanitize}"
jobs="${TALLIVOR_JOBS:-$(nproc)}"

tallivor_install_missing
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# clang links its checks' runtime into each program: a library the tests
# preload (the fault shims) then stands after it, as the checks need.
cmake -S "$TALLIVOR_ROOT" -B "$TALLIVOR_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++-14 -DTALLIVOR_SANITIZE=ON -DTALLIVOR_BUILD_BENCHMARKS=OFF \
      "${launcher[@]}" >/dev/null
cmake --build "$TALLIVOR_BUILD" --parallel "$jobs"

# Each report goes to a file of its own, shown at the end: a report of a
# program that a test started (whose output the test may not show, or may
# read as its own) still fails the run.
reports="$TALLIVOR_BUILD/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# Leaks count as well: a window or a document kept by mistake would grow
# the program for as long as it runs. Only those of system libraries that
# the program cannot free are left out (sanitize-leaks.supp).
export ASAN_OPTIONS="log_path=$reports/asan:log_exe_name=1:detect_leaks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$TALLIVOR_ROOT/scripts/sanitize-leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$reports/ubsan:log_exe_name=1:print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

status=0
(cd "$TALLIVOR_BUILD" && ctest --output-on-failure --parallel "$jobs" "$@") || status=$?
if [ -n "$(ls -A "$reports")" ]; then
  for report in "$reports"/*; do
    echo "==== $report" >&2
    cat "$report" >&2
  done
  echo "scripts/sanitize.sh: the checks reported $(ls "$reports" | wc -l) time(s); see above" >&2
  status=1
fi
exit "$status"
