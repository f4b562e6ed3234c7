#!/usr/bin/env bash
# The desktop program when memory runs out, seen from outside as a user meets it, and read as a
# screen reader reads it (AT-SPI, on its own session bus). Once the program is up, a real limit is
# put on its address space (prlimit): what it maps then and 32 MiB more, far less than the three
# million distinct words of the chosen text need. The run must stop with one message box that
# says exactly what happened, closing it must end the program with status 3, which only a run
# stopped for lack of memory gives, and the earlier results file must stay as it was.
#
# usage: dbus-run-session -- desktop_faults.sh KORDIVA [SCREENSHOT_DIR]
set -euo pipefail
source "$(dirname "$(realpath "$0")")/lib.sh"

kordiva=$(realpath "$1")
shots=${2:-${KORDIVA_E2E_SHOTS:-}}

export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset DISPLAY LANGUAGE

for tool in Xvfb openbox xdotool xprop xwininfo import prlimit perl; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing: run scripts/install-deps"
[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || fail "no session bus: run under dbus-run-session"

# Three million words of seven DOS letters, each a distinct entry, ten to a line.
make_input() {
  perl -e 'my @l = map { chr } (0xA0 .. 0xAF, 0xE0 .. 0xEF);
    for my $i (0 .. 2999999) {
      my ($w, $r) = ("", $i);
      for (1 .. 5) { $w .= $l[$r % 32]; $r = int($r / 32) }
      print $w, "\xAE\xA9", ($i % 10 == 9 ? "\r\n" : " ");
    }'
}

start_display
texts=$work/texts
mkdir "$texts"
input=$texts/words.txt
make_input >"$input"
printf 'earlier results' >"$input.Кордива"

# Started in the text's folder, where the open dialog then starts, and only the text's name
# typed: so that the dialog's completion lists that folder alone, not a folder of the machine's
# whose size the test cannot know (a full /tmp took the 32 MiB in Qt's listing before the reading).
(cd "$texts" && exec "$kordiva" </dev/null >"$work/kordiva.log" 2>&1) &
program=$!
wait_until "the notice" window_shown "Кордива"
mapped=$(awk '/^VmSize:/ { print $2 }' "/proc/$program/status")
prlimit --pid "$program" --as=$(((mapped << 10) + (32 << 20)))
say "kordiva $program maps $((mapped >> 10)) MiB; limited to 32 MiB more"
press "$(visible_window "Кордива")" Return
wait_until "the open dialog" window_shown "Загрузочный файл"
type_path "$(visible_window "Загрузочный файл")" "$(basename "$input")"
say "chose $input"

reason=$(/usr/bin/python3 -c 'import errno, locale, os; locale.setlocale(locale.LC_ALL, ""); print(os.strerror(errno.ENOMEM))')
printf '%s\n%s\n\n%s\n\n%s' "Не удалось обработать файл" "$input" "Причина: $reason" \
  "Работа прекращена, результаты не записаны." >"$work/expected.txt"
wait_until "the message box" window_shown "Кордива"
expect_text "Кордива" "$work/expected.txt" "the out-of-memory message"
[[ -n $shots ]] && mkdir -p "$shots" && import -window root "$shots/out-of-memory.png"
press "$(visible_window "Кордива")" Return
await_end status 3

[[ $(cat "$input.Кордива") == "earlier results" ]] || fail "the earlier results changed"
left=$(ls "$texts" | tr '\n' ' ')
[[ $left == "words.txt words.txt.Кордива " ]] || fail "files beside the input: $left"
say "the earlier results and the folder as they were"
say "PASS"
