#!/usr/bin/env bash
# The desktop program when memory runs out, seen from outside as a user meets it. Once the
# program is up, a real limit is put on its address space (prlimit): what it maps then and
# 128 MiB more, far less than the three million distinct words of the chosen text need. The run
# must stop with one message box, closing it must end the program with status 3, which only a
# run stopped for lack of memory gives, and the earlier results file must stay as it was. Qt
# offers no way to read a message box's text from outside here; the box is photographed (the
# exact text is checked on the headless run, tests/faults/MemoryFaultTest.cpp).
#
# usage: desktop_faults.sh KORDIVA [SCREENSHOT_DIR]
set -euo pipefail

kordiva=$(realpath "$1")
shots=${2:-${KORDIVA_E2E_SHOTS:-}}

export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
unset DISPLAY LANGUAGE

step_limit=30 # seconds any one step may take before the test gives up
work=$(mktemp -d "${TMPDIR:-/tmp}/kordiva-faults-e2e.XXXXXX")
texts=$work/texts
mkdir "$texts"
helpers=()
program=""

cleanup() {
  [[ -n $program ]] && kill "$program" 2>/dev/null
  local i
  for ((i = ${#helpers[@]} - 1; i >= 0; i--)); do kill "${helpers[i]}" 2>/dev/null || true; done
  for i in "${helpers[@]}"; do wait "$i" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

say() { printf '%s  %s\n' "$(date +%T.%3N)" "$*"; }

fail() {
  say "FAIL: $*"
  local shot="${shots:-${TMPDIR:-/tmp}}/kordiva-faults-e2e-failure.png"
  mkdir -p "$(dirname "$shot")"
  import -window root "$shot" 2>/dev/null && say "screenshot: $shot"
  local log
  for log in kordiva xvfb openbox; do
    [[ -s $work/$log.log ]] && { echo "--- $log output:"; cat "$work/$log.log"; }
  done
  exit 1
}

# wait_until WHAT COMMAND...: runs COMMAND until it succeeds, at most step_limit seconds.
wait_until() {
  local what=$1 deadline=$((SECONDS + step_limit))
  shift
  until "$@"; do
    [[ -z $program ]] || kill -0 "$program" 2>/dev/null || fail "the program ended while waiting for $what"
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.1
  done
}

# The program's visible window titled exactly $1, if any.
program_window() {
  { xdotool search --all --onlyvisible --pid "$program" --name "^$1\$" 2>/dev/null || true; } |
    head -n 1
}
has_window() { [[ -n $(program_window "$1") ]]; }
gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"; }

# press WINDOW KEYS: gives WINDOW the focus and presses KEYS.
press() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"
  xdotool key --clearmodifiers "$2"
}

start_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  helpers+=($!)
  wait_until "the X server" test -s "$work/display"
  export DISPLAY=":$(head -n 1 "$work/display")"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  helpers+=($!)
  wait_until "openbox" bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
  say "X server $DISPLAY with openbox"
}

# Three million words of seven DOS letters, each a distinct entry, ten to a line.
make_input() {
  perl -e 'my @l = map { chr } (0xA0 .. 0xAF, 0xE0 .. 0xEF);
    for my $i (0 .. 2999999) {
      my ($w, $r) = ("", $i);
      for (1 .. 5) { $w .= $l[$r % 32]; $r = int($r / 32) }
      print $w, "\xAE\xA9", ($i % 10 == 9 ? "\r\n" : " ");
    }'
}

for tool in Xvfb openbox xdotool xprop xwininfo import prlimit perl; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done

start_display
input=$texts/words.txt
make_input >"$input"
printf 'earlier results' >"$input.Кордива"

"$kordiva" </dev/null >"$work/kordiva.log" 2>&1 &
program=$!
wait_until "the notice" has_window "Кордива"
notice=$(program_window "Кордива")
mapped=$(awk '/^VmSize:/ { print $2 }' "/proc/$program/status")
prlimit --pid "$program" --as=$(((mapped << 10) + (128 << 20)))
say "kordiva $program maps $((mapped >> 10)) MiB; limited to 128 MiB more"
press "$notice" Return
wait_until "the notice to close" gone "$notice"

wait_until "the open dialog" has_window "Загрузочный файл"
dialog=$(program_window "Загрузочный файл")
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
xdotool type --delay 30 "$input"
xdotool key --clearmodifiers Return
wait_until "the open dialog to take the path" gone "$dialog"
say "chose $input"

wait_until "the message box" has_window "Кордива"
box=$(program_window "Кордива")
sleep 0.3 # openbox draws the frame
[[ -n $shots ]] && mkdir -p "$shots" && import -window root "$shots/out-of-memory.png"
say "message box shown"
press "$box" Return

deadline=$((SECONDS + 5))
while kill -0 "$program" 2>/dev/null; do
  ((SECONDS < deadline)) || fail "the program did not end within 5 s of closing the box"
  sleep 0.05
done
status=0
wait "$program" || status=$?
program=""
((status == 3)) || fail "the program ended with status $status, not 3"
[[ $(cat "$input.Кордива") == "earlier results" ]] || fail "the earlier results changed"
left=$(ls "$texts" | tr '\n' ' ')
[[ $left == "words.txt words.txt.Кордива " ]] || fail "files beside the input: $left"
say "ended with status 3; the earlier results and the folder as they were"
say "PASS"
