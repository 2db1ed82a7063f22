#!/usr/bin/env python3
"""Turns a replay plan (what a player does, by place and by event) into an input script (what
the player pressed, by frame) by playing the real game headless and watching its state log.

A plan is a list of moves, one a line, '#' starts a comment:
  right X / left X    hold the arrow key (the other one released) until the hero passes x X
  to X                right X or left X, whichever way x X lies (a chase may end either side)
  stop                release both arrow keys
  hop FROM TO         run to FROM, jump there, steer to TO in the air, let go and land
  jump [N]            hold the up arrow for N frames (default 3)
  throw               press Space once: a snowball, thrown the way the hero faces
  fire [N]            throw until an enemy fewer is about (at most N snowballs, default 4)
  stomp [N]           jump and steer onto the nearest enemy until it is gone (at most N jumps)
  click FX FY         point the mouse at (FX*W, FY*H) and click once (menus, splashes)
  press KEY / release KEY / tap KEY [N]
  wait N              let N frames pass
  paused MS           the game's clock ran MS ms on between two frames here (a menu pauses
                      after a confirmed choice), so 'ms' is frames times frame time plus these
  until EXPR [within N]   let frames pass until EXPR holds (a Python expression over the state
                      log's fields, e.g. "PlayerY > 8 and PlayerVY == 0", with sin, cos and
                      ms, the game's clock); fails after N frames
  land                until the hero stands again (a jump or fall is over)
  expect EXPR         fail unless EXPR holds now
  include FILE        the moves of another plan (relative to this one)
Frame counts (wait, within, jump, tap) are 16-ms frames, scaled when the frame time differs.
Every 'until' plays the game from frame 0 with the input so far, so the script it writes is
exactly what the game saw. The plan fails loudly when the hero dies.

  director.py --game build/bin/brumblewick --data DIR --plan level0.plan --out level0.txt
              [--start-level N] [--frame-ms 16] [--seed 1] [--width 1280 --height 1024]
              [--profiles DIR] [--cache FILE]
"""
import argparse
import hashlib
import json
import math
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

KEY_CODES = {"LEFT", "RIGHT", "UP", "DOWN", "SPACE", "ESC", "W", "A", "S", "D", "X", "Z"}
# Frame counts in plans and here are 16-ms frames; other frame times scale them.
PLAN_FRAME_MS = 16
DEFAULT_WITHIN = 6000  # frames an 'until' may wait before the plan is called broken
JUMP_FRAMES = 3
CLICK_FRAMES = 2
FIRE_TRIES = 4
FIRE_WAIT = 70  # frames a snowball may fly before the next is thrown
FIRE_CLOSE = 8  # units: near enough to an enemy that a volley that missed is thrown again
STOMP_TRIES = 6
CHASE_STEP = 6  # frames between looks while steering after an enemy
CHASE_DEADBAND = 0.3  # units: near enough above it to stop steering


class PlanError(Exception):
    pass


