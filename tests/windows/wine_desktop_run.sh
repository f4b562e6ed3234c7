#!/usr/bin/env bash
# kordiva.exe under Wine on a virtual X server with openbox, in a Russian session, driven from
# outside as a user would: the notice, Escape in the open dialog and its return, a path pasted
# into it (xdotool cannot type Cyrillic into Wine's windows) in a folder whose Cyrillic name holds
# a space, the centred narrow window and the progress titles that reach the X server (three
# different ones at least, the run held still and let go a few milliseconds at a time), the
# report copied with Ctrl+A, Ctrl+C, status 0 and the results byte for byte those of the Linux
# kordiva-bench. Then a fault:
# a folder at the results name, told in a box before the report, and status 1. Then a file on the
# command line, run at once without the notice and the dialog; and a Russian text in UTF-8, in
# KOI8-R and in Windows-1251 on the command line, each asked about first: Return reads it in the
# encoding found, with the results of its CP866 form, and Escape brings the open dialog.
# usage: wine_desktop_run.sh KORDIVA_EXE LINUX_KORDIVA_BENCH SCREENSHOT_DIR
set -euo pipefail
kordiva=$1
linux_bench=$2
shots=$3
mkdir -p "$shots"
source "$(dirname "$0")/../e2e/lib.sh"
step_limit=60

export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
start_display

# The visible window whose whole title is $1, if any.
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
is_shown() { [[ -n $(shown "$1") ]]; }
window_gone() { ! is_window "$1"; }
# The Windows path of a file here, through Wine's drive of the root.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# paste WINDOW TEXT: puts TEXT on the clipboard and pastes it into WINDOW's focused field.
paste() {
  printf '%s' "$2" | xclip -selection clipboard -i
  press "$1" ctrl+v
}
# The text of the box WINDOW, copied as a user would: Ctrl+A, Ctrl+C.
copied_text() {
  printf '' | xclip -selection clipboard -i >/dev/null 2>&1
  press "$1" ctrl+a
  xdotool key --clearmodifiers ctrl+c
  wait_until "the copied text" bash -c '[[ -n $(xclip -selection clipboard -o 2>/dev/null) ]]'
  xclip -selection clipboard -o
}
# The report of a results file ($1) as the box shows it: UTF-8, LF, up to its last line.
report_of() { iconv -f CP1251 -t UTF-8 "$1" | tr -d '\r' | sed '/ разных слов\.$/q'; }

start_program() {
  "$@" >"$work/kordiva.log" 2>&1 &
  program=$!
}

# --- 1. A whole run on a large input.
folder="$work/Тексты для проверки"
mkdir -p "$folder"
input="$folder/большой текст.txt"
make_large_input 300000 >"$input"
cp "$input" "$work/linux.txt"
"$linux_bench" "$work/linux.txt" >/dev/null

say "starting kordiva.exe"
start_program wine "$kordiva"
wait_until "the notice" is_shown "Кордива"
notice=$(shown "Кордива")
[[ $(copied_text "$notice") == "Сейчас вам будет предоставлена возможность выбора файла для обработки" ]] ||
  fail "the notice reads otherwise"
