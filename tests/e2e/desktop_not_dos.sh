#!/usr/bin/env bash
# Text that is not DOS, seen from outside: a Russian text in CP866, recoded into UTF-8, KOI8-R and
# Windows-1251, given to the program under a virtual X server with openbox. Before reading, a box
# titled "Кордива" asks how to read it, naming the encoding it saw (read through AT-SPI). Return
# reads it in that encoding, and the results are those of the CP866 text; kordiva-bench, which
# reads it as DOS text without --encoding, says the same on stderr. Escape brings the open dialog
# back and writes nothing. The CP866 text itself is run with no question.
#
# usage: dbus-run-session -- desktop_not_dos.sh KORDIVA KORDIVA_BENCH [SCREENSHOT_DIR]
set -euo pipefail
source "$(dirname "$0")/lib.sh"

kordiva=$(realpath "$1")
bench=$(realpath "$2")
shots=${3:-${KORDIVA_E2E_SHOTS:-}}  # where a failure leaves its screenshot and logs

export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset DISPLAY WAYLAND_DISPLAY LANGUAGE

for tool in Xvfb openbox xdotool iconv; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing: run scripts/install-deps"
[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || fail "no session bus: run under dbus-run-session"

folder="$work/Тексты"
mkdir -p "$folder"
make_large_input 3000 >"$folder/dos.txt"
iconv -f CP866 -t UTF-8 "$folder/dos.txt" >"$folder/utf8.txt"
iconv -f CP866 -t KOI8-R "$folder/dos.txt" >"$folder/koi8r.txt"
iconv -f CP866 -t CP1251 "$folder/dos.txt" >"$folder/cp1251.txt"
# What the CP866 text gives, without a display: what every form must give.
mkdir -p "$work/headless"
cp "$folder/dos.txt" "$work/headless/dos.txt"
"$bench" "$work/headless/dos.txt" >/dev/null 2>"$work/bench.err" || fail "kordiva-bench failed on dos.txt"
[[ ! -s $work/bench.err ]] || { cat "$work/bench.err"; fail "kordiva-bench warned on the DOS text"; }

start_display

# read_box TITLE: the text of the program's shown box titled TITLE, into box.txt.
read_box() {
  wait_until "the box to be readable" bash -c \
    "$(declare -f atspi); e2e_dir='$e2e_dir' program=$program atspi text '$1' >'$work/box.txt'"
}
# The box titled "Кордива" that is shown now and is not $1.
other_box() {
  local id
  for id in $(shown_boxes); do
    [[ $id != "${1:-}" ]] && { echo "$id"; return; }
  done
  return 0
}
box_other_than() { [[ -n $(other_box "$1") ]]; }

# ask FILE ENCODING: starts the program on FILE and waits for the question, which must come
# before any results and name ENCODING; leaves its window in $question.
ask() {
  local input=$1 encoding=$2
  rm -f "$input.Кордива"
  "$kordiva" "$input" </dev/null >"$work/kordiva.log" 2>&1 &
  program=$!
  wait_until "the question" box_other_than ""
  question=$(other_box "")
  [[ ! -e $input.Кордива ]] || fail "the results were written before the question on $(basename "$input")"
  read_box "Кордива"
  grep -qF "$encoding" "$work/box.txt" || { cat "$work/box.txt"; fail "the question does not name $encoding"; }
  say "$(basename "$input"): the question names $encoding"
}

for form in utf8:UTF-8 koi8r:KOI8-R cp1251:Windows-1251; do
  name=${form%%:*} encoding=${form#*:}
  input="$folder/$name.txt"

  # kordiva-bench reads it as DOS text, as it always has, and warns on stderr.
  cp "$input" "$work/headless/$name.txt"
  "$bench" "$work/headless/$name.txt" >/dev/null 2>"$work/bench.err" || fail "kordiva-bench failed on $name.txt"
  grep -qF "$encoding" "$work/bench.err" || { cat "$work/bench.err"; fail "kordiva-bench did not warn of $encoding"; }

  # Return: read in the encoding found, the results of the CP866 text.
  ask "$input" "$encoding"
  press "$question" Return
  wait_until "the report after the question" box_other_than "$question"
  report=$(other_box "$question")
  [[ -e $input.Кордива ]] || fail "the report came without the results of $name.txt"
  cmp "$input.Кордива" "$work/headless/dos.txt.Кордива" ||
    fail "the results of $name.txt differ from those of its CP866 form"
  press "$report" Return
  await_end status
  say "$name.txt: Return read it as $encoding; results equal those of the CP866 text"

  # Escape: back to the open dialog, nothing written.
  ask "$input" "$encoding"
  press "$question" Escape
  wait_until "the open dialog after Escape" window_shown "Загрузочный файл"
  [[ ! -e $input.Кордива ]] || fail "results were written after Escape on $name.txt"
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=""
  say "$name.txt: Escape brought the open dialog, no results"
done

# The DOS text itself: no question, the first box is the report.
"$kordiva" "$folder/dos.txt" </dev/null >"$work/kordiva.log" 2>&1 &
program=$!
wait_until "the report" box_other_than ""
[[ -e $folder/dos.txt.Кордива ]] || fail "a box came before the results of the DOS text: a false alarm"
press "$(other_box "")" Return
await_end status
cmp "$folder/dos.txt.Кордива" "$work/headless/dos.txt.Кордива" || fail "the results of dos.txt differ from kordiva-bench's"
say "dos.txt: no question, no warning, results equal kordiva-bench's"
say "PASS"
