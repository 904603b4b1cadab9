#!/usr/bin/env bash
# Starts the program as a user meets it: its own virtual screen with a window
# manager (openbox), a fresh home folder. Waits for the main window, closes it
# as the window manager's close does, and fails when the toolkit wrote any
# warning or critical line (Gtk, Gdk, GLib, its settings store) on the error
# stream. Missing tools fail the
# check: tools/setup.sh --tests installs them.
#   tools/check_start_messages.sh PROGRAM [MODEL [STEP...]]
# With a model, the program opens a copy of it, and each STEP is done in the
# main window before it is closed: "click X Y" or "dclick X Y" (a double
# click at X, Y in the window), "key NAME" (an xdotool key name), "shot" (keeps
# the window's picture; "shot X Y W H" only that part of it) or "differs"
# (fails unless the window, or the part the last shot kept, looks other than
# at the last "shot": the step between them did something). "press NAME" and
# "type TEXT" go to whatever window has the focus (a dialog the program
# opened); in TEXT, @WORK@ stands for the check's own folder. "file NAME png"
# or "file NAME svg" fails unless the folder holds NAME as a PNG picture, or
# as SVG an XML reader takes. "rclick X Y" is a right click; "press" takes
# several key names, pressed one after the other; "drag X1 Y1 X2 Y2" holds
# the left button from X1, Y1 to X2, Y2. "window TITLE" makes the
# following steps act on the visible window whose name begins with TITLE (a
# window the program opened, waited for up to 30 s); "window" alone goes back
# to the main window. "gone TITLE" fails unless no such window is left within
# 15 s. "count NAME N PATTERN" fails unless exactly N lines of the file NAME in
# the folder match the extended regular expression PATTERN (the model copy
# the program opened keeps its name there, so a saved change can be read
# back). Sanitizer reports on the error stream fail the check too.
set -uo pipefail
program=${1:?usage: $0 PROGRAM [MODEL [STEP...]]}
model=${2:-}
steps=("${@:3}")
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
[ -z "$model" ] || [ -f "$model" ] || { echo "no model at $model"; exit 1; }
for tool in Xvfb openbox xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (tools/setup.sh --tests installs it)"; exit 1; }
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
arguments=()
if [ -n "$model" ]; then
  cp "$model" "$work/$(basename "$model")"
  arguments=("$work/$(basename "$model")")
fi
# The toolkit's libraries keep memory to the end of the process; a
# sanitizer build would report it as a leak.
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$program" "${arguments[@]}" >"$work/stdout.txt" 2>"$work/stderr.txt" &
program_pid=$!
pids+=("$program_pid")

status=0
# A search fails at once when a window it looks at goes away meanwhile (the
# program makes and drops windows while it starts): it is asked again.
window=
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name '^Korvanta' 2>/dev/null | head -n1)
  [ -n "$window" ] && break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "no main window within 120 s; the program's error stream:"
  cat "$work/stderr.txt"
  status=1
else
  # Let the first layout and idle passes run, then close as a user does.
  sleep 2
  main_window=$window
  target=$window
  # The window's picture, or only the part of it that the last "shot X Y W
  # H" named (a button that takes the focus then does not count as a change).
  area=
  picture() {
    if [ -n "$area" ]; then
      import -window "$target" -crop "$area" +repage rgb:- 2>/dev/null | md5sum
    else
      import -window "$target" rgb:- 2>/dev/null | md5sum
    fi
  }
  # The visible window whose name begins with the title, asked again while
  # the program makes and drops windows.
  find_window() {
    xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n1
  }
  kept=
  done_step=
  for step in "${steps[@]}"; do
    read -r action a b <<<"$step"
    case "$action" in
      shot)
        read -r _ x y width height <<<"$step"
        area=
        [ -z "${height:-}" ] || area=${width}x${height}+${x}+${y}
        kept=$(picture)
        continue ;;
      window)
        title=${step#window}; title=${title# }
        if [ -z "$title" ]; then target=$main_window; continue; fi
        target=
        for _ in $(seq 150); do
          target=$(find_window "$title")
          [ -n "$target" ] && break
          sleep 0.2
        done
        [ -n "$target" ] || { echo "no window $title: $step"; status=1; target=$main_window; }
        sleep 1
        continue ;;
      gone)
        title=${step#gone }
        for _ in $(seq 75); do
          [ -z "$(find_window "$title")" ] && break
          sleep 0.2
        done
        [ -z "$(find_window "$title")" ] || { echo "the window is still there: $step"; status=1; }
        continue ;;
      count)
        read -r _ name expected pattern <<<"$step"
        found=$(grep -cE -- "$pattern" "$work/$name" 2>/dev/null)
        [ "${found:-0}" = "$expected" ] ||
          { echo "$name has ${found:-no} lines matching, not $expected: $step"; status=1; }
        continue ;;
      file)
        case "$b" in
          png) head -c 8 "$work/$a" 2>/dev/null | od -An -tx1 | tr -d ' \n' | grep -qx '89504e470d0a1a0a' ;;
          svg) xmllint --nonet --noout "$work/$a" 2>/dev/null && grep -q '<svg' "$work/$a" ;;
          *) false ;;
        esac || { echo "no $b picture $a: $step"; status=1; }
        continue ;;
      differs)
        [ "$(picture)" != "$kept" ] ||
          { echo "the window did not change after: $done_step"; status=1; }
        continue ;;
    esac
    case "$action" in
      click) xdotool mousemove --window "$target" "$a" "$b" click 1 ;;
      rclick) xdotool mousemove --window "$target" "$a" "$b" click 3 ;;
      dclick) xdotool mousemove --window "$target" "$a" "$b" click --repeat 2 --delay 80 1 ;;
      drag)
        read -r _ x1 y1 x2 y2 <<<"$step"
        xdotool mousemove --window "$target" "$x1" "$y1" mousedown 1 sleep 0.3 \
          mousemove --window "$target" $(( (x1 + x2) / 2 )) $(( (y1 + y2) / 2 )) sleep 0.3 \
          mousemove --window "$target" "$x2" "$y2" sleep 0.3 mouseup 1 ;;
      key) xdotool windowactivate --sync "$target" key --clearmodifiers "$a" ;;
      press) read -ra names <<<"${step#press }"; xdotool key --clearmodifiers --delay 150 "${names[@]}" ;;
      type) text=${step#type }; xdotool type --delay 20 "${text//@WORK@/$work}" ;;
      *) echo "unknown step: $step"; exit 1 ;;
    esac >/dev/null 2>&1
    done_step=$step
    sleep 1
  done
  # On a busy machine a key can reach the screen before the window has the
  # focus: the close is tried again, a few times, before it counts as failed.
  for _ in 1 2 3; do
    kill -0 "$program_pid" 2>/dev/null || break
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+F4 >/dev/null 2>&1
    for _ in $(seq 150); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  done
  if kill -0 "$program_pid" 2>/dev/null; then
    echo "the program did not end after its main window was closed"
    status=1
  fi
fi

# Any of the toolkit's libraries (Gtk, Gdk, GLib, its settings store) writes
# "NAME-WARNING **" or "NAME-CRITICAL **".
if grep -E '[A-Za-z]-(CRITICAL|WARNING) \*\*' "$work/stderr.txt"; then
  echo "the toolkit complained (lines above)"
  status=1
fi
if grep -E 'runtime error:|ERROR: [A-Za-z]+Sanitizer' "$work/stderr.txt"; then
  echo "a sanitizer reported a fault (lines above)"
  status=1
fi
exit "$status"
