#!/usr/bin/env bash
# Checks that saving a project writes the same bytes as before a change:
#   tools/check_saved_bytes.sh BUILD [REFERENCE_BUILD] [KM]
# BUILD and REFERENCE_BUILD are build folders (Release is quickest) with the targets
# bench_main_road and resave_project built; KM is the generated road's length (50).
#
# With BUILD alone:
# - the example (examples/) opened and saved under a new name gives back its files,
#   and the copy opened and saved again gives back the copy;
# - the generated road (bench_main_road --keep), as generated and as saved after
#   every calculation, gives back its files the same way.
# With REFERENCE_BUILD too: the generated road and its saved project of both builds
# are compared, and so are the example and the road saved again by both builds (when
# the reference has resave_project).
# Line 5 of a section file (the time of the save) is left out of every comparison.
# Reading keeps a crossfall per station (ELEVA lines) to 3 decimals, so a file written
# from a calculation gives those lines back rounded: they are left out where a file
# is compared with the file it was opened from, and compared where a save is compared
# with a save.
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/build_runs.sh

if [ $# -lt 1 ] || [ $# -gt 3 ]; then usage 4; fi
build=$(realpath "$1")
reference=${2:+$(realpath "$2")}
km=${3:-50}
make_work_folder saved-bytes
failed=0

# The bytes compared: a section file without line 5; with "opened", a project file
# without its ELEVA lines.
compared() {  # compared FILE [opened]
  case $1 in
    *.scc) LC_ALL=C sed '5d' "$1" ;;
    *) if [ "${2:-}" = opened ]; then LC_ALL=C grep -av '^ELEVA' "$1"; else cat "$1"; fi ;;
  esac
}

same() {  # same A B [opened]: prints what differs; false then
  local difference
  if [ ! -f "$1" ] || [ ! -f "$2" ]; then
    echo "  MISSING   ${1#"$work"/} or ${2#"$work"/}"; return 1
  fi
  difference=$(cmp <(compared "$1" "${3:-}") <(compared "$2" "${3:-}")) && return 0
  local counted=""
  case $1 in *.scc) counted=" (counted without line 5)" ;; esac
  echo "  DIFFERENT ${1#"$work"/} / ${2#"$work"/}: ${difference#* differ: }$counted"
  return 1
}

suffixes=(.prj -Primitivo.scc -C_Vegetal.scc -Pri_Categoria.scc -Seg_Categoria.scc -Ter_Categoria.scc -Projeto.scc)

same_set() {  # same_set STEM_A STEM_B [opened]: the seven files of two projects
  local all=1
  for s in "${suffixes[@]}"; do same "$1$s" "$2$s" "${3:-}" || all=0; done
  if [ $all -eq 1 ]; then echo "  same      ${1#"$work"/} = ${2#"$work"/} (7 files)"; else failed=1; fi
}

copy_set() {  # copy_set STEM_FROM STEM_TO
  for s in "${suffixes[@]}"; do cp "$1$s" "$2$s"; done
}

# The project STEM saved by BUILD as STEM.1, and that one saved again as STEM.2.
resave_twice() {  # resave_twice BUILD STEM
  "$1/tools/synthetic/resave_project" "$2.prj" "$2.1.prj" "$2.1.prj" "$2.2.prj" >"$work/resave.log" 2>&1 ||
    { echo "  resave_project of $1 failed on ${2#"$work"/}:"; sed 's/^/    /' "$work/resave.log"; failed=1; return 1; }
}

road() {  # road BUILD FOLDER: the generated road and its saved project kept in FOLDER
  echo "Generating and calculating a road of $km km with $1 ..."
  main_road "$1" "$work/road.log" --km "$km" --keep "$2"
}

check_build() {  # check_build BUILD NAME: the build's saves against what they were opened from
  local b=$1 dir=$work/$2
  mkdir -p "$dir"
  echo "$2: the example saved, and saved again"
  copy_set examples/BR-Exemplo "$dir/exemplo"
  if resave_twice "$b" "$dir/exemplo"; then
    same_set "$dir/exemplo" "$dir/exemplo.1" opened
    same_set "$dir/exemplo.1" "$dir/exemplo.2"
  fi
  road "$b" "$dir/road"
  echo "$2: the generated road and the road saved after its calculations, each saved again"
  for stem in BR-Exemplo salvo; do
    if resave_twice "$b" "$dir/road/$stem"; then
      same_set "$dir/road/$stem" "$dir/road/$stem.1" opened
      same_set "$dir/road/$stem.1" "$dir/road/$stem.2"
    fi
  done
}

check_build "$build" new
if [ -n "$reference" ]; then
  if [ -x "$reference/tools/synthetic/resave_project" ]; then
    check_build "$reference" reference
    echo "new against reference: the example and the road saved again"
    for stem in exemplo.1 road/BR-Exemplo.1 road/salvo.1; do same_set "$work/new/$stem" "$work/reference/$stem"; done
  else
    road "$reference" "$work/reference/road"
  fi
  echo "new against reference: the generated road and the road saved after its calculations"
  for stem in BR-Exemplo salvo; do same_set "$work/new/road/$stem" "$work/reference/road/$stem"; done
fi

if [ "$failed" -ne 0 ]; then
  echo "Saved bytes: DIFFERENT"
  exit 1
fi
echo "Saved bytes: the same"
