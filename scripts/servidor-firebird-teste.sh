#!/usr/bin/env bash
# A private Firebird server for the tests: `start PASTA` runs the distribution's server binary
# as a child of nobody (its own session) on a free local port, with its own configuration,
# security database, lock and temp folders under PASTA; `stop PASTA` ends it and removes PASTA.
# PASTA/endereco holds "127.0.0.1/PORTA"; PASTA/senha the SYSDBA password (mode 600), made here
# at random. The password never goes on a command line: the tools read ISC_USER/ISC_PASSWORD.
# Aliases (a Windows server's database names, say) go in PASTA/raiz/databases.conf, which the
# server reads again when it changes.
set -euo pipefail

servidor=${TCEPE_FIREBIRD_SERVIDOR:-/usr/sbin/firebird}
isql=${TCEPE_FIREBIRD_ISQL:-isql-fb}
seguranca_sql=/usr/share/firebird/3.0/security.sql
# Polls, not sleeps: each round is 0.2 s; the bound only keeps a broken machine from hanging.
rodadas=600

falha() {
  echo "servidor-firebird-teste: $*" >&2
  exit 1
}

uso() {
  falha "uso: $0 start|stop PASTA"
}

aceita() { # port accepts a TCP connection
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

ambiente() { # the private root of this server (configuration, locks, temp files)
  export FIREBIRD="$1/raiz" FIREBIRD_LOCK="$1/trava" FIREBIRD_TMP="$1/tmp"
}

ativo() { # the process runs: a zombie has ended, its new parent only has not reaped it yet
  local estado
  estado=$(sed -n 's/^State:[[:space:]]*\([A-Z]\).*/\1/p' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$estado" ] && [ "$estado" != Z ]
}

para() {
  local pasta=$1 pid
  [ -f "$pasta/pid" ] || { rm -rf "$pasta"; return 0; }
  pid=$(cat "$pasta/pid")
  # Only the process this script started: the pid file names it and it runs our binary.
  if [ -r "/proc/$pid/cmdline" ] && tr '\0' '\n' <"/proc/$pid/cmdline" | head -1 | grep -qx "$servidor"; then
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 "$rodadas"); do
      ativo "$pid" || break
      sleep 0.2
    done
    if ativo "$pid"; then
      echo "servidor-firebird-teste: o servidor (pid $pid) não terminou; encerrando à força" >&2
      kill -KILL "$pid" 2>/dev/null || true
    fi
  fi
  rm -rf "$pasta"
}

inicia() {
  local pasta=$1
  [ -x "$servidor" ] || falha "servidor Firebird não encontrado em $servidor: instale o pacote firebird3.0-server (scripts/install-deps.sh)"
  command -v "$isql" >/dev/null || falha "$isql não encontrado: instale o pacote firebird3.0-utils (scripts/install-deps.sh)"
  para "$pasta"
  umask 077
  mkdir -p "$pasta/raiz" "$pasta/trava" "$pasta/tmp"
  pasta=$(cd "$pasta" && pwd)
  ambiente "$pasta"
  local senha
  senha=$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
  senha=${senha:0:20}
  printf '%s' "$senha" >"$pasta/senha"

  # The private root replaces the distribution's: it takes the character sets (intl) and the
  # plugins of the installed engine, or the server can't serve a WIN1252 database.
  local fbdir='' d
  for d in /usr/lib/*/firebird/3.0 /usr/lib/firebird/3.0; do
    [ -f "$d/intl/fbintl.conf" ] && { fbdir=$d; break; }
  done
  [ -n "$fbdir" ] || falha "os conjuntos de caracteres do Firebird (intl/fbintl.conf) não foram encontrados: instale firebird3.0-server-core"
  for d in plugins UDF plugins.conf; do
    if [ -e "$fbdir/$d" ]; then ln -s "$fbdir/$d" "$pasta/raiz/$d"; fi
  done
  # The engine finds a character set only in a module that lies, unlinked, under the root.
  mkdir "$pasta/raiz/intl"
  cp "$fbdir"/intl/*.so "$fbdir/intl/fbintl.conf" "$pasta/raiz/intl/"

  # The security database, made with the embedded engine under the private root.
  cat >"$pasta/raiz/firebird.conf" <<EOF
SecurityDatabase = $pasta/seguranca.fdb
EOF
  echo "create database '$pasta/seguranca.fdb';" | ISC_USER=SYSDBA "$isql" -q >"$pasta/isql.log" 2>&1 ||
    falha "não foi possível criar a base de segurança: $(cat "$pasta/isql.log")"
  if [ -f "$seguranca_sql" ]; then
    ISC_USER=SYSDBA "$isql" -q -i "$seguranca_sql" "$pasta/seguranca.fdb" >>"$pasta/isql.log" 2>&1 ||
      falha "não foi possível preparar a base de segurança: $(cat "$pasta/isql.log")"
  fi
  printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "$senha" |
    ISC_USER=SYSDBA "$isql" -q "$pasta/seguranca.fdb" >>"$pasta/isql.log" 2>&1 ||
    falha "não foi possível definir a senha do SYSDBA: $(cat "$pasta/isql.log")"

  local porta pid pronto
  for _ in $(seq 1 20); do
    porta=$((20000 + RANDOM % 30000))
    aceita "$porta" && continue
    cat >"$pasta/raiz/firebird.conf" <<EOF
SecurityDatabase = $pasta/seguranca.fdb
RemoteServicePort = $porta
RemoteBindAddress = 127.0.0.1
ServerMode = Super
AuthServer = Srp
UserManager = Srp
EOF
    setsid "$servidor" </dev/null >>"$pasta/servidor.log" 2>&1 &
    pid=$!
    echo "$pid" >"$pasta/pid"
    pronto=
    for _ in $(seq 1 "$rodadas"); do
      if ! kill -0 "$pid" 2>/dev/null; then
        break
      fi
      if aceita "$porta"; then
        pronto=1
        break
      fi
      sleep 0.2
    done
    [ -n "$pronto" ] && break
    # Died at start (the port taken in between) or never listened: try another port.
    kill -KILL "$pid" 2>/dev/null || true
    rm -f "$pasta/pid"
  done
  [ -n "${pronto:-}" ] || falha "o servidor Firebird não passou a aceitar conexões. Registro do servidor: $(cat "$pasta/servidor.log" 2>/dev/null)"

  # A real attachment through the server: authentication and file access work.
  if ! echo "create database '127.0.0.1/$porta:$pasta/sonda.fdb'; drop database;" |
    ISC_USER=SYSDBA ISC_PASSWORD="$senha" "$isql" -q >>"$pasta/isql.log" 2>&1; then
    local log
    log=$(cat "$pasta/isql.log" "$pasta/servidor.log" 2>/dev/null)
    para "$pasta"
    falha "o servidor Firebird em 127.0.0.1/$porta não aceitou uma conexão de teste: $log"
  fi
  echo "127.0.0.1/$porta" >"$pasta/endereco"
  echo "Servidor Firebird de teste em 127.0.0.1/$porta (pid $(cat "$pasta/pid"), pasta $pasta)"
}

[ $# -eq 2 ] || uso
case $1 in
  start) inicia "$2" ;;
  stop) para "$2" ;;
  *) uso ;;
esac
