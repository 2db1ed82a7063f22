#!/usr/bin/env python3
"""Random-input soak: plays the game headless on random input scripts, one seeded run after
another on the same data folder (so the profiles and config.ini the runs save are what the next
run loads), until the frames asked for have been played. A run that quits early is followed by
the next seed. Fails on a non-zero exit, any sanitizer report, or a frame that takes longer than
--max-frame-seconds of wall-clock time. A frame's time is measured between state-log lines (the
game flushes one a tick), shared among the frames presented in between: a splash sequence or a
level load presents several frames within one tick."""

import argparse
import hashlib
import os
import random
import re
import shutil
import subprocess
import sys
import time

SCREEN_W, SCREEN_H = 800, 600  # the game's pixels at the shipped resolution
KEYS = ["W", "A", "S", "D", "X", "Z", "UP", "DOWN", "LEFT", "RIGHT", "SPACE", "ESC",
        "Return", "Tab", "Backspace", "F11"]
# Play moves right and confirms menus: these come up more often, so runs get into levels.
KEY_WEIGHTS = [3, 2, 1, 5, 1, 1, 2, 1, 2, 5, 3, 1, 4, 1, 1, 1]
PAD_BUTTONS = ["a", "b", "x", "y", "start", "back", "up", "down", "left", "right"]
POLL_SECONDS = 0.02
PLAYER_FILES = ("debug.log", "profiles", "config.ini")
FRAME_FIELD = re.compile(rb'"frame":(\d+)')
HANG_SECONDS = 60  # no frame at all for this long: the run hangs
SANITIZER_MARKS = ("AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer",
                   "runtime error:")


def input_script(seed, frames):
    """Random keys held for a while, pointer moves and clicks, pad presses and stick pushes."""
    rng = random.Random(seed)
    events = []  # (frame, line)
    for frame in range(frames):
        roll = rng.random()
        if roll < 0.06:
            key = rng.choices(KEYS, KEY_WEIGHTS)[0]
            hold = rng.randint(1, 90)
            events.append((frame, f"{frame} key down {key}"))
            events.append((frame + hold, f"{frame + hold} key up {key}"))
        elif roll < 0.09:
            x, y = rng.randrange(SCREEN_W), rng.randrange(SCREEN_H)
            events.append((frame, f"{frame} mouse {x} {y}"))
        elif roll < 0.11:
            button = rng.choice(["button1", "button1", "button2", "button3"])
            events.append((frame, f"{frame} {button} down"))
            events.append((frame + 2, f"{frame + 2} {button} up"))
        elif roll < 0.13:
            button = rng.choice(PAD_BUTTONS)
            hold = rng.randint(1, 40)
            events.append((frame, f"{frame} pad down {button}"))
            events.append((frame + hold, f"{frame + hold} pad up {button}"))
        elif roll < 0.15:
            axis = rng.choice(["leftx", "lefty"])
            value = rng.choice([-1.0, -0.7, -0.2, 0.0, 0.3, 0.7, 1.0])
            events.append((frame, f"{frame} pad axis {axis} {value}"))
    events.sort(key=lambda e: e[0])
    return "".join(line + "\n" for _, line in events)


