#!/usr/bin/env bash
# The desktop program on a batch, as a user meets it, on a virtual X server with openbox in a
# Russian locale: `kordiva A B C`, a folder with a subfolder and a file with a DOS (CP866) name,
# and two files chosen at once in the open dialog. Each time the first and only box is the
# summary, shown once every results file is written (a notice or a per-file report would come
# before them and hold the run), and the program ends with status 0. Then a batch stopped in the
# middle by closing the busy window: the file at hand finished, the rest not done, status 1.
#
# usage: desktop_batch.sh KORDIVA [SCREENSHOT_DIR]
set -euo pipefail
source "$(dirname "$0")/lib.sh"

kordiva=$(realpath "$1")
shots=${2:-${KORDIVA_E2E_SHOTS:-}}

export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
unset DISPLAY LANGUAGE

for tool in Xvfb openbox xdotool xprop xwininfo xmodmap import iconv; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done

# summary_box RESULTS...: waits for the program's first box, which must come after every one of
# RESULTS is written, and must be the only one; its id in $box.
summary_box() {
  wait_until "the summary box" window_shown "Кордива"
  box=$(visible_window "Кордива")
  local results
  for results in "$@"; do
    [[ -s $results ]] || fail "a box came before $results was written"
  done
  (($(shown_boxes | wc -l) == 1)) || fail "more than one box at once"
}

start_display
write_tiny_results "$work/tiny.expected"

# kordiva A B C
folder="$work/Тексты"
mkdir -p "$folder"
for name in a b c; do write_tiny_input "$folder/$name.txt"; done
"$kordiva" "$folder/a.txt" "$folder/b.txt" "$folder/c.txt" </dev/null >"$work/kordiva.log" 2>&1 &
program=$!
summary_box "$folder/a.txt.Кордива" "$folder/b.txt.Кордива" "$folder/c.txt.Кордива"
for name in a b c; do
  cmp -s "$folder/$name.txt.Кордива" "$work/tiny.expected" || fail "$name.txt's results differ"
done
[[ -n $shots ]] && mkdir -p "$shots" && import -window root "$shots/kordiva-batch-summary.png"
press "$box" Return
await_end status
say "kordiva A B C: one summary, three results"

# A folder with a subfolder and a file named in CP866 bytes, found in the Qt program too.
archive="$work/Архив"
mkdir -p "$archive/вложенная"
write_tiny_input "$archive/один.txt"
write_tiny_input "$archive/вложенная/два.txt"
dos_name=$(printf 'сказка.txt' | iconv -f UTF-8 -t CP866)
write_tiny_input "$archive/$dos_name"
"$kordiva" "$archive" </dev/null >"$work/kordiva.log" 2>&1 &
program=$!
summary_box "$archive/один.txt.Кордива" "$archive/вложенная/два.txt.Кордива" \
  "$archive/$dos_name.Кордива" "$work/Архив.Кордива"
cmp -s "$archive/$dos_name.Кордива" "$work/tiny.expected" || fail "the DOS-named file's results differ"
press "$box" Return
await_end status
say "a folder: one summary, every file's results and Архив.Кордива, the DOS-named file among them"

# Two files chosen at once in the open dialog.
chosen="$work/chosen"
mkdir -p "$chosen"
for name in x y; do write_tiny_input "$chosen/$name.txt"; done
"$kordiva" </dev/null >"$work/kordiva.log" 2>&1 &
program=$!
wait_until "the notice" window_shown "Кордива"
notice=$(visible_window "Кордива")
press "$notice" Return
wait_until "the notice to close" window_closed "$notice"
wait_until "the open dialog" window_shown "Загрузочный файл"
dialog=$(visible_window "Загрузочный файл")
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 60 "$chosen/"
wait_until "openbox to catch up with the typing" openbox_settled
xdotool key --clearmodifiers Return
wait_until "openbox to catch up" openbox_settled
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 60 '"x.txt" "y.txt"'
wait_until "openbox to catch up with the typing" openbox_settled
xdotool key --clearmodifiers Return
dialog_took "$dialog" || { xdotool key --clearmodifiers Return; dialog_took "$dialog"; } ||
  fail "the open dialog did not take the two names"
summary_box "$chosen/x.txt.Кордива" "$chosen/y.txt.Кордива"
press "$box" Return
await_end status
say "two files chosen in the dialog: one summary, both results"

# Stopped in the middle: the busy window closed while the first of three files is worked on.
big="$work/большие"
mkdir -p "$big"
make_large_input 300000 >"$big/1.txt"
cp "$big/1.txt" "$big/2.txt"
cp "$big/1.txt" "$big/3.txt"
"$kordiva" "$big/1.txt" "$big/2.txt" "$big/3.txt" </dev/null >"$work/kordiva.log" 2>&1 &
program=$!
busy() { xdotool search --all --onlyvisible --pid "$program" --name "^${caption}файл 1 из 3 : " 2>/dev/null | head -n 1; }
busy_shown() { [[ -n $(busy) ]]; }
wait_until "the busy window on the first file" busy_shown
main=$(busy)
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus "$main"
xdotool key --clearmodifiers alt+F4
say "asked openbox to close the busy window (Alt+F4)"
summary_box "$big/1.txt.Кордива"
[[ ! -e $big/3.txt.Кордива ]] || fail "the third file was worked on after the stop"
press "$box" Return
await_end status 1
leftovers=$(find "$big" -name '*недописано*' | wc -l)
((leftovers == 0)) || fail "$leftovers temporary files left"
mkdir "$work/alone"
cp "$big/1.txt" "$work/alone/1.txt"
"$kordiva" --no-window "$work/alone/1.txt" >/dev/null 2>&1 || fail "the run alone failed"
for results in "$big"/*.Кордива; do
  cmp -s "$results" "$work/alone/1.txt.Кордива" || fail "$results is not complete"
done
say "closed in the middle: the file at hand complete, the third not done, status 1"
say "PASS"