class Director:
    def __init__(self, args):
        self.args = args
        self.events = []  # (frame, text) in the order they were made
        self.frame = 0
        self.held = set()
        self.last = None  # the state-log record of the current frame, once known
        self.lives = None
        self.runs = 0
        self.paused_ms = 0  # the clock's lead over frames times frame time
        self.cache = {}
        # Cached results stay good while the game and its data stay the same.
        stamps = [os.path.getmtime(args.game), os.path.getmtime(os.path.join(args.data, "config.ini"))]
        for top, _, files in os.walk(os.path.join(args.data, "lvl"), followlinks=True):
            stamps += [os.path.getmtime(os.path.join(top, f)) for f in files]
        if args.profiles:
            for top, _, files in os.walk(args.profiles):
                stamps += [os.path.getmtime(os.path.join(top, f)) for f in files]
        self.stamp = (f"{max(stamps)}|{args.start_level}|{args.frame_ms}|{args.seed}|"
                      f"{args.width}x{args.height}|{args.profiles}")
        if args.cache and os.path.exists(args.cache):
            with open(args.cache) as f:
                self.cache = json.load(f)

    # -- the input script -------------------------------------------------------------------
    def add(self, text):
        self.events.append((self.frame, text))

    def script(self):
        return "".join(f"{f} {t}\n" for f, t in self.events)

    def key(self, name, down):
        if name not in KEY_CODES and not name.isdigit():
            raise PlanError(f"unknown key {name}")
        if down == (name in self.held):
            return
        self.add(f"key {'down' if down else 'up'} {name}")
        (self.held.add if down else self.held.discard)(name)

    def mouse(self, fx, fy):
        self.add(f"mouse {round(fx * self.args.width)} {round(fy * self.args.height)}")

    # -- playing the game ---------------------------------------------------------------------
    def play_until(self, test, within, what):
        """Plays from frame 0 and returns the first record at or after the current frame for
        which test(record) holds (remembered in the cache while game and input are the same)."""
        key = hashlib.sha1(f"{self.stamp}|{self.script()}|{self.frame}|{what}".encode()).hexdigest()
        if key in self.cache:
            self.frame = self.cache[key]["frame"]
            self.last = self.cache[key]
            return self.last
        found = self.play(test, within, what)
        self.cache[key] = found
        self.save_cache()
        return found

    def save_cache(self):
        # After every run, so a long plan interrupted keeps what it learned.
        if not self.args.cache:
            return
        with open(self.args.cache + ".tmp", "w") as f:
            json.dump(self.cache, f)
        os.replace(self.args.cache + ".tmp", self.args.cache)

    def play(self, test, within, what):
        self.runs += 1
        with tempfile.TemporaryDirectory() as tmp:
            script = os.path.join(tmp, "input.txt")
            log = os.path.join(tmp, "state.fifo")
            with open(script, "w") as f:
                f.write(self.script())
            os.mkfifo(log)
            cmd = [self.args.game, "--data", self.args.data, "--headless", "--fixed-frame-ms",
                   str(self.args.frame_ms), "--seed", str(self.args.seed), "--input", script,
                   "--state-log", log, "--frames", str(self.frame + within + 1)]
            if self.args.start_level is not None:
                cmd += ["--start-level", str(self.args.start_level)]
            self.fresh_profiles()
            env = dict(os.environ, ALSOFT_DRIVERS="null")
            proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    env=env)
            found = None
            try:
                with open(log) as stream:
                    for line in stream:
                        # Frames before this one were watched by the run that reached it, with the
                        # same input: only the frame number of each is needed.
                        if int(line[9:line.index(",", 9)]) < self.frame:
                            continue
                        rec = json.loads(line)
                        self.watch_lives(rec)
                        if test(rec):
                            found = rec
                            break
            finally:
                proc.kill()
                proc.wait()
        if found is None:
            raise PlanError(f"{what}: not within {within} frames of frame {self.frame}")
        self.frame = found["frame"]
        self.last = found
        return found

    def fresh_profiles(self):
        """Every run starts from no saved game, as a new player would, or from the saved games
        given with --profiles (a game part-way through the campaign)."""
        profiles = os.path.join(self.args.data, "profiles")
        shutil.rmtree(profiles, ignore_errors=True)
        if self.args.profiles:
            shutil.copytree(self.args.profiles, profiles)
        else:
            os.makedirs(os.path.join(profiles, "profile0"))

    def watch_lives(self, rec):
        if rec.get("GameState") != 2 or "PlayerLives" not in rec:
            return
        if rec.get("PlayerDead"):
            raise PlanError(f"the hero died at frame {rec['frame']}, x {rec['PlayerX']:.2f}")

    # -- the moves ----------------------------------------------------------------------------
    def condition(self, expr):
        code = compile(expr, "<until>", "eval")
        # 'ms' is the game's clock (lifts swing on it: sin(ms * 0.001)).
        names = {"abs": abs, "min": min, "max": max, "sin": math.sin, "cos": math.cos}
        step, paused = self.args.frame_ms, self.paused_ms
        return lambda rec: bool(eval(code, names, dict(rec, ms=rec["frame"] * step + paused)))

    def now(self, what):
        """The state-log record of the current frame."""
        return self.play_until(lambda r: True, 1, what)

    def volley(self, tries, before, where):
        """Throws up to `tries` snowballs; true once an enemy is gone."""
        for _ in range(tries):
            self.run_move(["throw"], where)
            try:
                self.play_until(lambda r: r["EnemiesActive"] < before, self.frames(FIRE_WAIT),
                                "fire")
                return True
            except PlanError:
                self.frame += self.frames(FIRE_WAIT)
        return False

    def close_in(self, before, where):
        """Walks towards the nearest enemy until it is within FIRE_CLOSE, facing it, or until
        the last snowball of a volley, still flying, brings the enemies below `before`."""
        rec = self.now("look")
        way = "RIGHT" if rec["NearestEnemyX"] > rec["PlayerX"] else "LEFT"
        self.key(way, True)
        self.play_until(lambda r: abs(r["NearestEnemyX"] - r["PlayerX"]) < FIRE_CLOSE
                        or r["EnemiesActive"] < before, self.frames(DEFAULT_WITHIN), "close in")
        self.run_move(["stop"], where)

    def frames(self, n):
        """A count of 16-ms frames in this run's frames (at least 1)."""
        return max(1, round(int(n) * PLAN_FRAME_MS / self.args.frame_ms))

    def run_move(self, words, where):
        op, rest = words[0], words[1:]
        within = self.frames(DEFAULT_WITHIN)
        if len(rest) >= 2 and rest[-2] == "within":
            within = self.frames(rest[-1])
            rest = rest[:-2]
        if op in ("right", "left"):
            x = float(rest[0])
            self.key("LEFT" if op == "right" else "RIGHT", False)
            self.key(op.upper(), True)
            cmp = (lambda r: r["PlayerX"] >= x) if op == "right" else (lambda r: r["PlayerX"] <= x)
            self.play_until(lambda r: r.get("GameState") == 2 and cmp(r), within, f"{op} {x}")
        elif op == "to":
            here = self.now("look")["PlayerX"]
            self.run_move(["right" if here < float(rest[0]) else "left", rest[0]], where)
        elif op == "hop":
            start, to = float(rest[0]), float(rest[1])
            way = "right" if to >= start else "left"
            self.run_move([way, rest[0]], where)
            self.run_move(["jump"], where)
            self.run_move([way, rest[1]], where)
            self.run_move(["stop"], where)
            self.run_move(["land"], where)
        elif op == "stop":
            self.key("LEFT", False)
            self.key("RIGHT", False)
        elif op == "jump":
            n = self.frames(rest[0] if rest else JUMP_FRAMES)
            self.key("UP", True)
            self.frame += n
            self.key("UP", False)
        elif op == "throw":
            self.key("SPACE", True)
            self.frame += self.frames(JUMP_FRAMES)
            self.key("SPACE", False)
        elif op == "fire":
            tries = int(rest[0]) if rest else FIRE_TRIES
            before = self.now("count")["EnemiesActive"]
            if self.volley(tries, before, where):
                return
            # Enemies walk at a speed drawn when they appear, so one may still be out of a
            # snowball's reach where the plan stood: walk up to it and throw again.
            self.close_in(before, where)
            if self.now("count")["EnemiesActive"] < before:
                return
            if not self.volley(tries, before, where):
                raise PlanError(f"{2 * tries} snowballs and still {before} enemies about")
        elif op == "stomp":
            tries = int(rest[0]) if rest else STOMP_TRIES
            before = self.now("count")["EnemiesActive"]
            for _ in range(tries):
                self.run_move(["jump"], where)
                airborne = False
                while True:
                    rec = self.now("look")
                    if rec["EnemiesActive"] < before:
                        self.run_move(["stop"], where)
                        return
                    if rec["PlayerVY"] != 0:
                        airborne = True
                    elif airborne:
                        break
                    dx = rec["NearestEnemyX"] - rec["PlayerX"]
                    self.key("RIGHT", dx > CHASE_DEADBAND)
                    self.key("LEFT", dx < -CHASE_DEADBAND)
                    self.frame += self.frames(CHASE_STEP)
            raise PlanError(f"{tries} jumps and still {before} enemies about")
        elif op == "click":
            self.mouse(float(rest[0]), float(rest[1]))
            self.frame += 1
            self.add("button1 down")
            self.frame += self.frames(CLICK_FRAMES)
            self.add("button1 up")
            self.frame += 1
        elif op in ("press", "release"):
            self.key(rest[0], op == "press")
        elif op == "tap":
            n = self.frames(rest[1] if len(rest) > 1 else JUMP_FRAMES)
            self.key(rest[0], True)
            self.frame += n
            self.key(rest[0], False)
        elif op == "wait":
            self.frame += self.frames(rest[0])
        elif op == "paused":
            self.paused_ms += int(rest[0])
        elif op == "until":
            expr = " ".join(rest)
            self.play_until(self.condition(expr), within, f"until {expr}")
        elif op == "land":
            start = self.frame + 1
            self.play_until(
                lambda r: r["frame"] >= start and r.get("PlayerVY") == 0, within, "land")
        elif op == "expect":
            expr = " ".join(rest)
            rec = self.now("expect")
            if not self.condition(expr)(rec):
                raise PlanError(f"expected {expr} at frame {self.frame}: {json.dumps(rec)}")
        else:
            raise PlanError(f"unknown move {op}")

    def run_plan(self, path):
        with open(path) as f:
            lines = f.readlines()
        for number, line in enumerate(lines, 1):
            words = shlex.split(line, comments=True)
            if not words:
                continue
            where = f"{path}:{number}"
            if words[0] == "include":
                self.run_plan(os.path.join(os.path.dirname(path), words[1]))
                continue
            try:
                self.run_move(words, where)
            except PlanError as e:
                raise PlanError(f"{where}: {e}") from None
            if self.args.verbose and self.last:
                r = self.last
                print(f"{where:>28} frame {self.frame:6d}  x {r.get('PlayerX', 0):8.2f} "
                      f"y {r.get('PlayerY', 0):6.2f} vy {r.get('PlayerVY', 0):5.2f} "
                      f"goals {r.get('GoalsLeft')} hp {r.get('PlayerHealth')} "
                      f"ammo {r.get('PlayerAmmo')} en {r.get('EnemiesActive')} "
                      f"state {r.get('GameState')}",
                      file=sys.stderr)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("--game", required=True)
    p.add_argument("--data", required=True)
    p.add_argument("--plan", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--start-level", type=int)
    p.add_argument("--frame-ms", type=float, default=16)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--width", type=int, default=1280)
    p.add_argument("--height", type=int, default=1024)
    p.add_argument("--cache", help="a file remembering where each 'until' stopped")
    p.add_argument("--profiles", help="the saved games every run starts from (default: none)")
    p.add_argument("-v", "--verbose", action="store_true")
    args = p.parse_args()
    d = Director(args)
    failure = None
    try:
        d.run_plan(args.plan)
    except PlanError as e:
        failure = f"director: {e}"
    finally:
        d.save_cache()
    # A broken plan still leaves its script behind (marked), to trace where it went wrong.
    header = (f"# Written by tools/replay/director.py from {os.path.basename(args.plan)} "
              f"({args.frame_ms:g} ms frames, seed {args.seed}"
              + (f", --start-level {args.start_level}" if args.start_level is not None else "")
              + f"); regenerate it rather than editing it. {d.frame} frames.\n")
    if failure:
        header = "# BROKEN: " + failure + "\n" + header
    with open(args.out, "w") as f:
        f.write(header + d.script())
    if failure:
        sys.exit(failure)
    print(f"director: {args.out}: {len(d.events)} events, {d.frame} frames, {d.runs} runs",
          file=sys.stderr)


if __name__ == "__main__":
    main()
