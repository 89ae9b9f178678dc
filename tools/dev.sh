#!/usr/bin/env bash
# Sets up a Debian 12 machine for Vialtrix, builds it, and runs the program or the tests.
#   tools/dev.sh run [project.prj [options]]   build and start the program (on the example project by default)
#   tools/dev.sh test                build and run every test
#   tools/dev.sh test-sanitize       the same tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   tools/dev.sh bench               build and run the benchmarks
#   tools/dev.sh fuzz [SECONDS]      build the file readers' libFuzzer harnesses (clang) and run each
#                                    for SECONDS (60 by default), FUZZ_JOBS of them at once (3)
#   tools/dev.sh monkey [SECONDS]    random clicks, keys and commands over the whole program on a copy
#                                    of the example, fresh seeds (printed) for SECONDS (60 by default),
#                                    MONKEY_JOBS runs at once (2); MONKEY_EVENTS events a run (3000)
#   tools/dev.sh monkey-seeds        the kept seeds of the random-input run, under the sanitizers
#   tools/dev.sh monkey-replay SEED EVENTS [sanitize]   one run again by its seed, as a failure printed it
#   tools/dev.sh monkey-replay FILE [sanitize]          one run again by the events it sent (the event
#                                    file a failure keeps): the same events to the same widgets
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build qt6-base-dev qt6-translations-l10n libjpeg-dev libboost-dev libgtest-dev libbenchmark-dev python3-ezdxf python3-matplotlib poppler-utils fonts-dejavu-core librecad)

# Only the fuzz command needs these: clang and its libFuzzer runtime.
fuzz_packages=(clang libclang-rt-14-dev)

