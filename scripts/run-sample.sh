#!/usr/bin/env bash
# Sets up the machine, builds, creates the sample installation in sample/, runs the main job on
# it (the SAGRES export of May for the city hall, then the remittance check of what it wrote)
# and opens the desktop program. Without a display it says how to open the program instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cli="$root/build/src/app/tcepe-cli"
sample="${TCEPE_SAMPLE:-$root/sample}"
"$cli" demo create "$sample" --force

remessa="$sample/REMESSA/"
mkdir -p "$remessa"
echo
echo "Exportação SAGRES de maio, prefeitura (entidade 1), para $remessa"
set +e
"$cli" --home "$sample" export --month 05 --entity 1 --folder "$remessa" --yes
codigo=$?
set -e
case $codigo in
  0) echo "Arquivos gerados." ;;
  1) echo "Arquivos gerados com erros de dados (veja o log de erros)." ;;
  2) echo "Nenhum arquivo gerado." ;;
  *) echo "A exportação parou (código $codigo)." >&2; exit "$codigo" ;;
esac
if compgen -G "$remessa*.txt" >/dev/null; then
  echo
  echo "Conferência da remessa:"
  "$cli" check "$remessa" || true
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo
  echo "Sem tela gráfica (DISPLAY vazio). Para abrir o programa:"
  echo "  numa sessão gráfica:  $root/build/src/app/tcepe --home $sample OPERADOR"
  echo "  ou com Xvfb:          apt-get install xvfb && xvfb-run $root/build/src/app/tcepe --home $sample OPERADOR"
  exit 0
fi
exec "$root/build/src/app/tcepe" --home "$sample" "${USER:-Operador}"