def play(game, data, work, seed, frames, max_frame):
    """One run; returns (frames presented, longest frame in seconds, failure or None)."""
    script = os.path.join(work, f"input-{seed}.txt")
    with open(script, "w") as f:
        f.write(input_script(seed, frames))
    state_log = os.path.join(work, "state.jsonl")
    if os.path.exists(state_log):
        os.remove(state_log)
    err_path = os.path.join(work, "stderr.txt")
    cmd = [game, "--headless", "--fixed-frame-ms", "16", "--seed", str(seed), "--frames",
           str(frames), "--input", script, "--data", data, "--state-log", state_log]
    with open(err_path, "w") as err:
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=err,
                                stdin=subprocess.DEVNULL)
        frame, longest, failure = 0, 0.0, None
        offset, last_tick, started = 0, None, time.monotonic()
        while True:
            done = proc.poll() is not None
            now = time.monotonic()
            if os.path.exists(state_log):
                with open(state_log, "rb") as log:
                    log.seek(offset)
                    chunk = log.read()
                whole = chunk[:chunk.rfind(b"\n") + 1]  # a line being written waits
                offset += len(whole)
                frames = [int(m) for m in FRAME_FIELD.findall(whole)]
                if frames:
                    # Lines read in one poll came within one poll of each other.
                    if last_tick is not None:
                        longest = max(longest, (now - last_tick) / max(1, frames[-1] - frame))
                    frame = frames[-1]
                    last_tick = now
            if done:
                break
            if now - (last_tick or started) > HANG_SECONDS:
                proc.kill()
                proc.wait()
                failure = f"no frame for {HANG_SECONDS} s after frame {frame}"
                break
            time.sleep(POLL_SECONDS)
    with open(err_path, errors="replace") as f:
        stderr = f.read()
    if failure is None and proc.returncode != 0:
        failure = f"exit code {proc.returncode}"
    if failure is None and any(mark in stderr for mark in SANITIZER_MARKS):
        failure = "a sanitizer report"
    if failure is None and longest > max_frame:
        failure = f"a frame took {longest:.2f} s"
    if failure:
        failure += f" (seed {seed}, script {script})\n{stderr[-20000:]}"
    return frame, longest, failure


def saved_files(data):
    """A digest of each profile and of config.ini, to tell which files a run wrote."""
    digests = {}
    paths = [os.path.join(data, "config.ini")]
    profiles = os.path.join(data, "profiles")
    if os.path.isdir(profiles):
        paths += [os.path.join(profiles, n) for n in sorted(os.listdir(profiles))]
    for path in paths:
        if os.path.isfile(path):
            with open(path, "rb") as f:
                digests[os.path.relpath(path, data)] = hashlib.sha1(f.read()).hexdigest()
    return digests


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--game", required=True)
    ap.add_argument("--data", required=True, help="the built data folder, copied once")
    ap.add_argument("--work", required=True, help="scratch folder, emptied first")
    ap.add_argument("--frames", type=int, default=20000, help="frames in all")
    ap.add_argument("--run-frames", type=int, default=2500, help="frames of one run at most")
    ap.add_argument("--seed", type=int, default=1, help="the first run's seed")
    ap.add_argument("--max-frame-seconds", type=float, default=1.0)
    args = ap.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    data = os.path.join(args.work, "game")
    # The player's own files of an earlier run stay behind; the shipped defaults come along.
    shutil.copytree(args.data, data, ignore=lambda d, names: [
        n for n in names if os.path.samefile(d, args.data) and n in PLAYER_FILES])
    played, seed, worst = 0, args.seed, 0.0
    profile_saves = config_saves = 0
    while played < args.frames:
        frames = min(args.run_frames, args.frames - played)
        before = saved_files(data)
        frames_run, longest, failure = play(args.game, data, args.work, seed, frames,
                                       args.max_frame_seconds)
        after = saved_files(data)
        wrote = sorted(n for n in after if before.get(n) != after[n])
        profile_saves += any(n != "config.ini" for n in wrote)
        config_saves += "config.ini" in wrote
        worst = max(worst, longest)
        print(f"soak: seed {seed}: {frames_run} frames, longest {longest:.3f} s, "
              f"wrote {', '.join(wrote) or 'nothing'}", flush=True)
        if failure:
            print(f"soak: FAILED: {failure}", flush=True)
            return 1
        played += max(frames_run, 1)
        seed += 1
    runs = seed - args.seed
    print(f"soak: {played} frames in {runs} runs, longest frame {worst:.3f} s; "
          f"{profile_saves} runs saved a profile, {config_saves} saved config.ini")
    return 0


if __name__ == "__main__":
    sys.exit(main())
