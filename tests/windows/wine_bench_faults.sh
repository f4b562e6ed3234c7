#!/usr/bin/env bash
# kordiva-bench.exe and kordiva.exe under Wine where Windows differs from Linux: Ctrl+C (SIGINT
# under Wine) and an end from outside (SIGTERM, SIGKILL: TerminateProcess) while the results are
# written, a copy on Linux and one on Windows writing in the same folder at once, and names that
# Windows takes for something else than the file they spell.
# usage: wine_bench_faults.sh KORDIVA_BENCH_EXE KORDIVA_EXE LINUX_KORDIVA_BENCH
set -uo pipefail
bench_exe=$(realpath "$1")
kordiva_exe=$(realpath "$2")
linux_bench=$(realpath "$3")
make_distinct=$(realpath "$(dirname "$0")/../../bench/make-distinct.py")
work=$(mktemp -d "${TMPDIR:-/tmp}/kordiva-wine-faults.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
  printf 'FAIL: %s\n' "$*"
  failed=1
}

# A Wine server started without a display shows no windows to the programs after it: the desktop
# program runs in a server of its own, and the server is ended before and after.
end_wine_server() {
  wineserver --kill 2>/dev/null
  wineserver --wait 2>/dev/null
  true
}

# The names in a folder, on one line.
left() { (cd "$1" && ls -A | tr '\n' ' '); }

# A million distinct words: 13 MB of results, written for long enough to be caught at it.
python3 "$make_distinct" 1000000 "$work/words.txt"

# A folder with the words and earlier results beside them.
words_folder() {
  mkdir -p "$1"
  cp "$work/words.txt" "$1/words.txt"
  printf 'earlier results' >"$1/words.txt.Кордива"
}

# Whether DIR holds a temporary file with bytes written to it already.
writing_in() {
  local file
  for file in "$1"/Кордива-недописано-*.tmp; do [[ -s $file ]] && return 0; done
  return 1
}

# stop_when_writing DIR: stops the program $pid (SIGSTOP) as soon as it writes its temporary file
# in DIR. Fails and sets $pid empty when it never did.
stop_when_writing() {
  local dir=$1 until=$((SECONDS + 60))
  until writing_in "$dir"; do
    if ((SECONDS > until)) || ! kill -0 "$pid" 2>/dev/null; then
      fail "$dir: no temporary file while writing ($(left "$dir"))"
      pid=
      return
    fi
  done
  kill -STOP "$pid"
}

# start_stopped DIR PROGRAM...: starts PROGRAM on DIR/words.txt in DIR, every signal at its
# default, and stops it while it writes; sets $pid (empty when that failed).
start_stopped() {
  local dir=$1
  shift
  (cd "$dir" && exec env --default-signal "$@" words.txt >/dev/null 2>"$dir.err") &
  pid=$!
  stop_when_writing "$dir"
}

# The earlier results stay, nothing else is left, and the status is the shell's for the signal.
# (The Wine server deletes the files of a process that was ended from outside once it sees the
# end, a moment after the process is gone.)
check_signal_ending() {
  local name=$1 dir=$2 signal=$3 status=$4 expected until=$((SECONDS + 10))
  while [[ $(left "$dir") != "words.txt words.txt.Кордива " ]] && ((SECONDS < until)); do
    sleep 0.1
  done
  expected=$((128 + $(kill -l "$signal")))
  ((status == expected)) || fail "$name, SIG$signal: exit status $status, expected $expected"
  [[ $(cat "$dir/words.txt.Кордива") == "earlier results" ]] ||
    fail "$name, SIG$signal: the earlier results changed"
  [[ $(left "$dir") == "words.txt words.txt.Кордива " ]] ||
    fail "$name, SIG$signal: files left: $(left "$dir")"
}

# The desktop program ended from outside (SIGTERM under Wine, as TerminateProcess or End task)
# while it writes the results of a file given on its command line, on a virtual X server. (It has
# no console, so Ctrl+C never reaches it; under Wine SIGINT does not either.)
end_wine_server
dir=$work/desktop
words_folder "$dir"
xvfb-run --auto-servernum bash -c \
  'cd "$1" && { env --default-signal wine "$2" words.txt >/dev/null 2>&1 & }
   echo $! >"$1.pid"; wait $!' _ "$dir" "$kordiva_exe" &
