#!/usr/bin/env bash
# The headless run, kordiva-bench, on every fault where the program must end cleanly: it prints
# on stderr what the program would show, ends with the program's exit status, and leaves the
# files as they were. Real faults: a pipe, memory limits (prlimit), a file-size limit, signals
# while the results are written and while they are renamed, a run killed outright, and, run as
# root, links that one real user plants for another and a folder swapped under a running copy.
#
# The signals are real signals to the real program. So that each comes at its moment however busy
# the machine, the program stops itself there (SIGSTOP) through STOP_AT_CALL, a library loaded
# into it (tests/faults/StopAtCall.cpp); the signal is sent while it is stopped.
#
# usage: headless_faults.sh KORDIVA_BENCH STOP_AT_CALL
set -euo pipefail

bench=$(realpath "$1")
stop_at_call=$(realpath "$2")
# Signals that end the program with a core dump must not leave one.
ulimit -c 0
if [[ $(ldd "$bench") == *libasan* ]]; then
  sanitized=1
  # The library comes first into a program that expects AddressSanitizer's runtime first.
  export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
else
  sanitized=0
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/kordiva-faults.XXXXXX")
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
failed=0

say() { printf '%s\n' "$*"; }
fail() {
  say "FAIL: $*"
  failed=1
}

# The tale "Я иду домой" in DOS Cyrillic.
tale() { printf '\x9f \xa8\xa4\xe3 \xa4\xae\xac\xae\xa9\r\n'; }

# $1 distinct words of seven DOS letters, ten to a line.
distinct_words() {
  perl -e 'my @l = map { chr } (0xA0 .. 0xAF, 0xE0 .. 0xEF);
    for my $i (0 .. $ARGV[0] - 1) {
      my ($w, $r) = ("", $i);
      for (1 .. 5) { $w .= $l[$r % 32]; $r = int($r / 32) }
      print $w, "\xAE\xA9", ($i % 10 == 9 ? "\r\n" : " ");
    }' "$1"
}

# The program's message for a failed operation, as kordiva-bench prints it.
fault_text() { printf '%s\n%s\n\nПричина: %s\n\n%s\n' "$@"; }
stopped="Работа прекращена, результаты не записаны."
report_follows="Результаты не сохранены, отчёт будет показан на экране."

# expect NAME STATUS EXPECTED_STDERR_FILE ACTUAL_STATUS ACTUAL_STDERR_FILE
expect() {
  local name=$1 status=$2 expected=$3 actual=$4 stderr=$5
  ((actual == status)) || fail "$name: exit status $actual, expected $status"
  cmp -s "$expected" "$stderr" || {
    fail "$name: stderr differs"
    diff "$expected" "$stderr" || true
  }
}

# run_bench STDERR_FILE ARGS...: runs kordiva-bench with every signal at its default; sets $status.
run_bench() {
  local stderr=$1
  shift
  status=0
  env --default-signal timeout 60 "$bench" "$@" >/dev/null 2>"$stderr" || status=$?
}

# start_stopped DIR STOP_AT [ENV_ARGS...]: starts kordiva-bench on DIR/words.txt in the background,
# with every signal at its default (or as ENV_ARGS set them), logging its calls to DIR/calls; waits
# until it has stopped itself at STOP_AT (see StopAtCall.cpp); sets $pid.
start_stopped() {
  local dir=$1 stop_at=$2
  shift 2
  env --default-signal "$@" LD_PRELOAD="$stop_at_call" KORDIVA_STOP_AT="$stop_at" \
    KORDIVA_CALL_LOG="$dir/calls" "$bench" "$dir/words.txt" >/dev/null 2>"$dir/stderr" &
  pid=$!
  local state="" waited
  for ((waited = 0; waited < 6000; ++waited)); do
    state=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1) || state=""
    [[ $state == T || -z $state ]] && break
    sleep 0.01
  done
  [[ $state == T ]] || fail "$dir: the program did not stop at $stop_at (state '$state')"
}

# finish PID: lets the stopped program go on and sets $status to how it ended.
finish() {
  kill -CONT "$1" 2>/dev/null || true
  status=0
  wait "$1" 2>/dev/null || status=$?
}

