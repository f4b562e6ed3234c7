#!/usr/bin/env bash
# The headless run, kordiva-bench, on every fault where the program must end cleanly: it prints
# on stderr what the program would show, ends with the program's exit status, and leaves the
# files as they were. Real faults: a pipe, a memory limit (prlimit), signals while the results
# are written, and, run as root, a link that one real user plants for another in a shared
# sticky folder.
#
# usage: headless_faults.sh KORDIVA_BENCH
set -euo pipefail

bench=$(realpath "$1")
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

# run_bench STDERR_FILE ARGS...: runs kordiva-bench with the signals a shell's background job
# would ignore back at their defaults; sets $status.
run_bench() {
  local stderr=$1
  shift
  status=0
  env --default-signal=INT,HUP,TERM timeout 60 "$bench" "$@" >/dev/null 2>"$stderr" || status=$?
}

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
  if ldd "$bench" | grep -q libasan; then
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
  mkdir "$dir"
  cp "$work/words.txt" "$dir/words.txt"
  printf 'earlier results' >"$dir/words.txt.Кордива"
  env --default-signal=INT,HUP,TERM "$bench" "$dir/words.txt" >/dev/null 2>&1 &
  local pid=$! temporary=""
  while [[ -z $temporary ]]; do
    temporary=$(compgen -G "$dir/Кордива-недописано-*.tmp" || true)
    kill -0 "$pid" 2>/dev/null || break
  done
  kill -STOP "$pid" 2>/dev/null || true
  [[ -n $temporary && -e $temporary ]] || fail "SIG$signal: no temporary file seen while writing"
  kill "-$signal" "$pid" 2>/dev/null || true
  kill -CONT "$pid" 2>/dev/null || true
  status=0
  wait "$pid" || status=$?
  ((status == 128 + number)) || fail "SIG$signal: exit status $status, expected $((128 + number))"
  [[ $(cat "$dir/words.txt.Кордива") == "earlier results" ]] ||
    fail "SIG$signal: the earlier results changed"
  local left
  left=$(ls "$dir" | tr '\n' ' ')
  [[ $left == "words.txt words.txt.Кордива " ]] || fail "SIG$signal: files left: $left"
}

# As root: one real user plants a link at the results name in a shared sticky folder, leading to
# a file of another; the other's run refuses it. The other's own link there is followed.
case_planted_link() {
  if ((EUID != 0)); then
    say "skip: a link planted by another user (needs root to act as two users)"
    return
  fi
  local planter=65534 victim=4242
  as() {
    local uid=$1
    shift
    setpriv --reuid="$uid" --regid="$uid" --clear-groups -- "$@"
  }
  local shared=$work/shared home=$work/victim
  cp "$bench" "$work/kordiva-bench"
  mkdir -m 1777 "$shared"
  mkdir -m 700 "$home"
  chown "$victim:$victim" "$home"
  as "$victim" sh -c "printf notes >'$home/notes'"
  tale | as "$victim" sh -c "cat >'$shared/r.txt'"
  as "$planter" ln -s "$home/notes" "$shared/r.txt.Кордива"

  status=0
  as "$victim" env LC_ALL=C "$work/kordiva-bench" "$shared/r.txt" >/dev/null 2>"$work/planted.stderr" ||
    status=$?
  fault_text "Не удалось записать файл результатов" "$shared/r.txt.Кордива" \
    "это ссылка другого пользователя в общей папке" "$report_follows" >"$work/planted.expected"
  expect "a link planted by another user" 1 "$work/planted.expected" "$status" "$work/planted.stderr"
  [[ $(cat "$home/notes") == notes ]] || fail "a link planted by another user: the notes changed"
  [[ $(readlink "$shared/r.txt.Кордива") == "$home/notes" ]] ||
    fail "a link planted by another user: the link changed"

  rm -f "$shared/r.txt.Кордива"
  as "$victim" ln -s "$home/notes" "$shared/r.txt.Кордива"
  status=0
  as "$victim" "$work/kordiva-bench" "$shared/r.txt" >/dev/null 2>&1 || status=$?
  ((status == 0)) || fail "the user's own link: exit status $status, expected 0"
  grep -q "3 разных слов" <(iconv -f CP1251 -t UTF-8 "$home/notes") ||
    fail "the user's own link: the results did not go where it leads"
}

case_written
case_pipe_as_input
case_folder_at_the_results_name
case_out_of_memory
distinct_words 500000 >"$work/words.txt"
for signal in TERM INT HUP; do case_signal_while_writing "$signal"; done
case_planted_link

if ((failed)); then
  say "FAILED"
  exit 1
fi
say "PASS"
