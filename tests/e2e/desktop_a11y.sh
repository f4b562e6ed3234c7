#!/usr/bin/env bash
# What the desktop program tells its user, read as a screen reader reads it (AT-SPI, on its own
# session bus) under a virtual X server with openbox: the program's name, the notice, the open
# dialog in the user's language (Russian under ru_RU.UTF-8, English under C.UTF-8), the report in
# the plain and in the scrolling box, equal to the report in the results file, and the message of
# a failed write. The report is also copied as a user copies it, Ctrl+A then Ctrl+C, and the
# clipboard must hold it exactly.
#
# usage: dbus-run-session -- desktop_a11y.sh KORDIVA [SCREENSHOT_DIR]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/lib.sh"

kordiva=$(realpath "$1")
shots=${2:-${KORDIVA_E2E_SHOTS:-}}

unset DISPLAY LANGUAGE
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

for tool in Xvfb openbox xdotool xclip iconv; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing: run scripts/install-deps"
[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || fail "no session bus: run under dbus-run-session"

# expect_names TITLE NAME...: the window has labels or buttons with each of these names.
expect_names() {
  local title=$1 name
  shift
  wait_until "the window '$title' to be readable" bash -c "$(declare -f atspi); e2e_dir='$e2e_dir' program=$program atspi names '$title' >'$work/names.txt'"
  for name in "$@"; do
    grep -qxF "$name" "$work/names.txt" || { cat "$work/names.txt"; fail "no '$name' in '$title'"; }
  done
}

# copied_as FILE: Ctrl+A and Ctrl+C in the focused box leave FILE's text on the clipboard.
copied_as() {
  xdotool key --clearmodifiers ctrl+a ctrl+c
  local tries
  for ((tries = 0; tries < 20; tries++)); do
    xclip -o -selection clipboard >"$work/clipboard.txt" 2>/dev/null && cmp -s "$work/clipboard.txt" "$1" && return 0
    sleep 0.1
  done
  echo "--- clipboard:"; cat "$work/clipboard.txt"; echo
  return 1
}

# start_program LOCALE: starts the program and reads its name and notice.
start_program() {
  LANG=$1 LC_ALL=$1 "$kordiva" </dev/null >"$work/kordiva.log" 2>&1 &
  program=$!
  say "started kordiva under $1, pid $program"
  wait_until "the notice" window_shown "Кордива"
  wait_until "the program on the accessibility bus" eval 'atspi name >/dev/null'
  [[ $(atspi name) == "Кордива" ]] || fail "the program calls itself '$(atspi name)', not 'Кордива'"
  printf '%s' "Сейчас вам будет предоставлена возможность выбора файла для обработки" >"$work/notice.txt"
  expect_text "Кордива" "$work/notice.txt" "the notice"
  press "$(visible_window "Кордива")" Return
  wait_until "the open dialog" window_shown "Загрузочный файл"
}

# choose PATH: types PATH into the open dialog.
choose() { type_path "$(visible_window "Загрузочный файл")" "$1"; }

# close_report [STATUS]: presses Return in the report box; the program must end with STATUS, 0
# unless given.
close_report() {
  press "$(visible_window "Кордива")" Return
  await_end status "${1:-0}"
}

start_display
mkdir -p "$work/texts"

# English session, a short report: the plain box.
tiny="$work/texts/tiny.txt"
write_tiny_input "$tiny"
start_program C.UTF-8
expect_names "Загрузочный файл" "File name:" "Files of type:" "Open" "Cancel" "All Files (*)"
say "the open dialog speaks English"
choose "$tiny"
wait_until "the report box" window_shown "Кордива"
report_of "$tiny.Кордива" >"$work/tiny-report.txt"
expect_text "Кордива" "$work/tiny-report.txt" "the plain report box"
[[ $(atspi form "Кордива") == plain ]] || fail "the short report is not in the plain box"
copied_as "$work/tiny-report.txt" || fail "Ctrl+A, Ctrl+C did not copy the plain report"
say "the plain report copied exactly"
[[ -n $shots ]] && import -window root "$work/report-copied.png"
close_report

# Russian session, a report too tall for the screen: the scrolling box.
tall="$work/texts/tall.txt"
# Words of 25 lengths: a report of 55 lines, taller than the screen.
/usr/bin/python3 -c 'import sys; sys.stdout.buffer.write("".join("дом" * n + "\r\n" for n in range(1, 26)).encode("cp866"))' >"$tall"
start_program ru_RU.UTF-8
expect_names "Загрузочный файл" "Имя файла:" "Типы файлов:" "Открыть" "Отмена" "Все файлы (*)"
say "the open dialog speaks Russian"
choose "$tall"
wait_until "the report box" window_shown "Кордива"
report_of "$tall.Кордива" >"$work/tall-report.txt"
expect_text "Кордива" "$work/tall-report.txt" "the scrolling report field 'Текст сообщения'"
[[ $(atspi form "Кордива") == scrolling ]] || fail "the tall report is not in the scrolling field"
copied_as "$work/tall-report.txt" || fail "Ctrl+A, Ctrl+C did not copy the scrolling report"
say "the scrolling report copied exactly"
close_report

# A results name taken by a folder: the write fails, the user is told, then shown the report.
taken="$work/texts/taken.txt"
cp "$tiny" "$taken"
mkdir "$taken.Кордива"
start_program ru_RU.UTF-8
choose "$taken"
wait_until "the fault message" window_shown "Кордива"
reason=$(LC_ALL=ru_RU.UTF-8 /usr/bin/python3 -c 'import errno, locale, os; locale.setlocale(locale.LC_ALL, ""); print(os.strerror(errno.EISDIR))')
printf '%s\n%s\n\n%s\n\n%s' "Не удалось записать файл результатов" "$taken.Кордива" "Причина: $reason" \
  "Результаты не сохранены, отчёт будет показан на экране." >"$work/fault.txt"
expect_text "Кордива" "$work/fault.txt" "the message of the failed write"
press "$(visible_window "Кордива")" Return
expect_text "Кордива" "$work/tiny-report.txt" "the report after the failed write"
close_report 1  # the results were not written
[[ -d "$taken.Кордива" ]] || fail "the folder in the results' place was touched"
! compgen -G "$work/texts/Кордива-недописано-*" >/dev/null || fail "a temporary file was left behind"

if [[ -n $shots ]]; then
  mkdir -p "$shots"
  cp "$work/report-copied.png" "$shots/"
  say "screenshot in $shots"
fi
say "PASS"
