#!/usr/bin/env bash
# `kordiva --no-window` on a table of batches, as a script runs it, without a display: each file's
# results byte-identical to a run on that file alone, a folder's FOLDER.Кордива to the results of
# its files joined (each followed by CR LF), the per-file lines and the totals on stdout, and the
# statuses: 0 all well, 1 a file failed, 130 Ctrl+C (SIGINT) after the file at hand, with the
# files done complete and no temporary file left.
# usage: no_window.sh FIXTURES PROGRAM [PROGRAM_ARGS...]
#   PROGRAM is build/kordiva, or wine with kordiva.exe. KORDIVA_NO_INTERRUPT=1 leaves out Ctrl+C,
#   which Wine does not pass on as SIGINT to a program without a console of its own.
set -uo pipefail
fixtures=$1
shift
program=("$@")
work=$(mktemp -d "${TMPDIR:-/tmp}/kordiva-no-window.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run ARGS...: the program without a display; its status in $status, stdout in $work/out.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY LANG=C.UTF-8 timeout 300 "${program[@]}" --no-window "$@" \
    </dev/null >"$work/out.raw" 2>"$work/err"
  status=$?
  tr -d '\r' <"$work/out.raw" >"$work/out"
}

# alone FILE [OPTIONS...]: the results a run on a copy of FILE alone writes, in $work/alone.Кордива.
alone() {
  local file=$1
  shift
  rm -rf "$work/alone"
  mkdir "$work/alone"
  cp "$file" "$work/alone/text"
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 300 "${program[@]}" --no-window "$@" \
    "$work/alone/text" </dev/null >/dev/null 2>&1
  mv "$work/alone/text.Кордива" "$work/alone.Кордива"
}

same_as_alone() {  # same_as_alone WHAT FILE [OPTIONS...]
  local what=$1 file=$2
  shift 2
  alone "$file" "$@"
  cmp -s "$file.Кордива" "$work/alone.Кордива" || fail "$what: $file's results differ from alone"
}

# joined FOLDER: the folder's files in the walk's order joined, each followed by CR LF.
joined() {
  (cd "$1" && LC_ALL=C find . -type f ! -name '*.Кордива' ! -path '*/.*' | LC_ALL=C sort |
    while read -r name; do cat "$name"; printf '\r\n'; done) >"$work/joined.txt"
}

dos() {  # dos UTF8-TEXT: the text in CP866
  printf '%s' "$1" | iconv -f UTF-8 -t CP866
}

# A folder with subfolders, a hyphen across two files, a hidden file and an old results file.
mkdir -p "$work/arc/sub/deeper" "$work/arc/.hidden"
dos $'Я иду домой пере-\r\n' >"$work/arc/a.txt"
dos $'ход через поле\r\n' >"$work/arc/b.txt"
dos $'Мы идём в школу\r\n\r\n' >"$work/arc/sub/c.txt"
dos 'Последняя строка без конца' >"$work/arc/sub/deeper/d.txt"
dos 'скрыт' >"$work/arc/.hidden/e.txt"
printf 'old' >"$work/arc/f.txt.Кордива"
run "$work/arc"
((status == 0)) || fail "folder: status $status: $(cat "$work/err")"
for file in a.txt b.txt sub/c.txt sub/deeper/d.txt; do
  same_as_alone "folder" "$work/arc/$file" --encoding=cp866
  grep -aq "arc/$file : [0-9]* слов" "$work/out" || fail "folder: no line for $file"
done
joined "$work/arc"
alone "$work/joined.txt" --encoding=cp866
cmp -s "$work/arc.Кордива" "$work/alone.Кордива" || fail "folder: arc.Кордива is not the joined text's results"
iconv -f CP1251 -t UTF-8 "$work/arc.Кордива" | grep -q '^Переход' || fail "folder: the hyphen did not join across files"
[[ ! -e $work/arc/.hidden/e.txt.Кордива ]] || fail "folder: a hidden file was read"
grep -aq '^Всего' "$work/out" || fail "folder: no totals on stdout"

