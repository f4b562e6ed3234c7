#!/usr/bin/env bash
# The desktop program seen from outside, as a user meets it: a virtual X server with openbox, a
# Russian locale, input files in a folder whose name has Cyrillic letters and a space. xdotool
# answers the notice and the open dialog, xprop watches the window title while the text is read,
# and the results file is compared with known bytes and with a headless run of the same input.
#
# usage: desktop_run.sh KORDIVA KORDIVA_BENCH [SCREENSHOT_DIR]
# SCREENSHOT_DIR (or $KORDIVA_E2E_SHOTS) keeps the screenshots of the busy window and the report.
set -euo pipefail

kordiva=$(realpath "$1")
bench=$(realpath "$2")
shots=${3:-${KORDIVA_E2E_SHOTS:-}}

export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
unset DISPLAY
unset LANGUAGE

step_limit=30   # seconds any one step may take before the test gives up
lines=1000000   # lines of the large input

work=$(mktemp -d "${TMPDIR:-/tmp}/kordiva-e2e.XXXXXX")
folder="$work/Тексты для проверки"
mkdir -p "$folder"
helpers=()
program=""

cleanup() {
  local pid
  [[ -n $program ]] && kill -CONT "$program" 2>/dev/null && kill "$program" 2>/dev/null
  for ((i = ${#helpers[@]} - 1; i >= 0; i--)); do kill "${helpers[i]}" 2>/dev/null || true; done
  for pid in "${helpers[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

say() { printf '%s  %s\n' "$(date +%T.%3N)" "$*"; }

# What was on screen when a step failed: every visible window with its title, and a screenshot.
show_screen() {
  echo "--- named windows (map state, id, title):"
  local window
  for window in $(xwininfo -root -tree 2>/dev/null | awk '$2 ~ /^"/ { print $1 }'); do
    printf '  %-12s %s  %s\n' "$(xwininfo -id "$window" 2>/dev/null | awk '/Map State/ { print $3 }')" \
      "$window" "$(xdotool getwindowname "$window" 2>/dev/null)"
  done
  local shot="${shots:-${TMPDIR:-/tmp}}/kordiva-e2e-failure.png"
  mkdir -p "$(dirname "$shot")"
  import -window root "$shot" 2>/dev/null && echo "--- screenshot: $shot"
  [[ -s $work/titles.log ]] && { echo "--- titles seen:"; cat "$work/titles.log"; }
  local log
  for log in kordiva xvfb openbox; do
    [[ -s $work/$log.log ]] && { echo "--- $log output:"; cat "$work/$log.log"; }
  done
  return 0
}

fail() {
  say "FAIL: $*"
  show_screen
  exit 1
}

# wait_until WHAT COMMAND...: runs COMMAND until it succeeds, at most step_limit seconds.
wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + step_limit))
  until "$@"; do
    [[ -z $program ]] || kill -0 "$program" 2>/dev/null || fail "the program ended while waiting for $what"
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.1
  done
}

# The program's visible window whose whole title is $1, if any.
visible_window() {
  { xdotool search --all --onlyvisible --pid "$program" --name "^$1\$" 2>/dev/null || true; } |
    head -n 1
}
window_shown() { [[ -n $(visible_window "$1") ]]; }
is_window() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) && [[ $info == *"Map State: IsViewable"* ]]
}
window_closed() { ! is_window "$1"; }

# True once openbox has used no processor time for a moment, so that it is not still busy with
# the typing when the program shows its next window.
openbox_settled() {
  local before after
  before=$(cut -d' ' -f14,15 "/proc/$openbox_pid/stat")
  sleep 0.3
  after=$(cut -d' ' -f14,15 "/proc/$openbox_pid/stat")
  [[ $before == "$after" ]]
}

# press WINDOW KEY: gives WINDOW the focus and presses KEY on the keyboard.
press() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"
  xdotool key --clearmodifiers "$2"
}

