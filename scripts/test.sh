#!/usr/bin/env bash
# Installs what the game and its tests need, builds everything and runs every
# test: the core tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# each fuzz target briefly on its seed corpus, then a Release build that is
# installed into a temporary folder and started there, and last the whole
# suite (core and Qt tests on the offscreen platform). Every build treats a
# compiler warning as an error, so none creeps back in.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
install_missing "${game_packages[@]}" "${test_packages[@]}"
export QT_QPA_PLATFORM=offscreen
fuzz_seconds="${TAVRELL_FUZZ_SECONDS:-30}"

echo "== Core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRELL_WITH_QT=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" >/dev/null
cmake --build build-sanitize -j "$(build_jobs)"
# One process for all core tests: a process per test would pay the
# sanitizers' start-up hundreds of times.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build-sanitize/bin/tavrell_tests --gtest_brief=1 >build-sanitize/tests.log 2>&1 \
  || { cat build-sanitize/tests.log; exit 1; }
tail -n 3 build-sanitize/tests.log

echo "== Fuzz targets, ${fuzz_seconds} s each"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DTAVRELL_WITH_QT=OFF -DTAVRELL_WITH_TESTS=OFF -DTAVRELL_FUZZERS=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build build-fuzz -j "$(build_jobs)" --target $(basename -s .cpp fuzz/*.cpp)
for source in fuzz/*.cpp; do
  name=$(basename "$source" .cpp)
  scratch=$(mktemp -d)
  build-fuzz/bin/"$name" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$scratch" "fuzz/corpus/$name" \
    >"$scratch.log" 2>&1 || { cat "$scratch.log"; echo "fuzz target $name failed" >&2; exit 1; }
  echo "$name: $(grep -Eo 'Done [0-9]+ runs' "$scratch.log" | tail -n 1)"
  rm -rf "$scratch" "$scratch.log"
done

echo "== All tests"
# A Release build, as a player would make one: GCC gives some warnings only
# at full optimisation, and without debug information it builds quickly.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-test -j "$(build_jobs)"

echo "== The installed program starts"
scratch=$(mktemp -d)
cmake --install build-test --prefix "$scratch/prefix" >/dev/null
mkdir -m 700 "$scratch/home" && mkdir "$scratch/path"
# On a first start the table window names its dealer after `hostname`; a
# stand-in on the PATH notes that the window got that far.
printf '#!/bin/sh\ntouch "%s/opened"\necho ci\n' "$scratch" >"$scratch/path/hostname"
chmod +x "$scratch/path/hostname"
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_RUNTIME_DIR="$scratch/home" \
  PATH="$scratch/path:$PATH" "$scratch/prefix/bin/tavrell" >"$scratch/log" 2>&1 &
program=$!
for _ in $(seq 150); do   # up to 30 s on a busy machine
  if [ -e "$scratch/opened" ] || ! kill -0 "$program" 2>/dev/null; then break; fi
  sleep 0.2
done
# Still running a little later: it did not fail while opening its windows.
sleep 2
if [ -e "$scratch/opened" ] && kill -0 "$program" 2>/dev/null; then
  kill "$program"; wait "$program" 2>/dev/null || true
  echo "bin/tavrell in a fresh prefix opened its table and kept running"
  rm -rf "$scratch"
else
  kill "$program" 2>/dev/null || true
  cat "$scratch/log"; echo "the installed program did not start" >&2; exit 1
fi

# Last, so that ctest's summary closes the output.
ctest --test-dir build-test -j "$(build_jobs)" --output-on-failure
