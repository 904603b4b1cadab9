#!/usr/bin/env bash
# Runs a GUI test binary (or any program) with its arguments and fails when it
# fails or when the toolkit wrote any Gtk-CRITICAL or Gtk-WARNING line on the
# error stream meanwhile: a control laid out below its own minimum, or an
# event sent to a widget not realized yet, shows up there and nowhere else.
#   tools/check_quiet_toolkit.sh PROGRAM [ARGUMENT...]
set -uo pipefail
program=${1:?usage: $0 PROGRAM [ARGUMENT...]}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

# The error stream is kept for the search and still shown as it comes.
"$program" "${@:2}" 2> >(tee "$errors" >&2)
status=$?
wait
if grep -E 'Gtk-(CRITICAL|WARNING)' "$errors" >/dev/null; then
  echo "the toolkit complained $(grep -cE 'Gtk-(CRITICAL|WARNING)' "$errors") times; the first:"
  grep -m3 -E -A1 'Gtk-(CRITICAL|WARNING)' "$errors"
  status=1
fi
exit "$status"
