#!/usr/bin/env bash
# kordiva.exe under Wine on a virtual X server with openbox, in a Russian session, driven from
# outside as a user would: the notice, Escape in the open dialog and its return, a path pasted
# into it (xdotool cannot type Cyrillic into Wine's windows) in a folder whose Cyrillic name holds
# a space, the centred narrow window and the progress titles that reach the X server (three
# different ones at least, the run held still and let go a few milliseconds at a time), the
# report copied with Ctrl+A, Ctrl+C, status 0 and the results byte for byte those of the Linux
# kordiva-bench. Then a fault:
# a folder at the results name, told in a box before the report, and status 1. Then a file on the
# command line, run at once without the notice and the dialog; and a UTF-8 file on the command
# line, asked about first and read as DOS text on Return.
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
  printf '' | xclip -selection clipboard -i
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

# --- 4. A UTF-8 file on the command line: the question first; Return reads it as DOS text.
utf8="$folder/юникод.txt"
printf 'Мама мыла раму, а папа читал газету.\r\n' >"$utf8"
cp "$utf8" "$work/utf8.txt"
"$linux_bench" "$work/utf8.txt" >/dev/null 2>&1
start_program wine "$kordiva" "$(windows_path "$utf8")"
wait_until "the question" is_shown "Кордива"
question=$(shown "Кордива")
text=$(copied_text "$question")
expected="Файл
$(windows_path "$utf8")
похож на текст в кодировке UTF-8, а не DOS (CP866): его слова будут прочитаны неверно.

Читать его как текст DOS? «Нет» — выбрать другой файл."
[[ $text == "$expected" ]] || fail "the question reads: $text"
import -window root "$shots/wine-question.png"
press "$question" Return
wait_until "the question to close" window_gone "$question"
wait_until "the report" is_shown "Кордива"
press "$(shown "Кордива")" Return
wait "$program" && status=0 || status=$?
program=""
((status == 0)) || fail "exit status $status after Yes, not 0"
cmp "$utf8.Кордива" "$work/utf8.txt.Кордива" || fail "the UTF-8 file's results differ from the Linux build's"
say "run 4: the UTF-8 file asked about, read as DOS text on Return, status 0"
