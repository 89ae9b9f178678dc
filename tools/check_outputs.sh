#!/usr/bin/env bash
# Checks that a change leaves every file the program writes as it was:
#   tools/check_outputs.sh BUILD REFERENCE_BUILD [KM]
# BUILD and REFERENCE_BUILD are build folders (Release is quickest) with the targets
# write_outputs and bench_main_road built; KM is the generated road's length (50).
#
# Each build, with its own write_outputs (tools/write_outputs.cpp), opens and
# calculates a project and writes every output of it: the project saved again, the
# setting-out file, every drawing's DXF, every report as PDF. It does so for
#   - the bundled example (examples/BR-Exemplo.prj), and
#   - the road of KM km that its bench_main_road generates and calculates (--keep),
#     whose generated, saved and set-out files are compared too.
# Every file of the new build is then compared with the reference's by what it says
# (tools/compare_outputs.py): a drawing's numbers within 1e-6 m in plan and within
# the stations table's rounding in profile, its texts and structure the same; a
# report's words (pdftotext -layout) the same; every other file byte for byte, but
# line 5 of a section file (.scc), the time of its save. Each file that is not the
# same byte for byte is printed with its largest difference and its line, and the
# largest over all last; a file missing on one side, a text that differs or a number
# beyond its tolerance fails. The reports' own date is fixed by write_outputs
# (12/12/2026); a PDF's bytes carry the time it was made. Both builds write into the
# same folder in turn, as the project's path is printed in the drawings and reports.
#
# A reference build: the commit to compare against in a worktree of its own, built
# Release with ccache, e.g. for main at 4e767c5 (that commit came before
# write_outputs: cherry-pick the commit that added it):
#   git -C /work/main worktree add --detach /work/wref 4e767c5
#   cd /work/wref && git cherry-pick <the commit of tools/write_outputs.cpp>
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
#         -DVIALTRIX_BUILD_TESTS=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
#   cmake --build build-release -j 3 --target write_outputs bench_main_road
# and the build to check likewise:
#   cmake --build build-release -j 3 --target write_outputs bench_main_road
#   tools/check_outputs.sh build-release /work/wref/build-release
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/build_runs.sh

if [ $# -lt 2 ] || [ $# -gt 3 ]; then usage 4; fi
build=$(realpath "$1")
reference=$(realpath "$2")
km=${3:-50}
for b in "$build" "$reference"; do require_built "$b" tools/synthetic/write_outputs bench/bench_main_road; done
make_work_folder outputs

# The outputs of the project PRJ by BUILD, written in $work/run, moved to FOLDER.
write_outputs() {  # write_outputs BUILD PRJ FOLDER
  if ! "$1/tools/synthetic/write_outputs" "$2" "$work/run" >"$work/outputs.log" 2>&1; then
    echo "write_outputs of $1 failed on $2:"; grep -v '^QStandardPaths' "$work/outputs.log" | sed 's/^/    /'
    exit 1
  fi
  mv "$work/run" "$3"
}

produce() {  # produce BUILD NAME
  echo "$2: the example's outputs"
  mkdir -p "$work/$2"
  write_outputs "$1" examples/BR-Exemplo.prj "$work/$2/exemplo"
  echo "$2: generating and calculating a road of $km km, and its outputs"
  main_road "$1" "$work/road.log" --km "$km" --keep "$work/$2/estrada"
  write_outputs "$1" "$work/$2/estrada/salvo.prj" "$work/$2/estrada-saidas"
  # Texts of the reports, beside them.
  find "$work/$2" -name '*.pdf' -print0 | while IFS= read -r -d '' pdf; do
    pdftotext -layout "$pdf" "$pdf.txt" || echo "pdftotext could not read ${pdf#"$work"/}" >"$pdf.txt"
  done
}

# The tolerance of a profile drawing, in drawing units: the stations table writes
# elevations to the millimetre (3 decimals), and a drawing's Y is the elevation times
# the vertical exaggeration: 10 for perfil.dxf (write_outputs), the horizontal over
# the vertical scale of the program's drawing settings for the sheets (2000 / 200).
profile_tolerance() {
  awk 'NR == 27 { e = $1 / $2; if (e < 10) e = 10; printf "%.10g\n", 0.001 * e }' "data/Padrão.cfd"
}

produce "$build" new
produce "$reference" reference

echo "new against reference:"
/usr/bin/python3 tools/compare_outputs.py "$work/new" "$work/reference" --profile-tolerance "$(profile_tolerance)"