import -window root "$shots/wine-notice.png"
press "$notice" Return
wait_until "the open dialog" is_shown "Загрузочный файл"
dialog=$(shown "Загрузочный файл")
press "$dialog" Escape
wait_until "the dialog to close" window_gone "$dialog"
wait_until "the open dialog again" is_shown "Загрузочный файл"
dialog=$(shown "Загрузочный файл")
say "the dialog came back after Escape"
# Every title the main window gets, as the X server has it, into titles.log; the program is held
# still once it starts counting the lines (see pace_until).
main=$(xdotool search --name "^$caption\$" 2>/dev/null | head -n 1)
[[ -n $main ]] || fail "no main window titled '$caption'"
: >"$work/titles.log"
xprop -spy -id "$main" _NET_WM_NAME 2>/dev/null |
  while IFS= read -r line; do
    title=${line#*= \"}
    title=${title%\"}
    printf '%s %s\n' "$(date +%s%N)" "$title" >>"$work/titles.log"
    if [[ ! -e $work/stopped && $title == "${caption}Расчёт размера файла" ]]; then
      kill -STOP "$program" && touch "$work/stopped"
    fi
  done &
helpers+=($!)
paste "$dialog" "$(windows_path "$input")"
import -window root "$shots/wine-dialog.png"
xdotool key --clearmodifiers Return

# The reading, a few milliseconds at a time: each slice after a pause longer than the gap between
# titles shows a new share, however fast this machine reads.
wait_until "the line count" test -e "$work/stopped"
pace_until "$progress_pattern_body"
geometry=$(xwininfo -id "$main" | awk '/Width:|Height:|Absolute upper-left/ { print $NF }' | tr '\n' ' ')
pace_until "${caption}Подготовка итогов"
kill -CONT "$program"
wait_until "the report" is_shown "Кордива"
check_titles
shares=$(grep -aoE "$progress_pattern_body" "$work/titles.log" | sort -u | wc -l)
((shares >= 3)) || fail "only $shares different reading titles reached the window"
read -r x y width height <<<"$geometry"
((width == 440 && height == 2)) || fail "the window's client area is ${width}x$height, not 440x2"
((x + width / 2 >= 500 && x + width / 2 <= 524)) || fail "the window is not centred: x=$x"
say "window 440x2 at $x,$y; $shares different reading titles reached the window"

report=$(shown "Кордива")
import -window root "$shots/wine-report.png"
[[ $(copied_text "$report") == "$(report_of "$work/linux.txt.Кордива")" ]] ||
  fail "the report box differs from the report in the results"
press "$report" Return
wait "$program" && status=0 || status=$?
program=""
((status == 0)) || fail "exit status $status, not 0"
cmp "$input.Кордива" "$work/linux.txt.Кордива" || fail "the results differ from the Linux build's"
say "run 1: status 0, the results equal the Linux build's"

# --- 2. A folder at the results name: the message, then the report, status 1.
small="$folder/сказка.txt"
printf 'Жили-были дед да баба.\r\n' | iconv -f UTF-8 -t CP866 >"$small"
mkdir "$small.Кордива"
start_program wine "$kordiva"
wait_until "the notice" is_shown "Кордива"
press "$(shown "Кордива")" Return
wait_until "the open dialog" is_shown "Загрузочный файл"
paste "$(shown "Загрузочный файл")" "$(windows_path "$small")"
xdotool key --clearmodifiers Return
wait_until "the fault box" bash -c "xdotool search --onlyvisible --name '^Кордива\$' >/dev/null"
fault=$(shown "Кордива")
message=$(copied_text "$fault")
import -window root "$shots/wine-fault.png"
expected="Не удалось записать файл результатов
$(windows_path "$small").Кордива

Причина: Is a directory

Результаты не сохранены, отчёт будет показан на экране."
[[ $message == "$expected" ]] || fail "the fault box reads: $message"
press "$fault" Return
wait_until "the fault box to close" window_gone "$fault"
wait_until "the report" is_shown "Кордива"
[[ $(copied_text "$(shown "Кордива")") == Слов\ длинной* ]] || fail "no report after the fault"
press "$(shown "Кордива")" Return
wait "$program" && status=0 || status=$?
program=""
((status == 1)) || fail "exit status $status after the fault, not 1"
[[ -d $small.Кордива ]] || fail "the folder at the results name changed"
say "run 2: the fault told, the report shown, status 1"

# --- 3. A file on the command line: no notice, no dialog; the run at once.
given="$folder/дано с командной строки.txt"
write_tiny_input "$given"
write_tiny_results "$work/tiny.expected"
start_program wine "$kordiva" "$(windows_path "$given")"
wait_until "the report" is_shown "Кордива"
is_shown "Загрузочный файл" && fail "the open dialog came with a file given"
text=$(copied_text "$(shown "Кордива")")
[[ $text == Слов\ длинной* ]] || fail "the first box is not the report: $text"
press "$(shown "Кордива")" Return
wait "$program" && status=0 || status=$?
program=""
((status == 0)) || fail "exit status $status with a file given, not 0"
cmp "$given.Кордива" "$work/tiny.expected" || fail "the results of the given file differ"
say "run 3: the file given on the command line run at once, status 0"

# --- 4. Other encodings on the command line: the question first, naming the encoding found;
# Return reads the text in it, with the results of its CP866 form; Escape brings the open
# dialog, where the CP866 form is chosen.
dos="$folder/досовский.txt"
make_large_input 300 >"$dos"
cp "$dos" "$work/dos.txt"
"$linux_bench" --encoding=cp866 "$work/dos.txt" >/dev/null
for form in UTF-8:UTF-8 KOI8-R:KOI8-R CP1251:Windows-1251; do
  encoding=${form#*:}
  other="$folder/текст $encoding.txt"
  iconv -f CP866 -t "${form%%:*}" "$dos" >"$other"
  for key in Return Escape; do
    rm -f "$other.Кордива" "$dos.Кордива"
    start_program wine "$kordiva" "$(windows_path "$other")"
    wait_until "the question" is_shown "Кордива"
    question=$(shown "Кордива")
    text=$(copied_text "$question")
    expected="Файл
$(windows_path "$other")
похож на текст в кодировке $encoding, а не DOS (CP866).

Читать его как $encoding (Enter), как текст DOS или выбрать другой файл (Esc)?"
    [[ $text == "$expected" ]] || fail "the question reads: $text"
    [[ $encoding != UTF-8 || $key != Return ]] || import -window root "$shots/wine-question.png"
    press "$question" "$key"
    wait_until "the question to close" window_gone "$question"
    if [[ $key == Escape ]]; then
      wait_until "the open dialog" is_shown "Загрузочный файл"
      [[ ! -e $other.Кордива ]] || fail "results written after Escape on the $encoding text"
      paste "$(shown "Загрузочный файл")" "$(windows_path "$dos")"
      xdotool key --clearmodifiers Return
    fi
    wait_until "the report" is_shown "Кордива"
    press "$(shown "Кордива")" Return
    wait "$program" && status=0 || status=$?
    program=""
    ((status == 0)) || fail "exit status $status after $key on the $encoding text, not 0"
    results=$other.Кордива
    [[ $key == Return ]] || results=$dos.Кордива
    cmp "$results" "$work/dos.txt.Кордива" ||
      fail "the results after $key on the $encoding text differ from the CP866 form's"
  done
  say "run 4: the $encoding text asked about; Return read it as $encoding, Escape brought the dialog"
done