# The words.txt of a signal case with an earlier results file beside it.
signal_folder() {
  local dir=$1
  mkdir "$dir"
  cp "$work/words.txt" "$dir/words.txt"
  printf 'earlier results' >"$dir/words.txt.Кордива"
}

# left DIR: the names in DIR, space-separated, as a check compares them.
left() { ls "$1" | grep -Ev '^(calls|stderr|expected)$' | tr '\n' ' '; }

case_pipe_as_input() {
  local dir=$work/pipe
  mkdir "$dir"
  mkfifo "$dir/канал"
  run_bench "$dir/stderr" "$dir/канал"
  fault_text "Не удалось открыть файл" "$dir/канал" \
    "это не обычный файл, а устройство или канал" "Выберите другой файл." >"$dir/expected"
  expect "a pipe as the input" 2 "$dir/expected" "$status" "$dir/stderr"
  [[ -p $dir/канал ]] || fail "a pipe as the input: the pipe is gone"
}

case_folder_at_the_results_name() {
  local dir=$work/folder
  mkdir -p "$dir/tale.txt.Кордива"
  tale >"$dir/tale.txt"
  run_bench "$dir/stderr" "$dir/tale.txt"
  fault_text "Не удалось записать файл результатов" "$dir/tale.txt.Кордива" "Is a directory" \
    "$report_follows" >"$dir/expected"
  expect "a folder at the results name" 1 "$dir/expected" "$status" "$dir/stderr"
}

case_written() {
  local dir=$work/written
  mkdir "$dir"
  tale >"$dir/tale.txt"
  run_bench "$dir/stderr" "$dir/tale.txt"
  : >"$dir/expected"
  expect "results written" 0 "$dir/expected" "$status" "$dir/stderr"
  [[ -s $dir/tale.txt.Кордива ]] || fail "results written: no results file"
}

case_out_of_memory() {
  if ((sanitized)); then
    say "skip: out of memory (AddressSanitizer maps more address space than any limit allows)"
    return
  fi
  local dir=$work/memory
  mkdir "$dir"
  distinct_words 3000000 >"$dir/big.txt"
  printf 'earlier results' >"$dir/big.txt.Кордива"
  status=0
  env LC_ALL=C prlimit --as=$((48 << 20)) "$bench" "$dir/big.txt" >/dev/null 2>"$dir/stderr" ||
    status=$?
  fault_text "Не удалось обработать файл" "$dir/big.txt" "Cannot allocate memory" "$stopped" \
    >"$dir/expected"
  expect "out of memory" 3 "$dir/expected" "$status" "$dir/stderr"
  [[ $(cat "$dir/big.txt.Кордива") == "earlier results" ]] ||
    fail "out of memory: the earlier results changed"
  [[ $(ls "$dir" | wc -l) == 4 ]] || fail "out of memory: files left: $(ls "$dir")"
}

# A signal while the results are written: the temporary file goes, the earlier results stay, and
# the status is a shell's for that signal.
case_signal_while_writing() {
  local signal=$1 number dir=$work/signal-$1
  number=$(kill -l "$signal")
  signal_folder "$dir"
  start_stopped "$dir" write:2
  [[ -n $(compgen -G "$dir/Кордива-недописано-*.tmp") ]] ||
    fail "SIG$signal: no temporary file while writing"
  kill "-$signal" "$pid"
  finish "$pid"
  ((status == 128 + number)) || fail "SIG$signal: exit status $status, expected $((128 + number))"
  [[ $(cat "$dir/words.txt.Кордива") == "earlier results" ]] ||
    fail "SIG$signal: the earlier results changed"
  [[ $(left "$dir") == "words.txt words.txt.Кордива " ]] || fail "SIG$signal: files left: $(left "$dir")"
}

