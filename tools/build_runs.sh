# What the scripts that run the tools of one or two builds share; sourced by
# tools/check_outputs.sh, tools/check_saved_bytes.sh and bench/compare_main_road.sh.

# The script's header comment from line 2 to line LAST, as its usage; exits 2.
usage() {  # usage LAST
  sed -n "2,${1}p" "$0" | sed 's/^# \{0,1\}//'
  exit 2
}

# A fresh folder for the run in $work, removed when the script ends.
make_work_folder() {  # make_work_folder NAME
  work=$(mktemp -d "${TMPDIR:-/tmp}/vialtrix-$1.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

# Exits 2 naming the first TOOL (a path in BUILD) that BUILD has not built.
require_built() {  # require_built BUILD TOOL...
  local tool
  for tool in "${@:2}"; do
    [ -x "$1/$tool" ] || { echo "$1/$tool is not built"; exit 2; }
  done
}

# The generated main road of BUILD (its bench_main_road with ARGS), the output in
# LOG; a failure prints the log's end and exits 1.
main_road() {  # main_road BUILD LOG ARGS...
  "$1/bench/bench_main_road" "${@:3}" >"$2" 2>&1 && return 0
  echo "bench_main_road of $1 failed:"
  tail -n 20 "$2" | sed 's/^/    /'
  exit 1
}
