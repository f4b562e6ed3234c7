# Helpers of the end-to-end tests, sourced by each: a work folder cleaned up at the end, steps
# with a time limit, a failure that shows what was on screen, a virtual X server with openbox,
# typing into Qt's open dialog, the large input, and the progress titles held and checked.
# The sourcing script sets `program` to the pid of the program under test and adds the pids of
# what it starts to `helpers`; they are ended at exit.

step_limit=30   # seconds any one step may take before the test gives up
e2e_dir=$(dirname "$(realpath "${BASH_SOURCE[0]}")")

work=$(mktemp -d "${TMPDIR:-/tmp}/kordiva-e2e.XXXXXX")
# The program remembers the open dialog's folder in the user's settings: the tests keep theirs
# to themselves and leave the user's alone.
export XDG_CONFIG_HOME=$work/config
helpers=()
program=""
trap cleanup EXIT

cleanup() {
  local pid
  [[ -n $program ]] && kill -CONT "$program" 2>/dev/null && kill "$program" 2>/dev/null
  for ((i = ${#helpers[@]} - 1; i >= 0; i--)); do kill "${helpers[i]}" 2>/dev/null || true; done
  for pid in "${helpers[@]}"; do wait "$pid" 2>/dev/null || true; done
  # What a test changed on the machine, it undoes here.
  if declare -F undo_changes >/dev/null; then undo_changes; fi
  rm -rf "$work"
}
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
  cp "$work"/*.log "$(dirname "$shot")/" 2>/dev/null && echo "--- logs kept in $(dirname "$shot")"
  local log
  for log in kordiva xvfb openbox weston; do
    [[ -s $work/$log.log ]] && { echo "--- $log output (its end):"; tail -n 60 "$work/$log.log"; }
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

# A virtual X server of 1024 x 768 pixels, as DISPLAY.
start_xvfb() {
  # -noreset: the short-lived xdotool and xprop connections must not reset the server under
  # openbox while it starts.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  helpers+=($!)
  wait_until "the X server" test -s "$work/display"
  export DISPLAY=":$(head -n 1 "$work/display")"
}

# The X server with openbox, and a key for every Cyrillic letter.
start_display() {
  start_xvfb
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


# The report part of a results file as the program shows it: UTF-8, LF line ends, none at the end.
report_of() {
  iconv -f CP1251 -t UTF-8 "$1" |
    /usr/bin/python3 -c 'import sys; sys.stdout.write(sys.stdin.read().split("\r\n" * 3)[0].replace("\r\n", "\n"))'
}

# The tiny input "Я, иду, домой" in CP866, and the results file it gives.
write_tiny_input() { printf 'Я, иду, домой\r\n' | iconv -f UTF-8 -t CP866 >"$1"; }
write_tiny_results() {
  {
    printf '%s\r\n' "Слов длинной 1 букв 1 штук. или 33.33%" "    Например Я" \
      "Слов длинной 3 букв 1 штук. или 33.33%" "    Например Иду" \
      "Слов длинной 5 букв 1 штук. или 33.33%" "    Например Домой" "" \
      "Средняя длинна слова 3" "Всего 3 слов" "3 разных слов." "" "" "Я" "Иду" "Домой"
  } | iconv -f UTF-8 -t CP1251 >"$1"
}

# Waits up to 5 s for the program to end once its report is closed; with "status" (the program
# being this script's child) it must have ended with status EXPECTED, 0 unless given: the
# results were written.
await_end() {
  local deadline=$((SECONDS + 5)) status=0 expected=${2:-0}
  while kill -0 "$program" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the program did not end within 5 s of closing the report"
    sleep 0.05
  done
  if [[ ${1:-} == status ]]; then
    wait "$program" || status=$?
    ((status == expected)) || fail "the program ended with status $status, not $expected"
  fi
  program=""
  say "program ended${1:+ with status $expected}"
}

# What a screen reader reads of the program's windows (AT-SPI); the sourcing script runs under
# dbus-run-session with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
atspi() { /usr/bin/python3 "$e2e_dir/atspi.py" "$program" "$@"; }

# shows_text TITLE FILE: the window titled TITLE reads exactly as FILE.
shows_text() { atspi text "$1" >"$work/shown.txt" 2>/dev/null && cmp -s "$work/shown.txt" "$2"; }

# expect_text TITLE FILE WHAT: waits until the window reads as FILE, or fails showing both.
expect_text() {
  local deadline=$((SECONDS + step_limit))
  until shows_text "$1" "$2"; do
    if ((SECONDS >= deadline)); then
      echo "--- expected:"; cat "$2"; echo; echo "--- read through AT-SPI:"; cat "$work/shown.txt"; echo
      fail "$3 does not read as expected"
    fi
    sleep 0.2
  done
  say "$3 reads as expected through AT-SPI"
}

# The shown message boxes titled "Кордива" of the program (of any program while `program` is not
# known yet), one id a line. Only dialog windows: the main window, too, can be titled with the
# program's name for a moment as it is shown.
shown_boxes() {
  local id ids
  if [[ -n $program ]]; then
    ids=$(xdotool search --onlyvisible --pid "$program" --name "^Кордива\$" 2>/dev/null || true)
  else
    ids=$(xdotool search --onlyvisible --name "^Кордива\$" 2>/dev/null || true)
  fi
  for id in $ids; do
    [[ $(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null) == *_NET_WM_WINDOW_TYPE_DIALOG* ]] && echo "$id"
  done
  return 0
}