# Signals the program was started ignoring (nohup) stay ignored while the results are written.
case_signals_ignored_at_start() {
  local dir=$work/ignored
  signal_folder "$dir"
  start_stopped "$dir" write:2 --ignore-signal=HUP,TERM
  kill -HUP "$pid"
  kill -TERM "$pid"
  finish "$pid"
  ((status == 0)) || fail "signals ignored at start: exit status $status, expected 0"
  cmp -s "$dir/words.txt.Кордива" "$work/words.txt.Кордива" ||
    fail "signals ignored at start: the results differ from an undisturbed run's"
  [[ $(left "$dir") == "words.txt words.txt.Кордива " ]] ||
    fail "signals ignored at start: files left: $(left "$dir")"
}

# A signal during the rename takes effect once the new name is synced to disk: the new results
# are in place, and the program ends as the signal ends it.
case_signal_during_the_rename() {
  local dir=$work/rename
  signal_folder "$dir"
  start_stopped "$dir" renameat
  kill -TERM "$pid"
  finish "$pid"
  ((status == 143)) || fail "SIGTERM during the rename: exit status $status, expected 143"
  cmp -s "$dir/words.txt.Кордива" "$work/words.txt.Кордива" ||
    fail "SIGTERM during the rename: the new results are not in place"
  [[ $(left "$dir") == "words.txt words.txt.Кордива " ]] ||
    fail "SIGTERM during the rename: files left: $(left "$dir")"
  [[ $(tail -n 2 "$dir/calls" | tr '\n' ' ') == "renameat fsync folder " ]] ||
    fail "SIGTERM during the rename: the calls end in $(tr '\n' ' ' <"$dir/calls")"
}

# What a power cut would see: the results are synced before they take the name, and the name is
# synced after.
case_order_on_disk() {
  local dir=$work/order
  signal_folder "$dir"
  status=0
  env --default-signal LD_PRELOAD="$stop_at_call" KORDIVA_CALL_LOG="$dir/calls" "$bench" \
    "$dir/words.txt" >/dev/null 2>&1 || status=$?
  ((status == 0)) || fail "order on disk: exit status $status"
  [[ $(tr '\n' ' ' <"$dir/calls") == "write fsync file renameat fsync folder " ]] ||
    fail "order on disk: the calls were $(tr '\n' ' ' <"$dir/calls")"
}

# `ulimit -f`: the write that passes the limit fails and is told; nothing is left behind.
case_file_size_limit() {
  local dir=$work/size-limit
  signal_folder "$dir"
  status=0
  (
    ulimit -f 1024
    exec env --default-signal "$bench" "$dir/words.txt"
  ) >/dev/null 2>"$dir/stderr" || status=$?
  fault_text "Не удалось записать файл результатов" "$dir/words.txt.Кордива" "File too large" \
    "$report_follows" >"$dir/expected"
  expect "a file-size limit" 1 "$dir/expected" "$status" "$dir/stderr"
  [[ $(cat "$dir/words.txt.Кордива") == "earlier results" ]] ||
    fail "a file-size limit: the earlier results changed"
  [[ $(left "$dir") == "words.txt words.txt.Кордива " ]] ||
    fail "a file-size limit: files left: $(left "$dir")"
}

# A close that fails is a write that failed: told, nothing left, the earlier results kept.
case_close_fails() {
  local dir=$work/close
  signal_folder "$dir"
  status=0
  env --default-signal LD_PRELOAD="$stop_at_call" KORDIVA_FAULT=close "$bench" "$dir/words.txt" \
    >/dev/null 2>"$dir/stderr" || status=$?
  fault_text "Не удалось записать файл результатов" "$dir/words.txt.Кордива" \
    "Input/output error" "$report_follows" >"$dir/expected"
  expect "a failed close" 1 "$dir/expected" "$status" "$dir/stderr"
  [[ $(cat "$dir/words.txt.Кордива") == "earlier results" ]] ||
    fail "a failed close: the earlier results changed"
  [[ $(left "$dir") == "words.txt words.txt.Кордива " ]] ||
    fail "a failed close: files left: $(left "$dir")"
}

