#!/bin/sh
# Installs the Debian packages, builds, and then either starts the client ("run")
# in the folder it was called from (the demo when that folder holds no game data), runs the
# whole test suite ("test"), runs the benchmarks and prints their table ("bench"), or fuzzes
# every reader for a given number of minutes each ("fuzz [MINUTES]").
set -eu
mode=${1:-run}
start_dir=$(pwd)
cd "$(dirname "$0")/.."

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd=sudo
# tools/packages/*.txt: what the client needs; tools/packages/test-*.txt: only the tests (the
# benchmarks build beside them and use their frameworks and fixture writers).
packages=$(cat tools/packages/*.txt | grep -v '^#')
case "$mode" in
test | fuzz | bench) ;;
*) packages=$(ls tools/packages/*.txt | grep -v '/test-' | xargs cat | grep -v '^#') ;;
esac
# Skip apt when everything is there already: keeps repeated runs fast and offline.
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    $sudo_cmd apt-get update -qq
    $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
fi

jobs=$(nproc)
# Leaks that libraries leave at exit, never our own. The sanitizer's own record of dynamic
# thread-local blocks guesses their bounds from a header that this C library no longer writes, and
# the leak check dies reading the bogus ranges (at random, with where the blocks land); without the
# record those blocks are still found through the threads' own storage, like any heap block.
export LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan.supp:intercept_tls_get_addr=0"

# Every libFuzzer target runs a fixed number of inputs from its seed corpus; a crash fails.
run_fuzzers() {
    ls fuzz/*_fuzz.cpp >/dev/null 2>&1 || return 0
    cmake --preset fuzz
    cmake --build --preset fuzz -j "$jobs"
    for source in fuzz/*_fuzz.cpp; do
        name=$(basename "$source" .cpp)
        scratch=$(mktemp -d)
        mkdir -p "fuzz/corpus/$name"
        echo "fuzzing $name"
        ./build/fuzz/fuzz/"$name" -runs=20000 -max_len=65536 -print_final_stats=0 \
            -artifact_prefix="$scratch/" \
            "$scratch" "fuzz/corpus/$name" 2>"$scratch.log" || { tail -40 "$scratch.log"; exit 1; }
        rm -rf "$scratch" "$scratch.log"
    done
}

# Every target for the given minutes, half the cores at a time. What the runs learn stays in
# build/fuzz-corpus/<name> for the next run; crashing inputs land in build/fuzz-crashes/.
fuzz_for() {
    minutes=$1
    cmake --preset fuzz
    cmake --build --preset fuzz -j "$jobs"
    mkdir -p build/fuzz-crashes
    for source in fuzz/*_fuzz.cpp; do basename "$source" .cpp; done |
        xargs -P "$(( (jobs + 1) / 2 ))" -I{} sh -c '
            mkdir -p "build/fuzz-corpus/$1"
            if ./build/fuzz/fuzz/"$1" -max_total_time="$2" -max_len=65536 -print_final_stats=1 \
                -artifact_prefix="build/fuzz-crashes/$1-" "build/fuzz-corpus/$1" "fuzz/corpus/$1" \
                >"build/fuzz-crashes/$1.log" 2>&1; then
                echo "$1: no crash in $2 s"
            else
                echo "$1: FAILED, see build/fuzz-crashes/$1.log"
                exit 1
            fi' sh {} "$(( minutes * 60 ))"
}
# Game data: an archive or the client-information file in the folder (names in any case).
has_game_data() {
    [ -n "$(find "$1" -maxdepth 1 -iname '*.dnf' -print -quit)" ] ||
        [ -n "$(find "$1" -maxdepth 2 -ipath "$1/data/clientinfo.xml" -print -quit)" ]
}

# Without game data: the demo folder made by the demo kit, the demo server in the background
# for as long as the client runs, and settings of the demo's own.
run_demo() {
    build=$1
    port=${GC_DEMO_PORT:-6900}
    demo=$build/demo
    generator=$build/tools/demo/make_demo_data
    # Made again when the generator changed or another port is asked for.
    if [ ! -f "$demo/data.dnf" ] || [ "$generator" -nt "$demo/data.dnf" ] ||
        [ "$(cat "$demo/port" 2>/dev/null)" != "$port" ]; then
        "$generator" "$demo" "$port"
        echo "$port" >"$demo/port"
    fi
    log=$demo/server.log
    # The client comes as a launcher would start it: the account and a token of this run only.
    account=${GC_DEMO_ACCOUNT:-demo}
    token=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    GC_DEMO_TOKEN=$token "$build/tools/demo/demo_server" "$demo" "$port" >"$log" 2>&1 &
    server=$!
    trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT
    trap 'exit 130' INT TERM
    tries=0
    until grep -q "account server on" "$log" 2>/dev/null; do
        if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 100 ]; then
            cat "$log" >&2
            echo "The demo server did not start, so neither does the client" \
                "(another port: GC_DEMO_PORT=N)." >&2
            exit 1
        fi
        tries=$((tries + 1))
        sleep 0.05
    done
    echo "No game data here: the demo runs."
    sed -n 's/^demo server: account server on /Demo server on /p' "$log"
    cd "$demo"
    status=0
    GC_CONFIG_DIR="$demo/settings" "$client" "-t:$token" "$account" || status=$?
    exit "$status"
}

case "$mode" in
run)
    cmake --preset release
    cmake --build --preset release -j "$jobs"
    client=$(pwd)/build/release/src/gameclient
    if has_game_data "$start_dir"; then
        cd "$start_dir"
        exec "$client"
    fi
    run_demo "$(pwd)/build/release"
    ;;
bench)
    # Timings are noisy on shared machines, so this is not part of the test run; each program
    # runs its pairs side by side, three times, and the table shows the medians.
    cmake --preset bench
    cmake --build --preset bench -j "$jobs" --target \
        $(for source in bench/*_bench.cpp; do basename "$source" .cpp; done)
    mkdir -p build/bench/results
    for source in bench/*_bench.cpp; do
        name=$(basename "$source" .cpp)
        echo "running $name" >&2
        ./build/bench/bench/"$name" --benchmark_repetitions=3 \
            --benchmark_report_aggregates_only=true \
            --benchmark_out=build/bench/results/"$name".json --benchmark_out_format=json \
            >build/bench/results/"$name".txt 2>&1 || { tail -20 build/bench/results/"$name".txt; exit 1; }
    done
    python3 tools/bench_table.py build/bench/results
    ;;
test)
    run_fuzzers
    # The threaded parts once more under ThreadSanitizer (Mesa's own threads are suppressed).
    cmake --preset tsan
    cmake --build --preset tsan -j "$jobs" --target app_tests files_tests platform_tests render_tests \
        math_tests
    TSAN_OPTIONS="suppressions=$(pwd)/tools/tsan.supp halt_on_error=0" \
        ctest --preset tsan -j "$jobs" -L '^(app|files|platform|render)$' --output-on-failure \
        >build/tsan-tests.log 2>&1 || { tail -60 build/tsan-tests.log; exit 1; }
    tail -3 build/tsan-tests.log
    # The whole suite last, so that its summary closes the run: under AddressSanitizer and
    # UndefinedBehaviorSanitizer, with warnings as errors; any report fails.
    cmake --preset asan
    cmake --build --preset asan -j "$jobs"
    UBSAN_OPTIONS="print_stacktrace=1" ctest --preset asan -j "$jobs"
    ;;
fuzz)
    fuzz_for "${2:-5}"
    ;;
*)
    echo "usage: tools/dev.sh run|test|bench|fuzz [MINUTES]" >&2
    exit 2
    ;;
esac
