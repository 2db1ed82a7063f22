#!/bin/sh
# Runs the real game in a 800 x 600 window under Xvfb with openbox managing it, presses
# Alt+Enter and later F11 through an input script, and watches the window with xdotool: full
# screen takes the whole 1024 x 768 screen and config.ini says full_screen=1, then the window
# comes back at 800 x 600 with full_screen=0. The chord in the main menu must not choose its
# focused row either.
# Usage: full_screen.sh GAME BIN_DIR WORK   (under xvfb-run with a 1024x768 screen)
set -u
. "$(dirname "$0")/window_game.sh"

# No fixed frame step: real time keeps the frame cap (the display's refresh rate, 60 Hz when
# unknown), so each gap of frames below lasts at least its frames / 60 seconds however fast
# the machine draws, and the polls below see every stage. Esc skips the intro logos first:
# in the main menu Enter alone would start a campaign.
cat >"$work/input.txt" <<'SCRIPT'
10 key down ESC
12 key up ESC
# Alt+Enter: Left Alt is DirectInput code 56.
120 key down 56
120 key down Return
124 key up Return
124 key up 56
300 key down F11
304 key up F11
SCRIPT

ALSOFT_DRIVERS=null "$game_bin" --data "$game" --window --input "$work/input.txt" --frames 480 \
  --state-log "$work/state.jsonl" >"$work/game.out" 2>&1 &
pid=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Brumblewick$' | head -n 1)
[ -n "$wid" ] || fail "the game window did not appear"

size() { xdotool getwindowgeometry "$wid" 2>/dev/null | sed -n 's/ *Geometry: \([0-9]*x[0-9]*\).*/\1/p'; }
frame() { tail -n 1 "$work/state.jsonl" 2>/dev/null | sed -n 's/^{"frame":\([0-9]*\).*/\1/p'; }
setting() { grep -qx "full_screen=$1" "$game/config.ini"; }
stage() { # stage SIZE FULL_SCREEN BEFORE_FRAME: the window and config.ini as expected
  kill -0 "$pid" 2>/dev/null || fail "the game ended early: $(cat "$work/game.out")"
  [ "$(size)" = "$1" ] && setting "$2" || return 1
  f=$(frame)
  [ "${f:-0}" -lt "$3" ] || fail "$1 with full_screen=$2 seen only at frame $f"
}

wait_for 60 stage 800x600 0 120 || fail "no 800x600 window before Alt+Enter: $(size)"
wait_for 60 stage 1024x768 1 300 || fail "Alt+Enter: the window is $(size), not full screen"
wait_for 60 stage 800x600 0 480 || fail "F11: the window is $(size), not back at 800x600"

wait_for 60 sh -c "! kill -0 $pid 2>/dev/null" || fail "the game did not end after its frames"
wait "$pid"
rc=$?
pid=""
[ $rc -eq 0 ] || fail "the game exited with $rc: $(cat "$work/game.out")"
states=$(sed -n 's/.*"GameState":\(-\{0,1\}[0-9]*\).*/\1/p' "$work/state.jsonl" | uniq | tr '\n' ' ')
[ "$states" = "-1 3 0 " ] || fail "states entered: $states (Alt+Enter chose a menu row?)"
echo "full-screen test passed"
