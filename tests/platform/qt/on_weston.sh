#!/usr/bin/env bash
# Runs a program as a Wayland client of its own headless weston, so that the Qt screen's tests
# run on Qt's Wayland platform as well as on the offscreen one.
# usage: on_weston.sh PROGRAM [ARGUMENT...]
set -euo pipefail

runtime=$(mktemp -d "${TMPDIR:-/tmp}/kordiva-weston.XXXXXX")
chmod 700 "$runtime"
weston_pid=""
cleanup() {
  [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$runtime
unset DISPLAY
weston --backend=headless-backend.so --socket=kordiva-test --idle-time=0 --no-config \
  >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for ((tries = 0; tries < 100; tries++)); do
  [[ -S $runtime/kordiva-test ]] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$runtime/weston.log"; exit 1; }
  sleep 0.1
done
[[ -S $runtime/kordiva-test ]] || { echo "weston did not start"; cat "$runtime/weston.log"; exit 1; }

QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=kordiva-test "$@"
