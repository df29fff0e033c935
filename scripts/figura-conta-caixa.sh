#!/usr/bin/env bash
# Makes the picture January's export shows (src/sagres/ui/SAGRES_CONTA_CAIXA.PNG): the program
# draws its cash-account table from a new sample installation, offscreen. Run from the project's
# root after a build (scripts/build.sh); then rebuild, since the picture is compiled in.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 TZ=America/Recife \
TCEPE_FIGURA_SAIDA="$root/src/sagres/ui/SAGRES_CONTA_CAIXA.PNG" \
  "$build/tests/sagres/test_sagres" --gtest_also_run_disabled_tests --gtest_filter='QuadroContaCaixa.DISABLED_GeraAFigura'
echo "Figura gravada em $root/src/sagres/ui/SAGRES_CONTA_CAIXA.PNG"
