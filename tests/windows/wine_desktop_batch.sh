#!/usr/bin/env bash
# kordiva.exe on a batch under Wine on a virtual X server with openbox, in a Russian session, as a
# user would drive it: `kordiva.exe A B C`, a folder with a subfolder, two files chosen at once in
# the open dialog. Each time the first and only box is the summary, shown once every results file
# is written, its text naming each file; status 0. Then a batch whose busy window is closed while
# the first of three files is read: the file at hand finished, the third not done, status 1.
# usage: wine_desktop_batch.sh KORDIVA_EXE SCREENSHOT_DIR
set -euo pipefail
kordiva=$1
shots=$2
mkdir -p "$shots"
source "$(dirname "$0")/../e2e/lib.sh"
step_limit=60

export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
start_display

shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
is_shown() { [[ -n $(shown "$1") ]]; }
window_gone() { ! is_window "$1"; }
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
paste() {
  printf '%s' "$2" | xclip -selection clipboard -i
  press "$1" ctrl+v
}
# xclip stays behind to serve what it was given: its output goes nowhere, so that it cannot hold
# the caller's $(...) open; the keys are pressed again until the box's copy has reached the
# clipboard, as a first Ctrl+C can come before the box has the focus.
copied_text() {
  printf '' | xclip -selection clipboard -i >/dev/null 2>&1
  local tries
  for ((tries = 0; tries < 100; ++tries)); do
    press "$1" ctrl+a
    xdotool key --clearmodifiers ctrl+c
    sleep 0.2
    [[ -n $(xclip -selection clipboard -o 2>/dev/null) ]] && break
  done
  xclip -selection clipboard -o 2>/dev/null | tr -d '\r'
}
start_program() {
  "$@" >"$work/kordiva.log" 2>&1 &
  program=$!
}
# summary RESULTS...: the first box, after every one of RESULTS is written; its text in $text.
summary() {
  wait_until "the summary box" is_shown "Кордива"
  local results
  for results in "$@"; do
    [[ -s $results ]] || fail "a box came before $results was written"
  done
  text=$(copied_text "$(shown "Кордива")")
  grep -q '^Все файлы вместе:$' <<<"$text" || fail "the first box is not the summary: $text"
}
end_with() {
  press "$(shown "Кордива")" Return
  wait "$program" && status=0 || status=$?
  program=""
  ((status == $1)) || fail "exit status $status, not $1"
}
write_tiny_results "$work/tiny.expected"

# --- 1. kordiva.exe A B C
folder="$work/Тексты"
mkdir -p "$folder"
for name in a b c; do write_tiny_input "$folder/$name.txt"; done
start_program wine "$kordiva" "$(windows_path "$folder/a.txt")" "$(windows_path "$folder/b.txt")" \
  "$(windows_path "$folder/c.txt")"
summary "$folder/a.txt.Кордива" "$folder/b.txt.Кордива" "$folder/c.txt.Кордива"
for name in a b c; do
  grep -qF "$(windows_path "$folder/$name.txt") : 3 слов" <<<"$text" || fail "no line for $name.txt: $text"
  cmp -s "$folder/$name.txt.Кордива" "$work/tiny.expected" || fail "$name.txt's results differ"
done
import -window root "$shots/wine-batch-summary.png"
end_with 0
say "kordiva.exe A B C: one summary, three results, status 0"

# --- 2. A folder with a subfolder.
archive="$work/Архив"
mkdir -p "$archive/вложенная"
write_tiny_input "$archive/один.txt"
write_tiny_input "$archive/вложенная/два.txt"
start_program wine "$kordiva" "$(windows_path "$archive")"
summary "$archive/один.txt.Кордива" "$archive/вложенная/два.txt.Кордива" "$work/Архив.Кордива"
end_with 0
say "a folder: one summary, its files' results and Архив.Кордива, status 0"

# --- 3. Two files chosen at once in the open dialog.
chosen="$work/выбор"
mkdir -p "$chosen"
for name in x y; do write_tiny_input "$chosen/$name.txt"; done
start_program wine "$kordiva"
wait_until "the notice" is_shown "Кордива"
press "$(shown "Кордива")" Return
wait_until "the open dialog" is_shown "Загрузочный файл"
dialog=$(shown "Загрузочный файл")
paste "$dialog" "$(windows_path "$chosen")"
xdotool key --clearmodifiers Return
sleep 1
paste "$dialog" '"x.txt" "y.txt"'
xdotool key --clearmodifiers Return
wait_until "the dialog to close" window_gone "$dialog"
summary "$chosen/x.txt.Кордива" "$chosen/y.txt.Кордива"
end_with 0
say "two files chosen in the dialog: one summary, both results, status 0"

# --- 4. The busy window closed while the first of three files is worked on.
big="$work/большие"
mkdir -p "$big"
make_large_input 300000 >"$big/1.txt"
cp "$big/1.txt" "$big/2.txt"
cp "$big/1.txt" "$big/3.txt"
start_program wine "$kordiva" "$(windows_path "$big/1.txt")" "$(windows_path "$big/2.txt")" \
  "$(windows_path "$big/3.txt")"
busy() { xdotool search --onlyvisible --name "^${caption}файл 1 из 3 : " 2>/dev/null | head -n 1; }
busy_shown() { [[ -n $(busy) ]]; }
wait_until "the busy window on the first file" busy_shown
main=$(busy)
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus "$main"
xdotool key --clearmodifiers alt+F4
say "asked openbox to close the busy window (Alt+F4)"
# The box is told by the files alone here: after Alt+F4 under Wine the box's copy reached the
# clipboard only now and then; its lines are checked by the Linux batch tests.
wait_until "the summary box" is_shown "Кордива"
[[ -s $big/1.txt.Кордива ]] || fail "the box came before the first file's results were written"
[[ ! -e $big/2.txt.Кордива && ! -e $big/3.txt.Кордива ]] ||
  fail "a file was worked on after the stop"
end_with 1
say "closed in the middle: the file at hand finished, the third not done, status 1"
say "PASS"