# A temporary name that another writer has just taken is left to it: the program takes another.
case_temporary_name_taken() {
  local dir=$work/name-taken planted
  signal_folder "$dir"
  status=0
  env --default-signal LD_PRELOAD="$stop_at_call" KORDIVA_FAULT=name-taken "$bench" \
    "$dir/words.txt" >/dev/null 2>"$dir/stderr" || status=$?
  ((status == 0)) || fail "a temporary name taken: exit status $status"
  cmp -s "$dir/words.txt.Кордива" "$work/words.txt.Кордива" ||
    fail "a temporary name taken: the results are not in place"
  planted=$(compgen -G "$dir/Кордива-недописано-*.tmp" || true)
  [[ -n $planted && $(cat "$planted") == "someone else's file" ]] ||
    fail "a temporary name taken: the other writer's file is gone or changed"
}

# A run killed outright leaves its temporary file; the next run in that folder removes it.
case_killed_run() {
  local dir=$work/killed leftover
  signal_folder "$dir"
  start_stopped "$dir" write:2
  kill -KILL "$pid"
  finish "$pid"
  leftover=$(compgen -G "$dir/Кордива-недописано-*.tmp" || true)
  [[ -n $leftover ]] || fail "SIGKILL: no temporary file left to clean up"
  run_bench "$dir/stderr" "$dir/words.txt"
  ((status == 0)) || fail "after SIGKILL: exit status $status"
  [[ $(left "$dir") == "words.txt words.txt.Кордива " ]] ||
    fail "after SIGKILL: files left: $(left "$dir")"
}

# At every limit on the address space from 4 to 64 MiB the program either cannot start at all
# (the loader's 127) or ends with its message and status 3, or, given room, writes its results;
# it never aborts, and never leaves a temporary file or touches the earlier results.
case_memory_limits() {
  if ((sanitized)); then
    say "skip: memory limits (AddressSanitizer maps more address space than any limit allows)"
    return
  fi
  local dir=$work/limits kib ends=""
  mkdir "$dir"
  distinct_words 30000 >"$dir/words.txt"
  fault_text "Не удалось обработать файл" "$dir/words.txt" "Cannot allocate memory" "$stopped" \
    >"$dir/expected"
  for kib in $(seq 4096 32 8192) $(seq 8704 512 65536); do
    printf 'earlier results' >"$dir/words.txt.Кордива"
    status=0
    env LC_ALL=C prlimit --as=$((kib << 10)) "$bench" "$dir/words.txt" >/dev/null \
      2>"$dir/stderr" || status=$?
    case $status in
      0) ;;
      3) cmp -s "$dir/expected" "$dir/stderr" || fail "$kib KiB: message: $(cat "$dir/stderr")" ;;
      127) [[ $(cat "$dir/words.txt.Кордива") == "earlier results" ]] ||
        fail "$kib KiB: the earlier results changed" ;;
      *) fail "$kib KiB: exit status $status: $(head -c 200 "$dir/stderr")" ;;
    esac
    ((status == 0)) || [[ $(cat "$dir/words.txt.Кордива") == "earlier results" ]] ||
      fail "$kib KiB: the earlier results changed"
    [[ " $ends " == *" $status "* ]] || ends+=" $status"
    [[ $(ls "$dir" | wc -l) == 4 ]] || fail "$kib KiB: files left: $(ls "$dir" | tr '\n' ' ')"
  done
  [[ $ends == " 127 3 0" ]] || fail "memory limits: the statuses seen were$ends, not 127, 3 and 0"
}

# As root, two real users who share a group: the victim, who runs the program, and the planter.
victim=4242
planter=4343
group=4444
as() {
  local uid=$1
  shift
  setpriv --reuid="$uid" --regid="$uid" --groups="$group" -- "$@"
}

