#!/usr/bin/env bash
# Builds the document reader's fuzz target with clang's libFuzzer and the
# address and undefined-behaviour checks, then runs it for a bounded time on
# the committed corpus. Fails when the fuzzer finds a crash, a hang or an
# unbounded allocation.
#   fuzz/run.sh [seconds]      (default 60)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${TALLIVOR_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${1:-60}"

mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++-14 -DTALLIVOR_BUILD_FUZZERS=ON > "$build/configure.log" 2>&1 \
  || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target document_fuzzer -j"$(nproc)"

# New inputs go to a scratch folder: the committed corpus stays as it is.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/artifacts"

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
status=0
"$build/fuzz/document_fuzzer" "$work/corpus" "$here/corpus/document" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=5 \
    -max_len=65536 -artifact_prefix="$work/artifacts/" -print_final_stats=1 || status=$?

if [ "$status" -ne 0 ] || [ -n "$(ls -A "$work/artifacts")" ]; then
    mkdir -p "$build/artifacts"
    cp -r "$work/artifacts/." "$build/artifacts/" 2>/dev/null || true
    echo "fuzz/run.sh: the document reader failed on an input; see $build/artifacts" >&2
    exit 1
fi
echo "fuzz/run.sh: no failure in ${seconds}s"
