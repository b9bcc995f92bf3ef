#!/bin/bash
# Start-up memory of the game: its resident and proportional set size (RSS,
# PSS) once the table is up, on the offscreen platform, with no update check.
# Measured side by side in one run: the program as it is, and the same
# program with libcurl preloaded, which is what every start paid while the
# program was linked to it. The runs alternate, so both see the same machine.
#
# Usage: scripts/bench-startup-memory.sh [program] [runs]
#        (default: build/bin/tavrell, 7 runs of each)
set -euo pipefail

program=${1:-build/bin/tavrell}
runs=${2:-7}
[ -x "$program" ] || { echo "no program at $program; build it first" >&2; exit 1; }

# One start: prints "RSS PSS" in KiB, and whether libcurl was mapped.
# $1 is what to preload, if anything.
measure() {
  local preload=$1 scratch pid
  scratch=$(mktemp -d)
  mkdir -p "$scratch/bin" "$scratch/home" "$scratch/config" "$scratch/run"
  chmod 700 "$scratch/run"
  # A table with no stored dealer name asks for the host's name as it opens:
  # a stand-in `hostname` marks that moment.
  printf '#!/bin/sh\ntouch "%s/opened"\necho bench\n' "$scratch" >"$scratch/bin/hostname"
  chmod 700 "$scratch/bin/hostname"
  env QT_QPA_PLATFORM=offscreen HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" \
    XDG_RUNTIME_DIR="$scratch/run" PATH="$scratch/bin:$PATH" ${preload:+LD_PRELOAD="$preload"} \
    "$program" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 400); do
    [ -e "$scratch/opened" ] && break
    sleep 0.05
  done
  if [ ! -e "$scratch/opened" ]; then
    kill "$pid" 2>/dev/null || true
    echo "the table never opened" >&2
    exit 1
  fi
  sleep 1   # the table finishes drawing
  local rss pss mapped=no
  rss=$(awk '/^Rss:/ { print $2 }' "/proc/$pid/smaps_rollup")
  pss=$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup")
  grep -q '/libcurl' "/proc/$pid/maps" && mapped=yes
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  rm -rf "$scratch"
  echo "$rss $pss $mapped"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mib() { awk -v kib="$1" 'BEGIN { printf "%.1f", kib / 1024 }'; }
less() { awk -v more="$1" -v fewer="$2" 'BEGIN { print more - fewer }'; }

now_rss=() now_pss=() pre_rss=() pre_pss=()
now_mapped=no pre_mapped=yes
for run in $(seq "$runs"); do
  read -r rss pss mapped < <(measure "")
  now_rss+=("$rss") now_pss+=("$pss")
  [ "$mapped" = yes ] && now_mapped=yes
  read -r rss pss mapped < <(measure libcurl.so.4)
  pre_rss+=("$rss") pre_pss+=("$pss")
  [ "$mapped" = no ] && pre_mapped=no
  echo "run $run: as it is RSS $(mib "${now_rss[-1]}") PSS $(mib "${now_pss[-1]}") MiB;" \
    "libcurl preloaded RSS $(mib "$rss") PSS $(mib "$pss") MiB"
done

now_rss_median=$(printf '%s\n' "${now_rss[@]}" | median)
now_pss_median=$(printf '%s\n' "${now_pss[@]}" | median)
pre_rss_median=$(printf '%s\n' "${pre_rss[@]}" | median)
pre_pss_median=$(printf '%s\n' "${pre_pss[@]}" | median)

echo "Start-up memory once the table is up, median of $runs starts each ($program):"
printf '  %-24s RSS %6s MiB   PSS %6s MiB   libcurl mapped: %s\n' \
  "as it is" "$(mib "$now_rss_median")" "$(mib "$now_pss_median")" "$now_mapped" \
  "libcurl preloaded" "$(mib "$pre_rss_median")" "$(mib "$pre_pss_median")" "$pre_mapped"
printf '  %-24s RSS %6s MiB   PSS %6s MiB\n' "saved" \
  "$(mib "$(less "$pre_rss_median" "$now_rss_median")")" "$(mib "$(less "$pre_pss_median" "$now_pss_median")")"
