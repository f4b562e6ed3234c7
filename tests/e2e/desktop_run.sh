#!/usr/bin/env bash
# The desktop program seen from outside, as a user meets it: a virtual X server with openbox, a
# Russian locale, input files in a folder whose name has Cyrillic letters and a space. xdotool
# answers the notice and the open dialog, xprop watches the window title while the text is read,
# and the results file is compared with known bytes and with a headless run of the same input.
# Then a file given on the command line, run at once without the notice and the dialog, and a
# UTF-8 file given, asked about first and read as UTF-8 on Return: the results of its CP866 form.
#
# usage: desktop_run.sh KORDIVA KORDIVA_BENCH [SCREENSHOT_DIR]
# SCREENSHOT_DIR (or $KORDIVA_E2E_SHOTS) keeps the screenshots of the busy window and the report.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

kordiva=$(realpath "$1")
bench=$(realpath "$2")
shots=${3:-${KORDIVA_E2E_SHOTS:-}}

export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
unset DISPLAY
unset LANGUAGE

lines=1000000   # lines of the large input
folder="$work/Тексты для проверки"
mkdir -p "$folder"

# Watches the main window's title into titles.log. With "stop" it also holds the program still
# once it starts counting the lines, the stage before reading, and leaves it to the caller to go
# on (see pace_until).
watch_titles() {
  local window=$1 mode=$2
  : >"$work/titles.log"
  xprop -spy -id "$window" _NET_WM_NAME 2>/dev/null |
    while IFS= read -r line; do
      title=${line#*= \"}
      title=${title%\"}
      printf '%s %s\n' "$(date +%s%N)" "$title" >>"$work/titles.log"
      if [[ $mode == stop && ! -e $work/stopped && $title == "${caption}Расчёт размера файла" ]]; then
        kill -STOP "$program" && touch "$work/stopped"
      fi
    done &
  helpers+=($!)
}

# The busy window: 440 x 2 pixels inside its frame, centred on the 1024 x 768 screen (the client
# area is centred; the title bar above it shifts the whole by half its height at most).
check_busy_window() {
  local info x y width height
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
  width=$(awk '/Width:/ { print $2 }' <<<"$info")
  height=$(awk '/Height:/ { print $2 }' <<<"$info")
  ((width == 440 && height == 2)) || fail "the busy window is ${width}x$height, not 440x2"
  local dx=$((x + width / 2 - 512)) dy=$((y + height / 2 - 384))
  ((dx * dx <= 4 && dy * dy <= 900)) || fail "the busy window at +$x+$y is not centred"
}

# run_program INPUT [photograph|close]: one whole run as a user makes it. "photograph" takes
# screenshots of the busy window and of the report; "close" asks the window manager to close
# the window in the middle of reading, which the program must ignore.
run_program() {
  local input=$1 mode=${2:-}
  rm -f "$work/stopped"
  "$kordiva" </dev/null >"$work/kordiva.log" 2>&1 &
  program=$!
  say "started kordiva, pid $program"

  wait_until "the notice" window_shown "Кордива"
  local notice
  notice=$(visible_window "Кордива")
  # The main window exists from the start, hidden until a file is chosen.
  local main
  main=$({ xdotool search --all --pid "$program" --name "^$caption\$" || true; } | head -n 1)
  [[ -n $main ]] || fail "no main window titled '$caption'"
  is_window "$main" && fail "the main window is shown before a file is chosen"
  press "$notice" Return
  wait_until "the notice to close" window_closed "$notice"
  say "notice dismissed"

  wait_until "the open dialog" window_shown "Загрузочный файл"
  local dialog
  dialog=$(visible_window "Загрузочный файл")
  press "$dialog" Escape
  wait_until "the cancelled dialog to close" window_closed "$dialog"
  wait_until "the open dialog to come back" window_shown "Загрузочный файл"
  dialog=$(visible_window "Загрузочный файл")
  say "dialog cancelled with Escape and shown again"

  watch_titles "$main" "$([[ -n $mode ]] && echo stop || echo go)"
  type_path "$dialog" "$input"
  say "typed the path and pressed Return"

  if [[ -n $mode ]]; then
    wait_until "the line count" test -e "$work/stopped"
    pace_until "$progress_pattern_body"
    is_window "$main" || fail "the main window is not shown while reading"
    check_busy_window "$main"
    if [[ $mode == photograph ]]; then
      sleep 0.3 # openbox redraws the title bar
      import -window root "$work/busy.png"
      say "busy window centred, 440x2, photographed"
    else
      xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus "$main"
      xdotool key --clearmodifiers alt+F4
      say "asked openbox to close the busy window (Alt+F4)"
    fi
    pace_until "${caption}Подготовка итогов"
    kill -CONT "$program"
  fi

  wait_until "the report box" window_shown "Кордива"
  local report
  report=$(visible_window "Кордива")
  date +%s%N >"$work/report-time"
  is_window "$main" && fail "the main window is still shown with the report"
  [[ $mode == photograph ]] && import -window root "$work/report.png"
  say "report box shown"
  press "$report" Return

  await_end status
}

for tool in Xvfb openbox xdotool xprop xwininfo xmodmap import iconv; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done
locale -a | grep -i '^ru_RU\.utf-\?8$' >/dev/null || fail "no ru_RU.UTF-8 locale: run scripts/install-deps"

start_display

# A tiny input with a known results file.
tiny="$folder/Я иду домой.txt"
write_tiny_input "$tiny"
run_program "$tiny"
write_tiny_results "$work/tiny.expected"
cmp "$tiny.Кордива" "$work/tiny.expected" || fail "results file of the tiny input differs"
say "tiny input: results file as expected"

# A large input, read while the title shows the progress.
large="$folder/большой текст.txt"
make_large_input "$lines" >"$large"
say "large input: $lines lines, $(stat -c %s "$large") bytes"
run_program "$large" photograph
check_titles
mkdir -p "$work/headless"
cp "$large" "$work/headless/copy.txt"
"$bench" "$work/headless/copy.txt" >/dev/null
cmp "$large.Кордива" "$work/headless/copy.txt.Кордива" ||
  fail "results file differs from the headless run"
say "large input: results file equals the headless run's"
cp "$large.Кордива" "$work/first-results"

# The same input again gives the same file, also when the window is asked to close while busy,
# and the report follows the reading at once.
run_program "$large" close
check_titles
cmp "$large.Кордива" "$work/first-results" || fail "second run gave a different results file"
last_progress_at=$(grep -aE "осталось  [0-9.]+%$" "$work/titles.log" | tail -n 1 | cut -d' ' -f1)
say "second run: same results file; report box seen" \
  "$((($(cat "$work/report-time") - last_progress_at) / 1000000)) ms after the last progress title"

# The tiny input given on the command line: no notice, no dialog; its results are written before
# the first box shows, and it is the report.
rm -f "$tiny.Кордива"
"$kordiva" "$tiny" </dev/null >"$work/kordiva.log" 2>&1 &
program=$!
wait_until "the report box" window_shown "Кордива"
cmp "$tiny.Кордива" "$work/tiny.expected" || fail "the given file's results are not there before the box"
window_shown "Загрузочный файл" && fail "the open dialog came with a file given"
press "$(visible_window "Кордива")" Return
await_end status
say "a file given on the command line: run at once, the results as expected"

# A UTF-8 text given: the question first, nothing written yet; Return reads it as UTF-8, with the
# results of the same text in CP866.
utf8="$folder/текст в UTF-8.txt"
printf 'Мама мыла раму, а папа читал газету.\r\n' >"$utf8"
iconv -f UTF-8 -t CP866 "$utf8" >"$work/headless/dos.txt"
"$bench" "$work/headless/dos.txt" >/dev/null 2>&1
"$kordiva" "$utf8" </dev/null >"$work/kordiva.log" 2>&1 &
program=$!
wait_until "the question" window_shown "Кордива"
question=$(visible_window "Кордива")
[[ -e $utf8.Кордива ]] && fail "results written before the question was answered"
[[ -n $shots ]] && import -window root "$work/question.png"
press "$question" Return
wait_until "the question to close" window_closed "$question"
wait_until "the report box" window_shown "Кордива"
press "$(visible_window "Кордива")" Return
await_end status
cmp "$utf8.Кордива" "$work/headless/dos.txt.Кордива" ||
  fail "the UTF-8 file's results differ from those of its CP866 form"
say "a UTF-8 file given: asked about, read as UTF-8 on Return, the results of its CP866 form"

if [[ -n $shots ]]; then
  mkdir -p "$shots"
  cp "$work/busy.png" "$work/report.png" "$work/question.png" "$shots/"
  say "screenshots in $shots"
fi
say "PASS"
