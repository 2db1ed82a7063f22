# Shared by the tests that play the real game in a window under Xvfb with openbox managing it
# (sourced; sets game_bin, bin_dir, work and game from the script's arguments GAME BIN_DIR
# WORK): the tools they need, fail and wait_for, a fresh game folder with an 800 x 600 windowed
# config.ini, openbox up, and the game and openbox stopped when the script ends.
game_bin=$1
bin_dir=$2
work=$3
for tool in xdotool xprop openbox; do
  command -v $tool >/dev/null 2>&1 || { echo "FAIL: $tool is missing (scripts/deps.sh installs it)"; exit 1; }
done

game="$work/game"
wm=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$game/config.ini" ] && { echo "--- config.ini:"; cat "$game/config.ini"; }
  [ -f "$game/debug.log" ] && { echo "--- debug.log (end):"; tail -n 20 "$game/debug.log"; }
  exit 1
}
wait_for() { # wait_for SECONDS TEST...: polls, so a slow machine only makes it slower
  t=$(($1 * 10)); shift
  while [ $t -gt 0 ]; do
    "$@" && return 0
    sleep 0.1
    t=$((t - 1))
  done
  return 1
}

rm -rf "$work"
mkdir -p "$game/profiles/profile0"
for item in "$bin_dir"/*; do
  case "$(basename "$item")" in debug.log | profiles | config.ini) ;; *) cp -r "$item" "$game/" ;; esac
done
printf '[setup]\nres_x=800\nres_y=600\nfull_screen=0\ngfx_detail=1\nintro=1\ndebug=0\nlang=pl\n' \
  >"$game/config.ini"

openbox >"$work/openbox.log" 2>&1 &
wm=$!
wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  fail "openbox did not come up"
