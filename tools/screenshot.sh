#!/bin/sh
# Takes a screenshot of the editor's window as it starts, on a private Xvfb
# display: tools/screenshot.sh [output.png] [scale]
# The output defaults to docs/screenshot.png; scale 2 opens the window at twice
# its size (the panel scales with the window) to check that it stays crisp:
# the run's settings give the window that place, as a last run would leave it.
set -eu

cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
scale=${2:-1}
program=./build/velto
[ -x "$program" ] || { echo "build the editor first: make build" >&2; exit 1; }

# The panel is 781 x 546 pixels at 100 %; the menu and status bars add about 50.
width=$((781 * scale))
height=$((546 * scale + 60))
screen="$((width + 100))x$((height + 100))x24"

# A display number nobody uses.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done

Xvfb ":$display" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT INT TERM

export DISPLAY=":$display"
# Settings of this run stay out of the user's own.
export XDG_CONFIG_HOME="$(mktemp -d)"
mkdir -p "$XDG_CONFIG_HOME/Velto"
printf '[Window]\nPlace=0 0 %s %s\n' "$width" "$height" >"$XDG_CONFIG_HOME/Velto/Velto.ini"
for _ in 1 2 3 4 5 6 7 8 9 10; do xwininfo -root >/dev/null 2>&1 && break; sleep 0.3; done

"$program" >/dev/null 2>&1 &
app=$!

# Wait for the window, then give it a moment to paint.
window=
for _ in $(seq 1 50); do
    window=$(xwininfo -root -tree 2>/dev/null | awk '/"Velto Editor"/ { print $1; exit }')
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "the editor's window did not appear" >&2; exit 1; }
sleep 1.5

mkdir -p "$(dirname "$out")"
import -display ":$display" -window "$window" "$out"
echo "wrote $out"
