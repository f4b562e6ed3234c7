#!/usr/bin/env bash
# Runs a program as an X11 client of its own virtual X server, so that what only Qt's X11 code does
# can be tested.
# usage: on_xvfb.sh PROGRAM [ARGUMENT...]
set -euo pipefail

runtime=$(mktemp -d "${TMPDIR:-/tmp}/kordiva-xvfb.XXXXXX")
xvfb_pid=""
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
read -r -t 20 -u "$display_fd" display || true
[[ -n $display ]] || { echo "Xvfb did not start"; cat "$runtime/xvfb.log"; exit 1; }

unset WAYLAND_DISPLAY
QT_QPA_PLATFORM=xcb DISPLAY=":$display" "$@"
