#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test (real embedded Firebird, offscreen windows).
# The tests under tests/server/ get a private Firebird server that ctest starts before them and
# stops after them (fixtures servidor_firebird_inicia / servidor_firebird_para).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DTCEPE_BUILD_TESTS=ON
export QT_QPA_PLATFORM=offscreen TZ=America/Recife LANG=C.UTF-8
cd "$root/build"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --timeout 600