# Puts every Cyrillic letter on a key of its own (capitals with Shift), on keys of the default
# map that only carry multimedia functions. Otherwise xdotool remaps a spare key for each Cyrillic
# letter it types: under load that loses letters, and openbox lags seconds behind, taking every
# remapping in turn.
cyrillic_keys() {
  local letters=(a be ve ghe de ie io zhe ze i shorti ka el em en o pe er es te u ef ha tse che sha
    shcha hardsign yeru softsign e yu ya)
  local keys
  mapfile -t keys < <(xmodmap -pke | awk '$1 == "keycode" && $2 >= 150 && ($4 == "" || $4 ~ /^XF86/) { print $2 }')
  ((${#keys[@]} >= ${#letters[@]})) || fail "only ${#keys[@]} spare keys for Cyrillic letters"
  local changes=() i
  for i in "${!letters[@]}"; do
    local lower=${letters[i]} upper=${letters[i]^^}
    changes+=(-e "keycode ${keys[i]} = Cyrillic_$lower Cyrillic_$upper")
  done
  xmodmap "${changes[@]}"
}

start_display() {
  # -noreset: the short-lived xdotool and xprop connections must not reset the server under
  # openbox while it starts.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  helpers+=($!)
  wait_until "the X server" test -s "$work/display"
  export DISPLAY=":$(head -n 1 "$work/display")"
  cyrillic_keys
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  helpers+=($!)
  openbox_pid=$!
  wait_until "openbox" bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
  say "X server $DISPLAY with openbox"
}

# CP866 text with CR LF line ends: $1 lines of Russian words, numbers and punctuation.
make_large_input() {
  LC_ALL=C awk -v lines="$1" 'BEGIN {
    n = split("мама мыла раму кот пёс дом лес поле река гора солнце ветер дождь снег книга " \
              "стол окно дверь город улица Москва летом зимою красивый быстро читали писали " \
              "говорил ёлка щука объявление", w, " ")
    for (i = 1; i <= lines; i++) {
      line = ""
      k = i % 9 + 3
      for (j = 0; j < k; j++) line = line (j ? " " : "") w[(i * 7 + j * 13) % n + 1]
      if (i % 17 == 0) line = line ", " i "-й раз!"
      if (i % 23 == 0) line = line " пере-"
      printf "%s\r\n", line
    }
  }' | iconv -f UTF-8 -t CP866
}

caption="Работает кордива : "
progress_pattern_body="${caption}Считывание файла осталось  [0-9]{1,3}(\.[0-9]{1,2})?%"
progress_pattern="^$progress_pattern_body\$"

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

# pace_until PATTERN: lets the held program run in slices of a few milliseconds, each after a
# pause longer than the title throttle's gap, until a title matching PATTERN is seen; the program
# is left held. A whole read takes the program only tens of milliseconds, too short to show more
# than one progress title; paced, the same read shows one title per slice on any machine.
pace_until() {
  local pattern=$1 deadline=$((SECONDS + step_limit))
  while :; do
    kill -CONT "$program"
    sleep 0.002
    kill -STOP "$program"
    grep -aqE "^[0-9]+ ($pattern)\$" "$work/titles.log" && return 0
    ((SECONDS < deadline)) || fail "timed out waiting for a title matching '$pattern'"
    sleep 0.04
  done
}

# dialog_took DIALOG: waits up to two seconds for the open dialog to close.
dialog_took() {
  local tries
  for ((tries = 0; tries < 20; tries++)); do
    window_closed "$1" && return 0
    sleep 0.1
  done
  return 1
}

# type_path DIALOG PATH: types PATH into the open dialog and presses Return, as a user would.
# Should a key get lost, the dialog takes no name of a file that does not exist and stays, and the
# path is typed again.
type_path() {
  local dialog=$1 path=$2 attempt
  for attempt in 1 2 3; do
    xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 60 "$path"
    wait_until "openbox to catch up with the typing" openbox_settled
    xdotool key --clearmodifiers Return
    dialog_took "$dialog" && return 0
    # The first Return may only have closed the completion list.
    xdotool key --clearmodifiers Return
    dialog_took "$dialog" && return 0
    say "the dialog did not take the typed path (attempt $attempt), typing it again"
  done
  fail "the open dialog did not take the typed path"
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

  local deadline=$((SECONDS + 5))
  while kill -0 "$program" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the program did not end within 5 s of closing the report"
    sleep 0.05
  done
  local status=0
  wait "$program" || status=$?
  program=""
  ((status == 0)) || fail "the program ended with status $status"
  say "program ended with status 0"
}

# The titles seen must follow the run's order, progress shares falling, each of the exact form.
check_titles() {
  local order=("$caption" "${caption}Подготовка к работе" "${caption}Расчёт размера файла"
    "${caption}Считывание файла" "progress" "${caption}Подготовка итогов"
    "${caption}Сохранение результатов")
  local rank=0 last_share=101 progress=0 line title at
  while IFS= read -r line; do
    title=${line#* }
    local this=-1
    if [[ $title =~ $progress_pattern ]]; then
      this=4
      local share=${title##*  }
      share=${share%\%}
      awk -v a="$share" -v b="$last_share" 'BEGIN { exit !(a <= b) }' ||
        fail "progress went up: $share% after $last_share%"
      last_share=$share
      ((++progress))
    else
      for at in "${!order[@]}"; do [[ $title == "${order[at]}" ]] && this=$at; done
    fi
    ((this >= 0)) || fail "unexpected title: '$title'"
    ((this >= rank)) || fail "title out of order: '$title'"
    rank=$this
  done <"$work/titles.log"
  ((progress >= 2)) || fail "only $progress progress titles seen"
  say "titles in order, $progress progress titles, last share $last_share%"
}

for tool in Xvfb openbox xdotool xprop xwininfo xmodmap import iconv; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done
locale -a | grep -i '^ru_RU\.utf-\?8$' >/dev/null || fail "no ru_RU.UTF-8 locale: run scripts/install-deps"

start_display

# A tiny input with a known results file.
tiny="$folder/Я иду домой.txt"
printf 'Я, иду, домой\r\n' | iconv -f UTF-8 -t CP866 >"$tiny"
run_program "$tiny"
{
  printf '%s\r\n' "Слов длинной 1 букв 1 штук. или 33.33%" "    Например Я" \
    "Слов длинной 3 букв 1 штук. или 33.33%" "    Например Иду" \
    "Слов длинной 5 букв 1 штук. или 33.33%" "    Например Домой" "" \
    "Средняя длинна слова 3" "Всего 3 слов" "3 разных слов." "" "" "Я" "Иду" "Домой"
} | iconv -f UTF-8 -t CP1251 >"$work/tiny.expected"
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

if [[ -n $shots ]]; then
  mkdir -p "$shots"
  cp "$work/busy.png" "$work/report.png" "$shots/"
  say "screenshots in $shots"
fi
say "PASS"
