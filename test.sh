#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: windows offscreen,
# and those that need a window manager on X servers of their own (Xvfb and
# openbox, started by each such test program).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
tallivor_install_missing
tallivor_configure
tallivor_build
export QT_QPA_PLATFORM=offscreen
cd "$TALLIVOR_BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600

# The document and preferences readers must survive any input: bounded
# fuzzing runs on the committed corpora, side by side (their own clang
# build, beside the main one).
"$TALLIVOR_ROOT/fuzz/run.sh" 60
