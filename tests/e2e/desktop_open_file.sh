#!/usr/bin/env bash
# A file given to the program from outside: through the installed menu entry, as a file manager's
# "Open with" starts it (%F), and as `kordiva FILE` from a shell, under a virtual X server with
# openbox. Either way the run goes at once, with no notice and no dialog: the first box the
# program shows is its report, by then the results file is written and equals the fixture's. The
# windows carry the class the entry names (StartupWMClass). A FILE that cannot be opened is told,
# then the open dialog comes. (The options without a display: command_line.sh.)
#
# usage: dbus-run-session -- desktop_open_file.sh BUILD_DIR FIXTURES_DIR [SCREENSHOT_DIR]
# (The fault message is read through AT-SPI, on that session bus.)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build=$(realpath "$1")
fixtures=$(realpath "$2")
shots=${3:-${KORDIVA_E2E_SHOTS:-}}  # where a failure leaves its screenshot and logs
app_id=ru.kordiva.Kordiva

export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
unset DISPLAY WAYLAND_DISPLAY LANGUAGE
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

for tool in cmake desktop-file-validate gio Xvfb openbox xdotool xprop iconv; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing: run scripts/install-deps"
[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || fail "no session bus: run under dbus-run-session"

# Installed as `cmake --install` lays it out, found first on PATH.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"
kordiva="$prefix/bin/kordiva"
entry="$prefix/share/applications/$app_id.desktop"
export PATH="$prefix/bin:$PATH"
desktop-file-validate "$entry" >"$work/validate.log" 2>&1 && [[ ! -s $work/validate.log ]] ||
  { cat "$work/validate.log"; fail "desktop-file-validate found fault with the installed entry"; }
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $wm_class ]] || fail "the entry names no StartupWMClass"
say "installed into $prefix; the entry is valid, StartupWMClass=$wm_class"

start_display

box_shown() { [[ -n $(shown_boxes) ]]; }
# The first box the program shows, once it is visible; by then the run must have written the
# results: a box before them would be the notice or some question.
first_box() {
  local results=$1
  wait_until "the program's first box" box_shown
  box=$(shown_boxes | head -n 1)
  [[ -n $program ]] || program=$(xdotool getwindowpid "$box")
  [[ -e $results ]] || fail "a box came before the results were written: the run did not start at once"
  [[ -z $(xdotool search --all --pid "$program" --name "^Загрузочный файл\$" 2>/dev/null) ]] ||
    fail "the open dialog was made although a file was given"
}
# The window's class, as docks match it with the entry's StartupWMClass.
has_class() {
  local wm
  wm=$(xprop -id "$1" WM_CLASS 2>/dev/null)
  [[ $wm == *", \"$wm_class\"" ]] || fail "the $2 has $wm, not the class \"$wm_class\""
}
# run_fixture HOW CASE: runs CASE of the fixtures (copied into a folder with a Cyrillic name) by
# HOW (entry or shell) and checks the report, the class and the results.
run_fixture() {
  local how=$1 name=$2
  local folder="$work/Тексты $how"
  mkdir -p "$folder"
  local input="$folder/$name"
  cp "$fixtures/$name" "$input"
  program=""
  if [[ $how == entry ]]; then
    # As a file manager starts the entry, with the file in place of %F.
    gio launch "$entry" "$input" >"$work/kordiva.log" 2>&1 || fail "gio launch failed: $(cat "$work/kordiva.log")"
  else
    "$kordiva" "$input" </dev/null >"$work/kordiva.log" 2>&1 &
    program=$!
  fi
  first_box "$input.Кордива"
  [[ $(readlink "/proc/$program/exe") == "$kordiva" ]] ||
    fail "the $how started $(readlink "/proc/$program/exe"), not $kordiva"
  has_class "$box" "report box"
  local main
  main=$({ xdotool search --all --pid "$program" --name "^Работает кордива : " || true; } | head -n 1)
  [[ -n $main ]] || fail "no main window"
  has_class "$main" "main window"
  cmp "$input.Кордива" "$fixtures/$name.expected" || fail "the results of $name differ from the fixture's"
  say "$how: $name run at once, results as the fixture's, report shown, class $wm_class"
  press "$box" Return
  if [[ $how == entry ]]; then await_end; else await_end status; fi
}

run_fixture entry case_08.txt
run_fixture shell case_11.txt

# A FILE that cannot be opened: the fault message, then the open dialog as without a file.
missing="$work/не существует.txt"
"$kordiva" "$missing" </dev/null >"$work/kordiva.log" 2>&1 &
program=$!
wait_until "the fault message" box_shown
message=$(shown_boxes | head -n 1)
# Not the notice: the message names the file.
wait_until "the fault message to be readable" bash -c \
  "$(declare -f atspi); e2e_dir='$e2e_dir' program=$program atspi text 'Кордива' >'$work/message.txt'"
grep -qF "$missing" "$work/message.txt" || { cat "$work/message.txt"; fail "the box does not name $missing"; }
[[ -z $(xdotool search --all --pid "$program" --name "^Загрузочный файл\$" 2>/dev/null) ]] ||
  fail "the open dialog came before the fault was told"
press "$message" Return
wait_until "the open dialog after the fault message" window_shown "Загрузочный файл"
say "a file that does not exist: the fault message, then the open dialog"
say "PASS"