setup() {  # setup [package...]: installs what is missing (the program's packages by default)
  local missing=()
  [ $# -gt 0 ] || set -- "${packages[@]}"
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {  # build <dir> [cmake options...]
  local dir=$1; shift
  # A warning in the project's own code stops the build; VIALTRIX_WERROR=OFF lets it through.
  cmake -S . -B "$dir" -G Ninja -DVIALTRIX_WERROR="${VIALTRIX_WERROR:-ON}" "$@" >/dev/null
  cmake --build "$dir"
}

run_tests() {  # run_tests <dir>
  # Debian's own python3 sees python3-ezdxf; another python3 earlier on the PATH may not.
  PATH="/usr/bin:$PATH" QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" --output-on-failure --no-tests=error -j "$(nproc)"
}

# Seeds of each harness: the shipped files, large ones cut down to their first lines
# (the project file keeps its closing records), and the small seeds kept with the harnesses.
fuzz_seeds() {  # fuzz_seeds <dir>
  local dir=$1
  rm -rf "$dir"
  cp -r tests/fuzz/seeds "$dir"
  # Harnesses whose seeds are all made here have no folder in the clone.
  mkdir -p "$dir/project_file" "$dir/section_file" "$dir/project_config" "$dir/template_file" "$dir/dxf" \
    "$dir/drawing_config"
  { head -n 45 examples/BR-Exemplo.prj; tail -n 14 examples/BR-Exemplo.prj; } > "$dir/project_file/exemplo.prj"
  local k=0
  for scc in Primitivo C_Vegetal Pri_Categoria Seg_Categoria Ter_Categoria Projeto; do
    # The first byte picks the surface: the design file (5) keeps labels and codes.
    { printf "\\$(printf '%03o' $k)"; head -n 40 "examples/BR-Exemplo-$scc.scc"; } > "$dir/section_file/$scc.scc"
    k=$((k + 1))
  done
  cp data/*.cfp "$dir/project_config/"
  cp data/Tipolar/*.tpo tests/core/sections/fixtures/*.tpo "$dir/template_file/"
  cp data/*.cfd "$dir/drawing_config/"
  # An empty drawing as the transfer file's head and tail make it, and one line in it.
  cat data/des_proj_ini.dxp data/des_proj_fim.dxp > "$dir/dxf/vazio.dxf"
  { cat data/des_proj_ini.dxp
    printf '  0\r\nLINE\r\n  8\r\nEIXO\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 11\r\n10.0\r\n 21\r\n5.0\r\n'
    cat data/des_proj_fim.dxp; } > "$dir/dxf/linha.dxf"
}

fuzz() {  # fuzz <seconds>
  # Absolute paths: the project file's reader moves into the project's folder.
  local seconds=$1 jobs=${FUZZ_JOBS:-3} out=$PWD/build-fuzz failed=() names=() pids=()
  CXX=clang++ cmake -S tests/fuzz -B build-fuzz -G Ninja >/dev/null
  cmake --build build-fuzz
  fuzz_seeds "$out/seeds"
  mkdir -p "$out/crashes" "$out/logs"
  for bin in "$out"/fuzz_*; do
    local name=${bin#"$out"/fuzz_}
    mkdir -p "$out/corpus/$name"
    # An input that crashes, leaks, takes over 1 s or 2 GB of memory fails the run.
    "$bin" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -print_final_stats=1 \
      -dict="$PWD/tests/fuzz/vialtrix.dict" -artifact_prefix="$out/crashes/$name-" \
      "$out/corpus/$name" "$out/seeds/$name" > "$out/logs/$name.log" 2>&1 &
    names+=("$name"); pids+=($!)
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  done
  for i in "${!pids[@]}"; do
    local log="$out/logs/${names[$i]}.log"
    if wait "${pids[$i]}"; then
      echo "fuzz ${names[$i]}: $(grep -h -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}') inputs, no fault"
    else
      failed+=("${names[$i]}")
      echo "fuzz ${names[$i]}: FAILED ($log, inputs in $out/crashes/)"
      grep -h -A20 '==ERROR\|SUMMARY\|runtime error\|ALARM\|out-of-memory\|No such file' "$log" | head -40 || true
    fi
  done
  [ ${#failed[@]} -eq 0 ]
}

monkey_run() {  # monkey_run <build dir> <run_monkey.py arguments...>
  local dir=$1; shift
  /usr/bin/python3 tests/monkey/run_monkey.py --exe "$dir/tests/monkey/monkey" "$@"
}

sanitize_build() {
  build build-sanitize -DVIALTRIX_BUILD_TESTS=ON -DVIALTRIX_SANITIZE=ON -DVIALTRIX_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
}

case "${1:-test}" in
  run)
    setup
    build build -DVIALTRIX_BUILD_TESTS=OFF -DVIALTRIX_BUILD_BENCH=OFF
    project=${2:-examples/BR-Exemplo.prj}
    [ -f "$project" ] || project=""
    exec build/src/vialtrix ${project:+"$project"} "${@:3}"
    ;;
  test)
    setup
    # Explicit: `run` leaves the tests switched off in the same build folder.
    build build -DVIALTRIX_BUILD_TESTS=ON -DVIALTRIX_BUILD_BENCH=ON
    run_tests build
    ;;
  test-sanitize)
    setup
    sanitize_build
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize
    ;;
  bench)
    setup
    build build-release -DCMAKE_BUILD_TYPE=Release -DVIALTRIX_BUILD_TESTS=OFF
    for b in build-release/bench/bench_*; do
      if [ -f "$b" ] && [ -x "$b" ]; then "$b"; fi
    done
    ;;
  fuzz)
    setup "${fuzz_packages[@]}"
    fuzz "${2:-60}"
    ;;
  monkey)
    setup
    build build -DVIALTRIX_BUILD_TESTS=ON -DVIALTRIX_BUILD_BENCH=ON
    monkey_run build --seconds "${2:-60}" --jobs "${MONKEY_JOBS:-2}" --events "${MONKEY_EVENTS:-3000}"
    ;;
  monkey-seeds)
    setup
    sanitize_build
    # Slower under the sanitizers: a command may hold the window longer between two events.
    monkey_run build-sanitize --seeds tests/monkey/seeds.txt --jobs "${MONKEY_JOBS:-4}" --hang 20
    ;;
  monkey-replay)
    setup
    if [ $# -ge 2 ] && [ -f "$2" ]; then
      what=(--replay "$2"); flavour=${3:-}
    else
      [ $# -ge 3 ] || { echo "usage: tools/dev.sh monkey-replay SEED EVENTS [sanitize] | FILE [sanitize]" >&2; exit 2; }
      what=(--seed "$2" --events "$3"); flavour=${4:-}
    fi
    if [ "$flavour" = sanitize ]; then
      sanitize_build
      monkey_run build-sanitize "${what[@]}" --hang 20
    else
      build build -DVIALTRIX_BUILD_TESTS=ON -DVIALTRIX_BUILD_BENCH=ON
      monkey_run build "${what[@]}"
    fi
    ;;
  *)
    echo "usage: tools/dev.sh run|test|test-sanitize|bench|fuzz [SECONDS]|monkey [SECONDS]|monkey-seeds|monkey-replay SEED EVENTS [sanitize]|monkey-replay FILE [sanitize]" >&2
    exit 2
    ;;
esac
