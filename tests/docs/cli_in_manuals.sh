#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cli_in_manuals.sh SOURCE_DIR BIN_DIR
# Every command and option a command-line tool accepts is described in its manual, so
# the two cannot drift apart: the options are the "--name" words of the tool's sources,
# the commands the words after the tool's name in its --help usage lines. Every program's
# --help, which help2man turns into its man page, lists every option of its sources too
# and ends with where the full manual is installed.
set -euo pipefail
src=$1 bin=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# check TOOL MANUAL SOURCE...
check() {
  local tool=$1 manual=$src/docs/$2
  shift 2
  if [ ! -f "$manual" ]; then
    fail "$tool: no manual docs/$(basename "$manual")"
    return
  fi
  local options
  # --help and --version every program answers through the shared program information.
  options=$(cd "$src" && { echo '"--help'; echo '"--version'; grep -ohE '"--[a-z][a-z-]*' "$@" 2>/dev/null || true; } |
    tr -d '"' | sort -u)
  for option in $options; do
    grep -qF -- "$option" "$manual" || fail "$tool: $option is not in docs/$(basename "$manual")"
  done
  if [ -x "$bin/$tool" ]; then
    local commands
    commands=$("$bin/$tool" --help | sed -nE "s/^(Usage:|  or:) +$tool ([a-z][a-z-]*).*/\2/p" | sort -u)
    for command in $commands; do
      grep -qE -- "$tool( |&nbsp;)+$command" "$manual" ||
        fail "$tool: the command $command is not in docs/$(basename "$manual")"
    done
  fi
}

# help_lists TOOL MANUAL SOURCE...: the man page's text names every option and the manual.
help_lists() {
  local tool=$1 manual=$2
  shift 2
  [ -x "$bin/$tool" ] || return 0
  local help options
  help=$("$bin/$tool" --help)
  options=$(cd "$src" && { grep -ohE '"--[a-z][a-z-]*' "$@" 2>/dev/null || true; } | tr -d '"' | sort -u)
  for option in $options; do
    grep -qF -- "$option" <<<"$help" || fail "$tool: $option is not in its --help (its man page)"
  done
  [[ $(tail -n 1 <<<"$help") == "  The full manual is "*"/$manual." ]] ||
    fail "$tool: --help does not end with where $manual is"
}

shopt -s nullglob
help_lists zeniloft-cli zeniloft.html zeniloft/cli/*.cpp
help_lists pivara-cli pivara.html pivara/cli_tool.cpp pivara/cli/*.cpp
help_lists orvplot orvplot.html orvplot/view/*.cpp orvplot/*.cpp
help_lists quillan quillan.html quillan/view/*.cpp quillan/*.cpp
help_lists zeniloft zeniloft.html zeniloft/view/*.cpp
help_lists pivara pivara.html pivara/view/*.cpp
check zeniloft-cli zeniloft.html zeniloft/cli/*.cpp
check pivara-cli pivara.html pivara/cli_tool.cpp pivara/cli/*.cpp
check orvplot orvplot.html orvplot/view/*.cpp orvplot/*.cpp
if [ -f "$src/docs/quillan.html" ]; then
  check quillan quillan.html quillan/view/*.cpp quillan/*.cpp
fi

if [ "$failures" -ne 0 ]; then
  echo "manuals: $failures option(s) or command(s) missing" >&2
  exit 1
fi
echo "manuals: every command and option of the tools is described"
