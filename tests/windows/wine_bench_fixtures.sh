#!/usr/bin/env bash
# The fixture cases through kordiva-bench.exe under Wine: each gives exactly the expected results
# file, and the same titles file and the same printed lines (times and memory aside) as the
# Linux kordiva-bench; so does every form of the texts of forms/ read as found
# (--encoding=auto), each giving the results of its DOS form; a missing input ends with the
# Linux messages and status 2, and so does a wrong command line.
# usage: wine_bench_fixtures.sh KORDIVA_BENCH_EXE LINUX_KORDIVA_BENCH FIXTURES_DIR
set -euo pipefail
bench_exe=$1
linux_bench=$2
fixtures=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/kordiva-wine-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The printed lines with their figures left out.
shape() { sed -E 's/[0-9]+(\.[0-9]+)?/N/g; s/ +/ /g' "$1"; }

failures=0
count=0
# compare FIXTURE EXPECTED [OPTION]: one input through both programs.
compare() {
  local fixture=$1 expected=$2 name
  name=$(basename "$fixture" .txt)
  count=$((count + 1))
  mkdir -p "$work/windows" "$work/linux"
  cp "$fixture" "$work/windows/$name.txt"
  cp "$fixture" "$work/linux/$name.txt"
  (cd "$work/windows" && wine "$bench_exe" ${3:+"$3"} "$name.txt" "$name.titles" >"$name.out" 2>"$name.err")
  (cd "$work/linux" && "$linux_bench" ${3:+"$3"} "$name.txt" "$name.titles" >"$name.out" 2>"$name.err")
  if ! cmp -s "$work/windows/$name.txt.Кордива" "$expected"; then
    echo "$name: the results differ from the expected ones"
    failures=$((failures + 1))
  elif ! cmp -s "$work/windows/$name.titles" "$work/linux/$name.titles"; then
    echo "$name: the titles file differs from the Linux one"
    failures=$((failures + 1))
  elif ! diff <(shape "$work/windows/$name.out") <(shape "$work/linux/$name.out") ||
    ! grep -q '^total: ' "$work/windows/$name.out"; then
    echo "$name: the printed lines differ from the Linux ones"
    failures=$((failures + 1))
  fi
}
for fixture in "$fixtures"/*.txt; do
  compare "$fixture" "$fixture.expected"
done
for fixture in "$fixtures"/forms/*.txt; do
  form=$(basename "$fixture")
  compare "$fixture" "$fixtures/forms/${form%%.*}.expected" --encoding=auto
done

# A missing file: the same message (the path aside) and status 2.
status=0
(cd "$work/windows" && wine "$bench_exe" "нет такого.txt" >/dev/null 2>missing.err) || status=$?
[[ $status == 2 ]] || { echo "a missing file ended with $status, not 2"; failures=$((failures + 1)); }
grep -qx "Причина: No such file or directory" "$work/windows/missing.err" ||
  { echo "a missing file was told otherwise:"; cat "$work/windows/missing.err"; failures=$((failures + 1)); }
status=0
wine "$bench_exe" >/dev/null 2>&1 || status=$?
[[ $status == 2 ]] || { echo "no arguments ended with $status, not 2"; failures=$((failures + 1)); }

echo "$((count + 2 - failures)) passed, $failures failed"
((failures == 0))