desktop=$!
until [[ -s $dir.pid ]] || ! kill -0 "$desktop" 2>/dev/null; do sleep 0.1; done
pid=$(cat "$dir.pid" 2>/dev/null)
[[ -n $pid ]] && stop_when_writing "$dir"
if [[ -n $pid ]]; then
  kill -TERM "$pid"
  kill -CONT "$pid"
else
  # Whatever it shows now, it is not to wait for anyone.
  kill -KILL "$(cat "$dir.pid")" 2>/dev/null
fi
status=0
wait "$desktop" || status=$?
[[ -n $pid ]] && check_signal_ending kordiva.exe "$dir" TERM "$status"
end_wine_server

# kordiva-bench.exe on a signal while the results are written. Ctrl+C reaches a Windows program
# under Wine as SIGINT; SIGTERM and SIGKILL end it as TerminateProcess does.
for signal in INT TERM KILL; do
  dir=$work/signal-$signal
  words_folder "$dir"
  start_stopped "$dir" wine "$bench_exe"
  [[ -n $pid ]] || continue
  kill "-$signal" "$pid"
  kill -CONT "$pid" 2>/dev/null
  status=0
  # (Quiet: the shell would tell of the killed job.)
  { wait "$pid"; } 2>/dev/null || status=$?
  check_signal_ending kordiva-bench.exe "$dir" "$signal" "$status"
done

# The results of the words, as the Linux program writes them.
mkdir "$work/reference"
cp "$work/words.txt" "$work/reference/"
"$linux_bench" "$work/reference/words.txt" >/dev/null

# One system's copy stopped while it writes, the other system's run in the same folder: the run
# leaves the stopped copy's temporary file alone, and that copy then writes its results whole.
cross_system() {
  local name=$1 dir=$work/$1 status
  words_folder "$dir"
  printf '\x9f \xa8\xa4\xe3 \xa4\xae\xac\xae\xa9\r\n' >"$dir/tale.txt"
  case $name in
  windows-writing) start_stopped "$dir" wine "$bench_exe" ;;
  linux-writing) start_stopped "$dir" "$linux_bench" ;;
  esac
  [[ -n $pid ]] || return
  local temporary
  temporary=$(compgen -G "$dir/Кордива-недописано-*.tmp")
  status=0
  case $name in
  windows-writing) (cd "$dir" && "$linux_bench" tale.txt >/dev/null 2>&1) || status=$? ;;
  linux-writing) (cd "$dir" && wine "$bench_exe" tale.txt >/dev/null 2>&1) || status=$? ;;
  esac
  ((status == 0)) || fail "$name: the other system's run ended with $status"
  [[ -f $temporary ]] || fail "$name: the other system's run removed the temporary file"
  kill -CONT "$pid"
  status=0
  wait "$pid" || status=$?
  ((status == 0)) || fail "$name: the stopped copy ended with $status: $(cat "$dir.err")"
  cmp -s "$dir/words.txt.Кордива" "$work/reference/words.txt.Кордива" ||
    fail "$name: the stopped copy's results are not whole"
  [[ $(left "$dir") == "tale.txt tale.txt.Кордива words.txt words.txt.Кордива " ]] ||
    fail "$name: files left: $(left "$dir")"
}
cross_system windows-writing
cross_system linux-writing

# Names Windows takes for a device, and names ending in a dot or a space, which Windows drops:
# each refused with its reason and status 2, though a file of that very name exists, and nothing
# is written.
dir=$work/names
mkdir "$dir"
for name in CON NUL COM1 aux nul.txt ok.txt; do printf 'Жили-были\r\n' >"$dir/$name"; done
before=$(left "$dir")
for case in "CON|это не обычный файл, а устройство или канал" \
  "nul.txt|это не обычный файл, а устройство или канал" \
  "aux|это не обычный файл, а устройство или канал" \
  "ok.txt.|в конце имени точка или пробел, а Windows их отбрасывает" \
  "ok.txt |в конце имени точка или пробел, а Windows их отбрасывает"; do
  name=${case%%|*}
  reason=${case#*|}
  status=0
  (cd "$dir" && wine "$bench_exe" "$name" >/dev/null 2>"$work/name.err") || status=$?
  ((status == 2)) || fail "'$name': exit status $status, expected 2"
  grep -qxF "Причина: $reason" "$work/name.err" ||
    fail "'$name' was told otherwise: $(cat "$work/name.err")"
  [[ $(left "$dir") == "$before" ]] || fail "'$name': the folder now holds $(left "$dir")"
done

end_wine_server
((failed == 0)) && echo "all passed"
exit "$failed"
