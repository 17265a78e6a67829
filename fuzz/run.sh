#!/usr/bin/env bash
# Builds the fuzz targets of the document reader and of the import with
# clang's libFuzzer and the address and undefined-behaviour checks, then runs
# them for a bounded time on the committed corpus (the import for a third of
# the document's time). Fails when a fuzzer finds a crash, a hang or an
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
cmake --build "$build" --target document_fuzzer import_fuzzer -j"$(nproc)"

# New inputs go to a scratch folder: the committed corpus stays as it is.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

# fuzz TARGET CORPUS SECONDS
fuzz() {
    local target="$1" corpus="$2" time="$3" status=0
    mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
    "$build/fuzz/$target" "$work/$target/corpus" "$here/corpus/$corpus" \
        -max_total_time="$time" -rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=5 \
        -max_len=65536 -artifact_prefix="$work/$target/artifacts/" -print_final_stats=1 || status=$?
    if [ "$status" -ne 0 ] || [ -n "$(ls -A "$work/$target/artifacts")" ]; then
        mkdir -p "$build/artifacts"
        cp -r "$work/$target/artifacts/." "$build/artifacts/" 2>/dev/null || true
        echo "fuzz/run.sh: $target failed on an input; see $build/artifacts" >&2
        return 1
    fi
}

fuzz document_fuzzer document "$seconds"
fuzz import_fuzzer import "$(( seconds / 3 > 5 ? seconds / 3 : 5 ))"
echo "fuzz/run.sh: no failure in ${seconds}s"
