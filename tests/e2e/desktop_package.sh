#!/usr/bin/env bash
# The program as a user installs it: the Debian package CPack makes of the build, checked by
# lintian, installed with apt-get, its menu entry and metainfo validated where they landed, and
# the program started from the entry (dex, as a menu does) under a virtual X server with openbox.
# One file is run through it; every window it shows carries the program's icon. The package is
# removed again at the end unless it was installed before.
#
# usage: desktop_package.sh BUILD_DIR
# Needs root or password-less sudo, to install; without either the test is skipped (status 77).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build=$(realpath "$1")
app_id=ru.kordiva.Kordiva
entry=/usr/share/applications/$app_id.desktop

sudo=()
if ((EUID != 0)); then
  sudo -n true 2>/dev/null || { echo "SKIP: installing a package needs root or password-less sudo"; exit 77; }
  sudo=(sudo -n)
fi
for tool in cpack lintian dex desktop-file-validate appstreamcli Xvfb openbox xdotool xprop iconv; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done

(cd "$work" && cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log") ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/package/kordiva_*.deb)
say "built $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
grep -qx 'libqt6widgets6' <<<"$depends" || fail "the package's dependencies lack Qt"
# The program reaches Qt's private interface, which holds only for the Qt release built against:
# the package must depend on what Debian's symbols of Qt name for it on this release
# ("| libqt6gui6 #MINVER#, qt6-base-abi (= 6.4.2)" on Debian 12, qt6-base-private-abi on 13).
qt_abi=$(sed -n 's/^| libqt6gui6 #MINVER#, *//p' "$(dpkg-query --control-path libqt6gui6 symbols)")
[[ $qt_abi == qt6-base*abi\ \(=\ [0-9]* ]] || fail "no ABI package in the symbols of libqt6gui6: '$qt_abi'"
dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//' | grep -Fx "$qt_abi" >/dev/null ||
  fail "the package does not depend on $qt_abi: $(dpkg-deb -f "$deb" Depends)"
twice=$(sort <<<"$depends" | uniq -d)
[[ -z $twice ]] || fail "the package depends twice on: $twice"
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian found errors"; }
say "lintian: no errors$(grep -c '^W:' "$work/lintian.log" | sed 's/^0$//; s/^[1-9].*/, & warnings/')"

installed_before=$(dpkg-query -W -f='${Status}' kordiva 2>/dev/null | grep -c "install ok installed" || true)
undo_changes() {
  ((installed_before)) || "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kordiva >/dev/null 2>&1 || true
}
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
  >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get could not install the package"; }
say "package installed"

[[ -x /usr/bin/kordiva ]] || fail "no /usr/bin/kordiva"
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
  [[ -s /usr/share/icons/hicolor/$size/apps/$app_id.png ]] || fail "no $size icon in the icon theme"
done
[[ -s /usr/share/icons/hicolor/scalable/apps/$app_id.svg ]] || fail "no scalable icon in the icon theme"
desktop-file-validate "$entry" >"$work/validate.log" 2>&1 && [[ ! -s $work/validate.log ]] ||
  { cat "$work/validate.log"; fail "desktop-file-validate found fault with the menu entry"; }
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" >"$work/validate.log" 2>&1 &&
  ! grep -qE '^(E|W):' "$work/validate.log" ||
  { cat "$work/validate.log"; fail "appstreamcli found fault with the metainfo"; }
say "icons in the theme; menu entry and metainfo valid"

export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
unset LANGUAGE
start_display
tiny="$work/tiny.txt"
write_tiny_input "$tiny"

# Every window of the program carries its icon, in several sizes.
has_icon() {
  [[ $(xprop -id "$1" _NET_WM_ICON 2>/dev/null) == *"Icon (16 x 16)"* ]] ||
    fail "the window '$2' has no icon of the program"
}
# The program's own window titled $1 (the pid comes from the notice: dex starts it, not we).
shown() { { xdotool search --all --onlyvisible --pid "$program" --name "^$1\$" 2>/dev/null || true; } | head -n 1; }
is_shown() { [[ -n $(shown "$1") ]]; }

dex "$entry" >"$work/kordiva.log" 2>&1
wait_until "the notice" bash -c 'xdotool search --onlyvisible --name "^Кордива\$" >/dev/null'
notice=$(xdotool search --onlyvisible --name "^Кордива\$" | head -n 1)
program=$(xdotool getwindowpid "$notice")
[[ $(readlink "/proc/$program/exe") == /usr/bin/kordiva ]] ||
  fail "the menu entry started $(readlink "/proc/$program/exe"), not /usr/bin/kordiva"
say "the menu entry started /usr/bin/kordiva, pid $program"
has_icon "$notice" "notice"
press "$notice" Return
wait_until "the open dialog" is_shown "Загрузочный файл"
dialog=$(shown "Загрузочный файл")
has_icon "$dialog" "open dialog"
type_path "$dialog" "$tiny"
wait_until "the report box" is_shown "Кордива"
report=$(shown "Кордива")
has_icon "$report" "report box"
main=$({ xdotool search --all --pid "$program" --name "^Работает кордива : " || true; } | head -n 1)
[[ -n $main ]] && has_icon "$main" "main window"
say "notice, dialog, main window and report carry the program's icon"
press "$report" Return
await_end

write_tiny_results "$work/tiny.expected"
cmp "$tiny.Кордива" "$work/tiny.expected" || fail "results file of the installed program differs"
say "the installed program wrote the expected results"
say "PASS"
