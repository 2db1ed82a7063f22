#!/bin/sh
# Quick taps from the real keyboard, as a player makes them: the game runs in real time in an
# 800 x 600 window under Xvfb with openbox managing it, and xdotool taps Esc (the intro logos
# give way to the main menu), then Alt+Enter five times in a row, each press and release within
# a few milliseconds. Every tap must switch full screen, on and off in turn, with config.ini
# following, and none may choose the main menu's focused row.
# Usage: full_screen_taps.sh GAME BIN_DIR WORK   (under xvfb-run with a 1024x768 screen)
set -u
taps=5
. "$(dirname "$0")/window_game.sh"

# No input script (it would shut out the real keyboard) and no fixed frame step: real time, at
# the game's own frame cap, as a player plays.
ALSOFT_DRIVERS=null "$game_bin" --data "$game" --window --state-log "$work/state.jsonl" \
  >"$work/game.out" 2>&1 &
pid=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Brumblewick$' | head -n 1)
[ -n "$wid" ] || fail "the game window did not appear"

size() { xdotool getwindowgeometry "$wid" 2>/dev/null | sed -n 's/ *Geometry: \([0-9]*x[0-9]*\).*/\1/p'; }
state() { tail -n 1 "$work/state.jsonl" 2>/dev/null | sed -n 's/.*"GameState":\(-\{0,1\}[0-9]*\).*/\1/p'; }
alive() { kill -0 "$pid" 2>/dev/null || fail "the game ended early: $(cat "$work/game.out")"; }
in_state() { alive; [ "$(state)" = "$1" ]; }
shows() { # shows SIZE FULL_SCREEN: the window and config.ini as expected
  alive
  [ "$(size)" = "$1" ] && grep -qx "full_screen=$2" "$game/config.ini"
}
focus() { xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || xdotool windowfocus --sync "$wid"; }

wait_for 60 in_state -1 || fail "the intro logos did not start (state $(state))"
focus
xdotool key Escape
wait_for 30 in_state 0 || fail "a tap of Esc did not skip the intro logos (state $(state))"

expect_size=800x600
expect_setting=0
tap=1
while [ $tap -le $taps ]; do
  if [ $expect_setting = 0 ]; then expect_size=1024x768 expect_setting=1; else expect_size=800x600 expect_setting=0; fi
  focus
  xdotool key alt+Return
  wait_for 30 shows $expect_size $expect_setting ||
    fail "tap $tap of Alt+Enter: the window is $(size), config.ini not full_screen=$expect_setting"
  # Let the switch settle before the next tap, so each tap is seen on its own.
  sleep 0.5
  shows $expect_size $expect_setting || fail "tap $tap of Alt+Enter switched more than once"
  tap=$((tap + 1))
done
in_state 0 || fail "the taps left the main menu for state $(state) (Alt+Enter chose a row?)"
echo "full-screen taps test passed: $taps taps, $taps switches"
