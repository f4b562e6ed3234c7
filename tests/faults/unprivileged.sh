#!/usr/bin/env bash
# Runs a test program as an unprivileged user: root ignores file modes, so the faults that come
# from them only show for another user. Usage: unprivileged.sh PROGRAM [ARGS...]
set -euo pipefail
export KORDIVA_EXPECT_UNPRIVILEGED=1
if ((EUID != 0)); then
  exec "$@"
fi
# A copy that user "nobody" can surely reach, whatever the modes of the build tree.
program=$1
shift
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
cp "$program" "$place/"
chmod 755 "$place"
TMPDIR=/tmp setpriv --reuid=65534 --regid=65534 --clear-groups -- \
  "$place/$(basename "$program")" "$@"
