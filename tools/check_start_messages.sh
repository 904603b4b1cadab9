#!/usr/bin/env bash
# Starts the program as a user meets it: its own virtual screen with a window
# manager (openbox), a fresh home folder. Waits for the main window, closes it
# as the window manager's close does, and fails when the toolkit wrote any
# Gtk-CRITICAL or Gtk-WARNING line on the error stream. Missing tools fail the
# check: tools/setup.sh installs them.
#   tools/check_start_messages.sh PROGRAM
set -uo pipefail
program=${1:?usage: $0 PROGRAM}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (tools/setup.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
pids=()
finish() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# The server picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")

openbox >/dev/null 2>&1 &
pids+=($!)
# The window manager is ready once it announces its desktops.
for _ in $(seq 100); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.1; done
xdotool get_num_desktops >/dev/null 2>&1 || { echo "openbox did not start"; exit 1; }

mkdir -p "$work/home"
# The toolkit's libraries keep memory to the end of the process; a
# sanitizer build would report it as a leak.
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$program" >"$work/stdout.txt" 2>"$work/stderr.txt" &
program_pid=$!
pids+=("$program_pid")

status=0
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Korvanta' 2>/dev/null | head -n1)
if [ -z "$window" ]; then
  echo "no main window within 120 s"
  status=1
else
  # Let the first layout and idle passes run, then close as a user does.
  sleep 2
  xdotool windowactivate --sync "$window" >/dev/null 2>&1
  xdotool key --clearmodifiers alt+F4 >/dev/null 2>&1
  for _ in $(seq 300); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$program_pid" 2>/dev/null; then
    echo "the program did not end after its main window was closed"
    status=1
  fi
fi

if grep -E 'Gtk-(CRITICAL|WARNING)' "$work/stderr.txt"; then
  echo "the toolkit complained at start (lines above)"
  status=1
fi
exit "$status"
