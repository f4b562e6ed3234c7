#!/usr/bin/env bash
# The desktop program as a Wayland client, the way GNOME runs it: weston on a virtual X server
# (xdotool's keys reach weston there, and it passes them to the program's focused window), the
# program on Qt's Wayland platform with no X display. Weston logs every request it receives
# (WAYLAND_DEBUG=server), with its time: the stage captions and the progress titles must reach it
# one by one while the input is still being read, each followed by a repaint of the title bar
# that Qt draws itself, and before the report box.
#
# usage: desktop_wayland.sh KORDIVA KORDIVA_BENCH [SCREENSHOT_DIR]
set -euo pipefail
source "$(dirname "$0")/lib.sh"

kordiva=$(realpath "$1")
bench=$(realpath "$2")
shots=${3:-${KORDIVA_E2E_SHOTS:-}}

export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
unset DISPLAY LANGUAGE WAYLAND_DISPLAY

lines=1000000   # lines of the large input
socket=kordiva-e2e
log=$work/weston.log

for tool in Xvfb weston xdotool import iconv; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done

# weston on the virtual X server, drawing with the processor (no GL needed), logging every request.
start_weston() {
  start_xvfb
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  WAYLAND_DEBUG=server weston --backend=x11-backend.so --use-pixman --socket="$socket" --no-config \
    --width=1024 --height=768 >"$log" 2>&1 &
  helpers+=($!)
  weston_pid=$!
  wait_until "weston's desktop" grep -aq 'desktop_ready()' "$log"
  local window
  window=$(xwininfo -root -tree | awk '/"Weston Compositor/ { print $1; exit }')
  [[ -n $window ]] || fail "no window of weston on the X server"
  xdotool windowfocus --sync "$window"
  say "weston on X server $DISPLAY, Wayland socket $socket"
}

weston_log() { python3 "$(dirname "$0")/weston_log.py" "$log" "$@"; }
# opened TITLE: the log line where a window was last titled TITLE, once weston has one.
opened() { weston_log opened "$1"; }
window_opened() { opened "$1" >/dev/null; }
has_keyboard() { weston_log focused "$1"; }
# closed_since LINE: a toplevel window was destroyed after that log line.
closed_since() { tail -n +"$1" "$log" | grep -aE '\] xdg_toplevel[@#][0-9]+\.destroy\(\)' >/dev/null; }

# Copies the main window's titles into titles.log as they reach weston, and holds the program
# still once it starts counting the lines (see pace_until).
watch_titles() {
  : >"$work/titles.log"
  # tail ends with weston.
  tail -n +1 -F --pid="$weston_pid" "$log" 2>/dev/null | grep --line-buffered -a "set_title(\"$caption" |
    while IFS= read -r line; do
      title=${line#*set_title(\"}
      title=${title%\")}
      printf '%s %s\n' "$(date +%s%N)" "$title" >>"$work/titles.log"
      if [[ ! -e $work/stopped && $title == "${caption}Расчёт размера файла" ]]; then
        kill -STOP "$program" && touch "$work/stopped"
      fi
    done &
  helpers+=($!)
}

# The read position of the held program in the input, or nothing once it has closed it.
read_position() {
  local fd
  for fd in /proc/"$program"/fd/*; do
    [[ $(readlink "$fd") == "$large" ]] || continue
    awk '/^pos:/ { print $2 }' "/proc/$program/fdinfo/${fd##*/}"
    return
  done
}

# Lets the held program read in slices, as pace_until does, until it has closed the input; after
# each slice, while it is held, notes how many progress titles weston has and how far the input
# is read.
pace_reading() {
  local deadline=$((SECONDS + step_limit)) size position
  size=$(stat -c %s "$large")
  : >"$work/slices.log"
  while :; do
    kill -CONT "$program"
    sleep 0.002
    kill -STOP "$program"
    sleep 0.04 # weston and the watcher take what the slice sent
    position=$(read_position)
    printf '%s %s %s\n' "$(grep -acE "^[0-9]+ $progress_pattern_body\$" "$work/titles.log")" \
      "$position" "$size" >>"$work/slices.log"
    [[ -n $position ]] || break
    ((SECONDS < deadline)) || fail "timed out pacing the read"
    if [[ -n $shots && ! -e $work/busy-wayland.png ]] &&
      grep -aqE "^[0-9]+ $progress_pattern_body\$" "$work/titles.log"; then
      sleep 0.2 # weston draws the frame
      import -window root "$work/busy-wayland.png"
    fi
  done
  kill -CONT "$program"
}

# Progress titles must have come while the input was still being read: a slice after which
# weston had more of them than before, with the held program's input still open short of its end.
check_progress_while_reading() {
  local seen_before=0 live=0 count position size
  while read -r count position size; do
    if ((count > seen_before)) && [[ -n $position ]] && ((position < size)); then ((++live)); fi
    seen_before=$count
  done <"$work/slices.log"
  ((live >= 3)) || fail "only $live slices brought progress titles while the input was read"
  say "$live slices brought progress titles to weston while the input was being read"
}

start_weston

large="$work/large.txt"
make_large_input "$lines" >"$large"
say "large input: $lines lines, $(stat -c %s "$large") bytes"

# Started in the input's folder, where its first open dialog starts, so that only the input's
# name is typed: a long path typed into weston under load once lost a letter.
(cd "$work" && QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$socket exec "$kordiva" </dev/null \
  >"$work/kordiva.log" 2>&1) &
program=$!
say "started kordiva on Wayland, pid $program"

wait_until "the notice" window_opened "Кордива"
grep -aq 'set_app_id("ru.kordiva.Kordiva")' "$log" ||
  fail "the program did not give weston its desktop entry's id"
wait_until "the notice to have the keyboard" has_keyboard "Кордива"
xdotool key Return
wait_until "the open dialog" window_opened "Загрузочный файл"
wait_until "the open dialog to have the keyboard" has_keyboard "Загрузочный файл"
dialog_line=$(opened "Загрузочный файл")
say "notice dismissed, open dialog shown"

watch_titles
xdotool type --delay 40 "$(basename "$large")"
xdotool key Return
wait_until "the open dialog to take the path" closed_since "$dialog_line"
wait_until "the line count" test -e "$work/stopped"
say "typed the path; the program is held at the line count"

pace_reading
report_shown() { (($(opened "Кордива") > dialog_line)); }
wait_until "the report box" report_shown
wait_until "the report box to have the keyboard" has_keyboard "Кордива"
say "report box shown"
check_titles
check_progress_while_reading
weston_log check "$caption" >"$work/weston-check.txt" || fail "$(cat "$work/weston-check.txt")"
say "weston: $(cat "$work/weston-check.txt")"

xdotool key Return
await_end status

mkdir -p "$work/headless"
cp "$large" "$work/headless/copy.txt"
"$bench" "$work/headless/copy.txt" >/dev/null
cmp "$large.Кордива" "$work/headless/copy.txt.Кордива" ||
  fail "results file differs from the headless run"
say "results file equals the headless run's"

if [[ -n $shots ]]; then
  mkdir -p "$shots"
  cp "$work/busy-wayland.png" "$shots/"
  say "screenshot in $shots"
fi
say "PASS"
