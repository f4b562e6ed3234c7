#!/usr/bin/env bash
# kordiva.exe --no-window on the table of batches under Wine (tests/e2e/no_window.sh), without a
# display, in a Wine server of its own as the command line's test; Ctrl+C left out (see there).
# usage: wine_no_window.sh FIXTURES KORDIVA_EXE
set -uo pipefail
end_wine_server() {
  wineserver --kill 2>/dev/null
  wineserver --wait 2>/dev/null
  true
}
end_wine_server
status=0
KORDIVA_NO_INTERRUPT=1 bash "$(dirname "$0")/../e2e/no_window.sh" "$1" wine "$2" || status=$?
end_wine_server
exit "$status"
