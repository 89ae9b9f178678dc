#!/usr/bin/env bash
# Sets up a Debian 12 machine for Vialtrix, builds it, and runs the program or the tests.
#   tools/dev.sh run [project.prj]   build and start the program (on the example project by default)
#   tools/dev.sh test                build and run every test
#   tools/dev.sh test-sanitize       the same tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   tools/dev.sh bench               build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build qt6-base-dev qt6-translations-l10n libjpeg-dev libboost-dev libgtest-dev libbenchmark-dev python3-ezdxf poppler-utils fonts-dejavu-core)

setup() {
  local missing=()
  for p in "${packages[@]}"; do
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
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
}

run_tests() {  # run_tests <dir>
  # Debian's own python3 sees python3-ezdxf; another python3 earlier on the PATH may not.
  PATH="/usr/bin:$PATH" QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" --output-on-failure --no-tests=error -j "$(nproc)"
}

case "${1:-test}" in
  run)
    setup
    build build -DVIALTRIX_BUILD_TESTS=OFF -DVIALTRIX_BUILD_BENCH=OFF
    project=${2:-examples/BR-Exemplo.prj}
    [ -f "$project" ] || project=""
    exec build/src/vialtrix ${project:+"$project"}
    ;;
  test)
    setup
    # Explicit: `run` leaves the tests switched off in the same build folder.
    build build -DVIALTRIX_BUILD_TESTS=ON -DVIALTRIX_BUILD_BENCH=ON
    run_tests build
    ;;
  test-sanitize)
    setup
    build build-sanitize -DVIALTRIX_BUILD_TESTS=ON -DVIALTRIX_SANITIZE=ON -DVIALTRIX_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize
    ;;
  bench)
    setup
    build build-release -DCMAKE_BUILD_TYPE=Release -DVIALTRIX_BUILD_TESTS=OFF
    for b in build-release/bench/bench_*; do
      if [ -f "$b" ] && [ -x "$b" ]; then "$b"; fi
    done
    ;;
  *)
    echo "usage: tools/dev.sh run|test|test-sanitize|bench" >&2
    exit 2
    ;;
esac
