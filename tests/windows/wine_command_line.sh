#!/usr/bin/env bash
# kordiva.exe --help, --version and a wrong option under Wine without a display
# (tests/e2e/command_line.sh), in a Wine server of its own: a server whose desktop was started
# without a display shows no windows to the tests after it, so it is ended before and after.
# usage: wine_command_line.sh VERSION KORDIVA_EXE
set -uo pipefail
end_wine_server() {
  wineserver --kill 2>/dev/null
  wineserver --wait 2>/dev/null
  true
}
end_wine_server
status=0
bash "$(dirname "$0")/../e2e/command_line.sh" "$1" wine "$2" || status=$?
end_wine_server
exit "$status"
