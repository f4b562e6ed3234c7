#!/usr/bin/env bash
# kordiva-bench's arguments: "--" ends the options; TITLES is written only once FILE was opened;
# a TITLES that is FILE itself or a folder, an option, an empty name and a wrong count of names are
# refused before anything is read or written, with the reason on stderr and status 2.
# usage: bench_arguments.sh COMMAND... (kordiva-bench, or wine and kordiva-bench.exe)
set -euo pipefail
bench=("$@")
work=$(mktemp -d "${TMPDIR:-/tmp}/kordiva-bench-arguments.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The tale "Я иду домой" in DOS Cyrillic.
tale() { printf '\x9f \xa8\xa4\xe3 \xa4\xae\xac\xae\xa9\r\n'; }

# What every file in the folder is and holds, to show what a run changed.
snapshot() { find . -type f -o -type d | LC_ALL=C sort | while read -r name; do
  printf '%s %s\n' "$name" "$( [[ -f $name ]] && md5sum <"$name" | cut -c1-32)"
done; }

# refused NAME STATUS FIRST_STDERR_LINE ARGS...: a refusal: the status, the reason, nothing changed.
refused() {
  local name=$1 expected=$2 reason=$3 status=0 before
  shift 3
  before=$(snapshot)
  "${bench[@]}" "$@" >out 2>err || status=$?
  rm -f out
  ((status == expected)) || fail "$name: exit status $status, expected $expected"
  [[ $(head -n 1 err | tr -d '\r') == "$reason" ]] || fail "$name: told '$(head -n 1 err)', expected '$reason'"
  rm -f err
  [[ $(snapshot) == "$before" ]] || fail "$name: files changed: $(diff <(echo "$before") <(snapshot) | tr '\n' ' ')"
}

tale >tale.txt
tale >-notes.txt
ln tale.txt second-name.txt
printf 'keep' >keep.txt
mkdir папка

refused "no arguments" 2 "kordiva-bench: no FILE given"
refused "an empty name" 2 "kordiva-bench: empty file name" ""
refused "an empty name after --" 2 "kordiva-bench: empty file name" -- ""
refused "an option" 2 "kordiva-bench: unknown option '-x'" -x tale.txt
refused "an option after FILE" 2 "kordiva-bench: unknown option '--titles'" tale.txt --titles
refused "three names" 2 "kordiva-bench: more names than FILE and TITLES: 3" tale.txt a b
refused "TITLES is FILE" 2 "kordiva-bench: TITLES 'tale.txt' is FILE" tale.txt tale.txt
refused "TITLES is a second name of FILE" 2 \
  "kordiva-bench: TITLES 'second-name.txt' is FILE" tale.txt second-name.txt
refused "TITLES is a folder" 2 "kordiva-bench: TITLES 'папка' is a folder" tale.txt папка
# Nothing was read: the message about FILE, and TITLES as it was.
refused "a missing FILE" 2 "Не удалось открыть файл" missing.txt keep.txt

# "--" ends the options: names after it may begin with '-', and "--" is no FILE.
status=0
"${bench[@]}" -- -notes.txt >/dev/null 2>err || status=$?
((status == 0)) || fail "-- -notes.txt: exit status $status: $(cat err)"
[[ -s -notes.txt.Кордива ]] || fail "-- -notes.txt: no results for -notes.txt"
cmp -s -- -notes.txt tale.txt || fail "-- -notes.txt: -notes.txt changed"
status=0
"${bench[@]}" -- tale.txt -titles >/dev/null 2>err || status=$?
((status == 0)) || fail "-- tale.txt -titles: exit status $status: $(cat err)"
first_title=$(iconv -f CP1251 -t UTF-8 ./-titles 2>/dev/null | head -n 1) || true
[[ $first_title == "Работает кордива : Подготовка к работе" ]] ||
  fail "-- tale.txt -titles: the titles file begins with '$first_title'"
[[ ! -e -- ]] || fail "a file named -- was made"

if ((failures)); then
  echo "FAILED: $failures"
  exit 1
fi
echo PASS
