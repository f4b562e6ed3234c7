#!/usr/bin/env bash
# kordiva-bench's arguments: "--" ends the options; --encoding=ENC chooses the encoding, and without
# it every text is read as DOS text, with a warning where it looks like another; TITLES is written
# only once FILE was opened; a TITLES that is FILE itself or a folder, an option, an unknown
# encoding, an empty name and a wrong count of names are refused before anything is read or
# written, with the reason on stderr and status 2.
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
refused "an unknown encoding" 2 \
  "kordiva-bench: unknown encoding 'latin1': cp866, koi8-r, cp1251, utf-8, utf-16 or auto" \
  --encoding=latin1 tale.txt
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

# The tale in UTF-8: as DOS text without --encoding, with the question and a word on stderr, as
# found with --encoding=auto, and as given with --encoding=utf-8, where it gives the DOS tale's
# results.
printf '\xd0\xaf \xd0\xb8\xd0\xb4\xd1\x83 \xd0\xb4\xd0\xbe\xd0\xbc\xd0\xbe\xd0\xb9\r\n' >utf8.txt
status=0
"${bench[@]}" utf8.txt >out 2>err || status=$?
((status == 0)) || fail "utf8.txt: exit status $status: $(cat err)"
grep -q "^encoding: DOS (CP866)" out || fail "utf8.txt: not read as DOS text: $(cat out)"
grep -q "UTF-8" err || fail "utf8.txt: the question not on stderr: $(cat err)"
grep -q "^kordiva-bench: read as DOS (CP866) text" err || fail "utf8.txt: not told how it was read"
cmp -s utf8.txt.Кордива tale.txt.Кордива && fail "utf8.txt: read as DOS text, yet the tale's results"
for encoding in auto utf-8 UTF8; do
  rm -f utf8.txt.Кордива
  status=0
  "${bench[@]}" --encoding=$encoding utf8.txt >out 2>err || status=$?
  ((status == 0)) || fail "--encoding=$encoding: exit status $status: $(cat err)"
  [[ ! -s err ]] || fail "--encoding=$encoding: stderr: $(cat err)"
  grep -q "^encoding: UTF-8" out || fail "--encoding=$encoding: not read as UTF-8: $(cat out)"
  cmp -s utf8.txt.Кордива tale.txt.Кордива || fail "--encoding=$encoding: not the tale's results"
done

if ((failures)); then
  echo "FAILED: $failures"
  exit 1
fi
echo PASS
