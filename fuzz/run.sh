#!/usr/bin/env bash
# Builds the fuzz targets of the document reader, the preferences reader and
# the import of operations with clang's libFuzzer and the address and
# undefined-behaviour checks, then runs them side by side for a bounded
# time, each on its committed corpus. Fails when a fuzzer finds a crash, a
# hang, an unbounded allocation or a broken round trip, or when the document
# fuzzing did not reach documents of tens of kilobytes.
#   fuzz/run.sh [seconds]      (default 60)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${TALLIVOR_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${1:-60}"
# The document fuzzing must try documents at least this large.
largest_document_wanted=20000

mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++-14 -DTALLIVOR_BUILD_FUZZERS=ON > "$build/configure.log" 2>&1 \
  || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target document_fuzzer preferences_fuzzer import_fuzzer -j"$(nproc)"

# New inputs go to a scratch folder: the committed corpus stays as it is.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

# fuzz <target> <largest input>: one run, its output in $work/<target>/log.
# The length control is off, so that inputs as large as the seeds are tried
# from the first second.
fuzz() {
    local target="$1" max_len="$2"
    mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
    "$build/fuzz/${target}_fuzzer" "$work/$target/corpus" "$here/corpus/$target" \
        -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=5 \
        -max_len="$max_len" -len_control=0 -artifact_prefix="$work/$target/artifacts/" \
        -print_final_stats=1 > "$work/$target/log" 2>&1
}

fuzz document 65536 & document=$!
fuzz preferences 16384 & preferences=$!
fuzz import 65536 & import=$!
failed=0
for target in document preferences import; do
    status=0
    wait "${!target}" || status=$?
    if [ "$status" -ne 0 ] || [ -n "$(ls -A "$work/$target/artifacts")" ]; then
        tail -n 60 "$work/$target/log" >&2
        mkdir -p "$build/artifacts/$target"
        cp -r "$work/$target/artifacts/." "$build/artifacts/$target/" 2>/dev/null || true
        echo "fuzz/run.sh: the $target reader failed on an input; see $build/artifacts/$target" >&2
        failed=1
    fi
    grep -E "^(stat::number_of_executed_units|largest input)" "$work/$target/log" | sed "s/^/$target: /"
done

largest="$(sed -n 's/^largest input: \([0-9]*\) bytes$/\1/p' "$work/document/log" | tail -n 1)"
if [ -z "$largest" ] || [ "$largest" -lt "$largest_document_wanted" ]; then
    echo "fuzz/run.sh: the document fuzzing tried no input of ${largest_document_wanted} bytes or more (largest: ${largest:-none})" >&2
    failed=1
fi
[ "$failed" -eq 0 ] || exit 1
echo "fuzz/run.sh: no failure in ${seconds}s"
