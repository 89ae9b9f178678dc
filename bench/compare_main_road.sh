#!/usr/bin/env bash
# Times the main road of two builds back to back:
#   bench/compare_main_road.sh BUILD REFERENCE_BUILD [RUNS] [KM] [--pihs N] [--triangles N]
# BUILD and REFERENCE_BUILD are Release build folders with bench_main_road built
# (a reference is made as tools/check_outputs.sh says); RUNS is the number of runs
# of each (5), KM the road's length (50); --pihs and --triangles, given after them,
# go to both builds' bench_main_road alike (its defaults: 200 PIHs, 2000000
# triangles), e.g. for 200 km: ... 3 200 --pihs 800 --triangles 8000000
#
# The two builds run in turn, RUNS times each (new, reference, new, ...), so that a
# change of load on the machine falls on both alike. Printed: for the sum and for
# every stage, the median wall time of each build and their ratio, new / reference
# (under 1: the new build is quicker); and the peak memory likewise.
set -uo pipefail
source "$(dirname "$0")/../tools/build_runs.sh"

# The positional arguments first, then the options passed through.
positional=() options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --pihs | --triangles)
      [ $# -ge 2 ] || usage 8
      options+=("$1" "$2"); shift 2 ;;
    -*) usage 8 ;;
    *)
      [ ${#options[@]} -eq 0 ] || usage 8
      positional+=("$1"); shift ;;
  esac
done
if [ ${#positional[@]} -lt 2 ] || [ ${#positional[@]} -gt 4 ]; then usage 8; fi
build=$(realpath "${positional[0]}")
reference=$(realpath "${positional[1]}")
runs=${positional[2]:-5}
km=${positional[3]:-50}
for b in "$build" "$reference"; do require_built "$b" bench/bench_main_road; done
make_work_folder compare

# One run's "stages:" line, its fields one a line: "key seconds".
run() {  # run BUILD NAME
  main_road "$1" "$work/$2.log" --km "$km" "${options[@]}"
  grep '^stages:' "$work/$2.log" | tr ' ' '\n' | grep '=' | tr '=' ' ' >>"$work/$2.times"
}

echo "each build: bench_main_road --km $km ${options[*]}"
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