# Mixed encodings given as files: each as alone (the question answered with its default).
mkdir "$work/forms"
for form in cp866 koi8-r cp1251 utf-8 utf-16le utf-16be; do
  cp "$fixtures/forms/prose.$form.txt" "$work/forms/$form.txt"
done
run "$work/forms/"*.txt
((status == 0)) || fail "encodings: status $status"
for form in cp866 koi8-r cp1251 utf-8 utf-16le utf-16be; do
  cmp -s "$work/forms/$form.txt.Кордива" "$work/forms/cp866.txt.Кордива" ||
    fail "encodings: $form's results differ from the DOS form's"
done

# A failing file among good ones: told, the rest done, status 1.
mkdir "$work/fault"
dos 'раз' >"$work/fault/1.txt"
dos 'три' >"$work/fault/3.txt"
run "$work/fault/1.txt" "$work/fault/2.txt" "$work/fault/3.txt"
((status == 1)) || fail "fault: status $status, not 1"
grep -aq '2.txt : не удалось открыть файл' "$work/out" || fail "fault: the missing file not told"
[[ -s $work/fault/1.txt.Кордива && -s $work/fault/3.txt.Кордива ]] || fail "fault: the rest not done"

# An empty folder: the results of an empty text.
mkdir "$work/empty"
run "$work/empty"
((status == 0)) || fail "empty: status $status"
: >"$work/nothing.txt"
alone "$work/nothing.txt"
cmp -s "$work/empty.Кордива" "$work/alone.Кордива" || fail "empty: empty.Кордива differs"

# Ctrl+C in the middle: the file at hand finished, the rest told as not done, status 130.
if [[ ${KORDIVA_NO_INTERRUPT:-} == 1 ]]; then
  echo "Ctrl+C left out"
else
  mkdir "$work/many"
  dos "$(printf 'Я иду домой и несу книгу %.0s\r\n' {1..200})" >"$work/many.txt"
  for i in $(seq -w 1 400); do cp "$work/many.txt" "$work/many/$i.txt"; done
  # The program stops itself at its first write of results (StopAtCall.cpp), so that Ctrl+C comes
  # while the first file is at hand however fast the machine runs the batch.
  [[ -f ${KORDIVA_STOP_AT_CALL:-} ]] || fail "Ctrl+C: KORDIVA_STOP_AT_CALL names no library"
  env -u DISPLAY -u WAYLAND_DISPLAY LANG=C.UTF-8 LD_PRELOAD="${KORDIVA_STOP_AT_CALL:-}" \
    KORDIVA_STOP_AT=write:1 "${program[@]}" --no-window "$work/many" \
    </dev/null >"$work/out" 2>"$work/err" &
  pid=$!
  state=""
  for ((waited = 0; waited < 6000; ++waited)); do
    state=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1) || state=""
    [[ $state == T || -z $state ]] && break
    sleep 0.01
  done
  [[ $state == T ]] || fail "Ctrl+C: the program did not stop at its first write (state '$state')"
  kill -INT "$pid"
  kill -CONT "$pid"
  wait "$pid"
  status=$?
  ((status == 130)) || fail "Ctrl+C: status $status, not 130"
  done_count=$(find "$work/many" -name '*.txt.Кордива' | wc -l)
  ((done_count == 1)) || fail "Ctrl+C: $done_count of 400 done, not the one at hand"
  grep -aq 'не обработан: работа остановлена' "$work/out" || fail "Ctrl+C: the files not done not told"
  alone "$work/many.txt"
  for results in "$work/many/"*.Кордива; do
    cmp -s "$results" "$work/alone.Кордива" || fail "Ctrl+C: $results incomplete"
  done
  leftovers=$(find "$work/many" -name '*недописано*' | wc -l)
  ((leftovers == 0)) || fail "Ctrl+C: $leftovers temporary files left"
fi

if ((failures > 0)); then
  echo "$failures failures"
  exit 1
fi
echo "all batches as expected"