# The planter plants a link at the results name leading to a file of the victim's; the victim's
# run refuses it, in a sticky folder everyone writes and in one the group writes. The victim's own
# link there is followed.
case_planted_link() {
  local home=$work/victim folder mode
  mkdir -m 700 "$home"
  chown "$victim:$victim" "$home"
  as "$victim" sh -c "umask 077; printf notes >'$home/notes'"
  for mode in 1777 2775; do
    folder=$work/shared-$mode
    mkdir "$folder"
    chown "0:$group" "$folder"
    chmod "$mode" "$folder"
    tale | as "$victim" sh -c "cat >'$folder/r.txt'"
    as "$planter" ln -s "$home/notes" "$folder/r.txt.Кордива"
    status=0
    as "$victim" env LC_ALL=C "$work/kordiva-bench" "$folder/r.txt" >/dev/null \
      2>"$work/planted.stderr" || status=$?
    fault_text "Не удалось записать файл результатов" "$folder/r.txt.Кордива" \
      "это ссылка другого пользователя в общей папке" "$report_follows" >"$work/planted.expected"
    expect "a link planted in a $mode folder" 1 "$work/planted.expected" "$status" \
      "$work/planted.stderr"
    [[ $(cat "$home/notes") == notes ]] || fail "a link planted in a $mode folder: the notes changed"
    [[ $(readlink "$folder/r.txt.Кордива") == "$home/notes" ]] ||
      fail "a link planted in a $mode folder: the link changed"
  done

  rm -f "$folder/r.txt.Кордива"
  as "$victim" ln -s "$home/notes" "$folder/r.txt.Кордива"
  status=0
  as "$victim" "$work/kordiva-bench" "$folder/r.txt" >/dev/null 2>&1 || status=$?
  ((status == 0)) || fail "the user's own link: exit status $status, expected 0"
  grep -q "3 разных слов" <(iconv -f CP1251 -t UTF-8 "$home/notes") ||
    fail "the user's own link: the results did not go where it leads"
}

# The planter's folder in a shared sticky folder holds the victim's input; while the victim runs
# the program on it, again and again, the planter swaps that folder with her link to the victim's
# own folder, atomically and as fast as she can. Whatever the moment, nothing is ever written in
# the victim's folder.
case_swapped_folder() {
  local shared=$work/swap home=$work/swap-victim run
  mkdir -m 1777 "$shared"
  mkdir -m 755 "$home"
  chown "$victim:$victim" "$home"
  as "$planter" mkdir -m 2775 "$shared/mine"
  chgrp "$group" "$shared/mine"
  tale | as "$victim" sh -c "cat >'$shared/mine/in.txt'"
  tale | as "$victim" sh -c "cat >'$home/in.txt'"
  as "$planter" ln -s "$home" "$shared/link"
  as "$planter" /usr/bin/python3 -c '
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
first, second, stop, count = (os.fsencode(a) for a in sys.argv[1:])
swaps = 0
while not os.path.exists(stop):
    swaps += libc.renameat2(-100, first, -100, second, 2) == 0  # AT_FDCWD, RENAME_EXCHANGE
open(count, "w").write(str(swaps))
' "$shared/mine" "$shared/link" "$work/swap.stop" "$shared/swaps" &
  local swapper=$!
  for ((run = 0; run < 200; ++run)); do
    as "$victim" "$work/kordiva-bench" "$shared/mine/in.txt" >/dev/null 2>&1 || true
  done
  touch "$work/swap.stop"
  wait "$swapper" || true
  (($(cat "$shared/swaps" 2>/dev/null || echo 0) > 1000)) ||
    fail "a folder swapped while the victim ran: the folder was hardly swapped"
  [[ $(ls "$home") == in.txt ]] ||
    fail "a folder swapped while the victim ran: written in the victim's folder: $(ls "$home" | tr '\n' ' ')"
}

case_written
case_pipe_as_input
case_folder_at_the_results_name
case_out_of_memory
case_memory_limits
distinct_words 500000 >"$work/words.txt"
# The results of an undisturbed run, to compare with.
"$bench" "$work/words.txt" >/dev/null
for signal in HUP INT QUIT TERM USR1 USR2 ALRM PIPE XCPU VTALRM PROF; do
  case_signal_while_writing "$signal"
done
case_signals_ignored_at_start
case_signal_during_the_rename
case_order_on_disk
case_file_size_limit
case_close_fails
case_temporary_name_taken
case_killed_run
if ((EUID == 0)); then
  cp "$bench" "$work/kordiva-bench"
  case_planted_link
  case_swapped_folder
else
  say "skip: links planted and folders swapped by another user (needs root to act as two users)"
fi

if ((failed)); then
  say "FAILED"
  exit 1
fi
say "PASS"
