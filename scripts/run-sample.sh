#!/usr/bin/env bash
# Sets up the machine, builds, creates the sample installation in sample/ and starts the
# desktop program on it. Without a display it says how to get one and shows the session
# through the command line instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
sample="${TCEPE_SAMPLE:-$root/sample}"
"$root/build/src/app/tcepe-cli" demo create "$sample" --force
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo
  echo "Sem tela gráfica (DISPLAY vazio). Para abrir o programa:"
  echo "  numa sessão gráfica:  $root/build/src/app/tcepe --home $sample OPERADOR"
  echo "  ou com Xvfb:          apt-get install xvfb && xvfb-run $root/build/src/app/tcepe --home $sample OPERADOR"
  echo
  "$root/build/src/app/tcepe-cli" --home "$sample" info
  exit 0
fi
exec "$root/build/src/app/tcepe" --home "$sample" "${USER:-Operador}"
