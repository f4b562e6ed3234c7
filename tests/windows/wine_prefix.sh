#!/usr/bin/env bash
# Makes the Wine prefix of the Windows tests ($WINEPREFIX), once: the first start of a fresh
# prefix takes about half a minute. Without Mono and Gecko, which the programs do not need.
set -euo pipefail
export WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  wineboot --init
fi
wineserver --wait
echo "Wine prefix ready: $WINEPREFIX ($(wine --version))"
