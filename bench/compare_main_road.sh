#!/usr/bin/env bash
# Times the main road of two builds back to back:
#   bench/compare_main_road.sh BUILD REFERENCE_BUILD [RUNS] [KM]
# BUILD and REFERENCE_BUILD are Release build folders with bench_main_road built
# (a reference is made as tools/check_outputs.sh says); RUNS is the number of runs
# of each (5), KM the road's length (50).
#
# The two builds run in turn, RUNS times each (new, reference, new, ...), so that a
# change of load on the machine falls on both alike. Printed: for the sum and for
# every stage, the median wall time of each build and their ratio, new / reference
# (under 1: the new build is quicker); and the peak memory likewise.
set -uo pipefail

if [ $# -lt 2 ] || [ $# -gt 4 ]; then
  sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
build=$(realpath "$1")
reference=$(realpath "$2")
runs=${3:-5}
km=${4:-50}
for b in "$build" "$reference"; do
  [ -x "$b/bench/bench_main_road" ] || { echo "$b/bench/bench_main_road is not built"; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/vialtrix-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One run's "stages:" line, its fields one a line: "key seconds".
run() {  # run BUILD NAME
  local log=$work/$2.log
  if ! "$1/bench/bench_main_road" --km "$km" >"$log" 2>&1; then
    echo "bench_main_road of $1 failed:"; tail -n 20 "$log" | sed 's/^/    /'; exit 1
  fi
  grep '^stages:' "$log" | tr ' ' '\n' | grep '=' | tr '=' ' ' >>"$work/$2.times"
}

for ((i = 1; i <= runs; ++i)); do
  echo "run $i of $runs ..."
  run "$build" new
  run "$reference" reference
done

# The median of each key's times of both builds, and their ratio.
python3 - "$runs" "$work/new.times" "$work/reference.times" <<'PY'
import statistics, sys
runs, sides = sys.argv[1], []
for path in sys.argv[2:]:
    times = {}
    for line in open(path):
        key, value = line.split()
        times.setdefault(key, []).append(float(value))
    sides.append(times)
new, reference = sides
print(f"median of {runs} runs each{'new':>12}{'reference':>14}   new / reference")
for key in new:
    a, b = statistics.median(new[key]), statistics.median(reference.get(key, [0]))
    unit = "MB" if key == "peak_mb" else "s "
    ratio = f"{a / b:.3f}" if b > 0 else "-"
    print(f"{key:<24} {a:9.3f} {unit} {b:9.3f} {unit}   {ratio}")
PY
