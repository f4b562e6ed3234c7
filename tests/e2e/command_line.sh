#!/usr/bin/env bash
# The command line answered without a display, as a user or a script meets it: --help and
# --version on stdout with status 0, in Russian under a Russian locale; a wrong option, an unknown
# encoding or --no-window without a FILE on stderr with status 2, nothing read; nothing on
# screen and no window system needed.
# usage: command_line.sh VERSION PROGRAM [PROGRAM_ARGS...]
#   PROGRAM is build/kordiva, or wine with kordiva.exe.
set -uo pipefail
version=$1
shift
program=("$@")
work=$(mktemp -d "${TMPDIR:-/tmp}/kordiva-command-line.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run LOCALE ARGS...: the program without a display; its status in $status, its output in
# $work/out and $work/err, line ends as on Linux.
run() {
  local locale=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES QT_QPA_PLATFORM= LANG="$locale" \
    timeout 60 "${program[@]}" "$@" </dev/null >"$work/out.raw" 2>"$work/err.raw"
  status=$?
  tr -d '\r' <"$work/out.raw" >"$work/out"
  # Wine's own complaints about a missing display are not the program's.
  grep -av '^[0-9a-f]*:\(err\|fixme\|warn\):' "$work/err.raw" | tr -d '\r' >"$work/err"
}

expect() {  # expect WHAT STATUS STDOUT_PATTERN STDERR_PATTERN ('' : must be empty)
  local what=$1 want=$2 out=$3 err=$4
  ((status == want)) || fail "$what: status $status, not $want"
  if [[ -z $out ]]; then
    [[ ! -s $work/out ]] || fail "$what: stdout not empty: $(head -c 300 "$work/out")"
  else
    grep -aqE -- "$out" "$work/out" || fail "$what: stdout lacks /$out/: $(head -c 300 "$work/out")"
  fi
  if [[ -z $err ]]; then
    [[ ! -s $work/err ]] || fail "$what: stderr not empty: $(head -c 300 "$work/err")"
  else
    grep -aqE -- "$err" "$work/err" || fail "$what: stderr lacks /$err/: $(head -c 300 "$work/err")"
  fi
}

run C.UTF-8 --help
expect "--help" 0 '^Usage: kordiva \[--no-window\] \[--encoding=ENC\] \[FILE\|FOLDER\]\.\.\.$' ''
for part in '--version' '--encoding=ENC' 'koi8-r' 'utf-16' '^  0 ' '^  1 ' '^  2 ' '^  3 ' '128\+n'; do
  grep -aqE -- "$part" "$work/out" || fail "--help lacks /$part/"
done
english_help=$(cat "$work/out")

run en_US.UTF-8 -h
expect "-h" 0 '^Usage: kordiva \[--no-window\] \[--encoding=ENC\] \[FILE\|FOLDER\]\.\.\.$' ''
[[ $(cat "$work/out") == "$english_help" ]] || fail "-h differs from --help"

run ru_RU.UTF-8 --help
expect "--help in Russian" 0 '^Использование: kordiva \[--no-window\] \[--encoding=КОДИР\.\] \[ФАЙЛ\|ПАПКА\]\.\.\.$' ''
grep -aq 'Код завершения' "$work/out" || fail "the Russian help lacks the exit statuses"
grep -aq -- '--encoding=КОДИРОВКА' "$work/out" || fail "the Russian help lacks --encoding"

run C.UTF-8 --version
expect "--version" 0 "^kordiva $version\$" ''
[[ $(cat "$work/out") == "kordiva $version" ]] || fail "--version: $(cat "$work/out")"

run C.UTF-8 --bogus
expect "--bogus" 2 '' "unknown option '--bogus'"
grep -aq -- "--help" "$work/err" || fail "the usage error does not point at --help"

run ru_RU.UTF-8 --bogus
expect "--bogus in Russian" 2 '' 'неизвестный параметр «--bogus»'

run C.UTF-8 --no-window
expect "--no-window alone" 2 '' "'--no-window' needs a FILE or FOLDER"

# An unknown encoding: told, status 2, the file not read (no results, no window needed).
printf 'x\r\n' >"$work/enc.txt"
run C.UTF-8 --encoding=latin1 "$work/enc.txt"
expect "--encoding=latin1" 2 '' "unknown encoding 'latin1': cp866, koi8-r, cp1251, utf-8, utf-16 or auto"
[[ ! -e $work/enc.txt.Кордива ]] || fail "--encoding=latin1: results written"
run ru_RU.UTF-8 --encoding=latin1 "$work/enc.txt"
expect "--encoding=latin1 in Russian" 2 '' 'неизвестная кодировка «latin1»'
run C.UTF-8 --encoding "$work/enc.txt"
expect "--encoding without a value" 2 '' "option '--encoding' needs a value"

run C.UTF-8 --version --bogus
expect "--version first" 0 "^kordiva $version\$" ''

# A run asked for where there is no display at all: Qt's words and the program's, status 2, no
# crash. (Wine makes its own display of none, so this is Linux's case.)
if [[ $(basename "${program[0]}") != wine ]]; then
  printf 'x\r\n' >"$work/in.txt"
  run C.UTF-8 "$work/in.txt"
  ((status == 2)) || fail "FILE without a display: status $status, not 2"
  grep -aq "no display could be opened" "$work/err" ||
    fail "FILE without a display: not told: $(head -c 300 "$work/err")"
  [[ ! -e $work/in.txt.Кордива ]] || fail "FILE without a display: results written"
  run ru_RU.UTF-8
  ((status == 2)) || fail "no display, no FILE: status $status, not 2"
  grep -aq "графическому экрану" "$work/err" || fail "no display: not told in Russian"
fi

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the command line is answered without a display"
