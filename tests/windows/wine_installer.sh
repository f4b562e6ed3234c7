#!/usr/bin/env bash
# The installer under Wine: /S installs the program into Program Files with its Start-menu
# shortcut, its "Send to" shortcut and its entry among the installed programs, and the uninstaller, also with /S, takes
# them all away again.
# usage: wine_installer.sh SETUP_EXE KORDIVA_EXE
set -euo pipefail
setup=$1
kordiva=$2
drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/Кордива"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Кордива.lnk"
send_to="$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/SendTo/Кордива.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ru.kordiva.Kordiva'

fail() { echo "FAIL: $*"; exit 1; }
listed() { wine reg query "$key" /v DisplayName /reg:64 2>/dev/null | tr -d '\r' | grep DisplayName >/dev/null; }

wine "$setup" /S
cmp "$installed/kordiva.exe" "$kordiva" || fail "kordiva.exe is not in Program Files"
[[ -f "$installed/uninstall.exe" ]] || fail "no uninstaller"
[[ -f "$shortcut" ]] || fail "no Start-menu shortcut"
grep -qa 'kordiva.exe' "$shortcut" || fail "the shortcut does not lead to kordiva.exe"
[[ -f "$send_to" ]] || fail "no \"Send to\" shortcut: $(ls "$(dirname "$send_to")" 2>&1)"
grep -qa 'kordiva.exe' "$send_to" || fail "the \"Send to\" shortcut does not lead to kordiva.exe"
listed || fail "not among the installed programs"
echo "installed: $(ls "$installed" | tr '\n' ' ')"

# The uninstaller runs a copy of itself from the temporary folder and returns at once.
wine "$installed/uninstall.exe" /S
for _ in $(seq 100); do
  [[ -e $installed || -e $shortcut || -e $send_to ]] || break
  sleep 0.3
done
[[ ! -e $installed ]] || fail "the program's folder is still there: $(ls "$installed")"
[[ ! -e $shortcut ]] || fail "the shortcut is still there"
[[ ! -e $send_to ]] || fail "the \"Send to\" shortcut is still there"
listed && fail "still among the installed programs"
echo "uninstalled"
