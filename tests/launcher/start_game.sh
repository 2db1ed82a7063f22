#!/bin/sh
# Runs the real launcher (under Xvfb) in a scratch folder beside a stand-in game, ticks full
# screen, rebinds keys, presses "Start game" and "Exit" with xdotool and checks config.ini and
# what was started.
# Usage: start_game.sh LAUNCHER BIN_DIR   (BIN_DIR holds gfx/launcher.png)
set -u
launcher_bin=$1
bin_dir=$2
command -v xdotool >/dev/null 2>&1 || { echo "FAIL: xdotool is missing (scripts/deps.sh installs it)"; exit 1; }

work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/game/config.ini" ] && { echo "--- config.ini:"; cat "$work/game/config.ini"; }
  exit 1
}

game="$work/game"
mkdir -p "$game/gfx" "$work/elsewhere"
cp "$launcher_bin" "$game/launcher"
[ -f "$bin_dir/gfx/launcher.png" ] && cp "$bin_dir/gfx/launcher.png" "$game/gfx/"

# The stand-in game notes that it ran and with how many arguments.
cat > "$game/brumblewick" <<'EOF'
#!/bin/sh
echo "started $#" > "$(dirname "$0")/game_started"
EOF
chmod +x "$game/brumblewick"
# A decoy in the directory the launcher is started from: it must never run.
printf '#!/bin/sh\ntouch "%s/decoy_started"\n' "$work" > "$work/elsewhere/brumblewick"
chmod +x "$work/elsewhere/brumblewick"

cat > "$game/config.ini" <<'EOF'
[setup]
debug=1
intro=0
showfps=1
res_x=1024
res_y=768
gfx_detail=4
full_screen=0
lang=pl
vol_sfx=0.25
[notes]
owner=player one
EOF

# Button centres in window pixels: "Start game" at 11,252 300 x 25, "Exit" at 317,252 150 x 25,
# the full-screen box at 249,204 and "Controls..." at 249,223 94 x 19.
start_x=161; start_y=264; exit_x=392; exit_y=264
full_screen_x=257; full_screen_y=212; controls_x=296; controls_y=232
# In the controls dialog: the key columns' centres, the rows' centres (jump is the third row,
# throw the fifth) and "Close".
key1_x=147; key2_x=243; jump_y=91; throw_y=143; close_x=243; close_y=246

open_launcher() {
  (cd "$work/elsewhere" && exec "$game/launcher") &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mossgate Launcher$' | head -n 1)
  [ -n "$wid" ] || fail "the launcher window did not appear"
  sleep 0.5 # let it draw once
}

wait_for() { # wait_for SECONDS TEST...
  t=$(($1 * 10)); shift
  while [ $t -gt 0 ]; do
    "$@" && return 0
    sleep 0.1
    t=$((t - 1))
  done
  return 1
}

# ---- the controls dialog: a clicked key button takes the next key ----
open_launcher
xdotool mousemove --window "$wid" $full_screen_x $full_screen_y click 1
xdotool mousemove --window "$wid" $controls_x $controls_y click 1
did=$(timeout 10 xdotool search --sync --onlyvisible --name '^Controls$' | head -n 1)
[ -n "$did" ] || fail "the controls dialog did not appear"
sleep 0.3
press() { # press X Y KEY: click a key button of the dialog, then press KEY
  xdotool mousemove --window "$did" "$1" "$2" click 1
  sleep 0.2
  xdotool key "$3"
  sleep 0.2
}
press $key1_x $jump_y j         # jump's first key becomes J
press $key2_x $jump_y BackSpace # jump keeps its first key only
press $key1_x $throw_y Escape   # throw stays as it was, the dialog stays open
xdotool search --onlyvisible --name '^Controls$' >/dev/null || fail "Escape closed the dialog"
xdotool mousemove --window "$did" $close_x $close_y click 1
wait_for 5 sh -c '! xdotool search --onlyvisible --name "^Controls$" >/dev/null' ||
  fail "Close did not close the controls dialog"

# ---- "Start game" writes config.ini and starts the game beside the launcher ----
xdotool mousemove --window "$wid" $start_x $start_y click 1
wait_for 10 test -f "$game/game_started" || fail "the stand-in game was not started"
[ "$(cat "$game/game_started")" = "started 0" ] || fail "the game got arguments"
[ -e "$work/decoy_started" ] && fail "the program in the current directory was started"

ini="$game/config.ini"
for line in full_screen=1 lang=pl gfx_detail=4 vol_sfx=0.2 vol_music=1 gamma=1 mouse_sens=1 \
  res_x=1280 res_y=1024 debug=1 intro=0 showfps=1 "owner=player one" "[controls]" jump=J \
  throw=Space left=A,Left pause=Escape; do
  grep -qxF "$line" "$ini" || fail "config.ini lacks '$line'"
done
grep -q 'lang=eng\|full_screen=0' "$ini" && fail "config.ini holds a value nobody chose"
ls "$game" | grep -q '^config.ini.' && fail "a temporary file was left behind"

# ---- dragging the picture moves the borderless window along ----
position() { xdotool getwindowgeometry "$wid" | sed -n 's/ *Position: \([0-9]*,[0-9]*\).*/\1/p'; }
before=$(position)
xdotool mousemove --window "$wid" 240 60 mousedown 1
xdotool mousemove_relative --sync 30 20
xdotool mousemove_relative --sync 10 5
xdotool mouseup 1
bx=${before%,*}; by=${before#*,}
moved_along() { [ "$(position)" = "$((bx + 40)),$((by + 25))" ]; }
# A busy machine may take a moment to deliver the last motion and the move it causes.
wait_for 5 moved_along || fail "drag moved the window from $before to $(position)"

# ---- "Exit" ends the launcher; the game it started is not its business ----
xdotool mousemove --window "$wid" $exit_x $exit_y click 1
wait_for 10 sh -c "! kill -0 $pid 2>/dev/null" || fail "Exit did not end the launcher"
wait "$pid" 2>/dev/null
pid=""

# ---- no game beside the launcher: it says so in a message ----
rm "$game/brumblewick" "$game/game_started"
open_launcher
xdotool mousemove --window "$wid" $start_x $start_y click 1
count_windows() {
  [ "$(xdotool search --onlyvisible --name '^Mossgate Launcher$' | wc -l)" -ge 2 ]
}
wait_for 10 count_windows || fail "no message when the game cannot be started"
[ -e "$work/decoy_started" ] && fail "the program in the current directory was started"

echo "launcher start test passed"
exit 0
