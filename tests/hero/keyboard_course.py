#!/usr/bin/env python3
"""Plays the first stretch of campaign level 0 with real key presses.

The game runs windowed in its own Xvfb server and is steered with xdotool, watching the state
log: walk into the crate (a wall), a standing jump onto it, a running jump onto the first
plank, the lift up to the ledge beside it, the springboard up to the next ledge. The clock runs
at a fixed 16 ms a frame so that the steering, which reacts a frame or two late, lands its
jumps. Each milestone is checked; screenshots of them go to the output folder.

    tests/hero/keyboard_course.py build/bin/brumblewick build/bin /tmp/course

Needs Xvfb, xdotool and ImageMagick's import. Takes a few minutes under llvmpipe.
"""
import json
import os
import subprocess
import sys
import time

DISPLAY = ':77'
ENV = dict(os.environ, DISPLAY=DISPLAY, ALSOFT_DRIVERS='null')
ALTITUDE = 10  # level 0 stands this high: the heights below are its source's, plus this
SLOW = 8  # the game runs about this much slower than real time at 16 ms a frame
GAME, DATA, OUT = sys.argv[1:4] if len(sys.argv) == 4 else (None, None, None)
LOG = os.path.join(OUT or '.', 'course.jsonl')
failures = []
grabs = []


def sh(*args):
    return subprocess.run(args, env=ENV, capture_output=True, text=True).stdout.strip()


def state():
    with open(LOG, 'rb') as f:
        f.seek(0, 2)
        f.seek(max(0, f.tell() - 8192))
        lines = f.read().decode(errors='replace').strip().split('\n')
    for line in reversed(lines):
        try:
            return json.loads(line)
        except ValueError:
            continue
    return {}


def wait(pred, timeout=20.0):
    end = time.time() + timeout * SLOW
    while time.time() < end:
        s = state()
        if s and pred(s):
            return s
        time.sleep(0.02)
    return None


def down(key):
    sh('xdotool', 'keydown', key)


def up(key):
    sh('xdotool', 'keyup', key)


def tap(key, hold=0.06):
    down(key)
    time.sleep(hold)
    up(key)


def milestone(name, ok):
    s = state()
    grabs.append(subprocess.Popen(['import', '-window', 'root', '-crop', '800x600+240+212',
                                   os.path.join(OUT, name + '.png')], env=ENV))
    print('%-14s %s  x=%.2f y=%.2f support=%.2f surface=%d lift=%s' % (
        name, 'ok  ' if ok else 'FAIL', s['PlayerX'], s['PlayerY'], s['SupportTop'],
        s['PlayerSurface'], s['PlayerOnLift']), flush=True)
    if not ok:
        failures.append(name)


def walk_to(x, timeout=40):
    """Walks towards x, hopping over whatever stops the walk, and lets the slide run out."""
    right = state()['PlayerX'] < x
    key = 'd' if right else 'a'
    down(key)
    end = time.time() + timeout * SLOW
    while time.time() < end:
        s = state()
        if (s['PlayerX'] >= x) if right else (s['PlayerX'] <= x):
            break
        if s['ColX'] and s['PlayerVY'] == 0:
            tap('w')
            time.sleep(0.3)
        time.sleep(0.02)
    up(key)
    wait(lambda s: s['PlayerVX'] == 0 and s['PlayerVY'] == 0, 10)


def near(value, target):
    return abs(value - target) < 0.01


def course():
    wait(lambda s: s.get('GameState') == 2 and s['PlayerVY'] == 0, 60)

    down('d')  # the crate at x 80 is a wall
    s = wait(lambda s: s['ColX'], 30)
    time.sleep(0.6)
    milestone('wall', bool(s) and state()['ColX'] and state()['PlayerVX'] == 0)
    up('d')
    wait(lambda s: s['PlayerVX'] == 0, 5)

    down('w')  # a standing jump: the crouch first, then up, steered onto the crate
    crouched = wait(lambda s: s['Anim'] == 'bef_jump', 2)
    up('w')
    wait(lambda s: s['PlayerVY'] > 0, 2)
    down('d')
    wait(lambda s: s['PlayerX'] > 79.3 or s['PlayerVY'] == 0, 3)
    up('d')
    s = wait(lambda s: s['PlayerVY'] == 0, 5)
    milestone('on_crate', bool(crouched) and bool(s) and near(s['SupportTop'], ALTITUDE + 3.44))

    walk_to(96)  # a running jump onto the plank at x 104
    down('d')
    wait(lambda s: s['PlayerX'] > 99.6, 10)
    tap('w')
    wait(lambda s: s['PlayerX'] > 103.2, 5)
    up('d')
    s = wait(lambda s: s['PlayerVY'] == 0, 5)
    milestone('on_plank', bool(s) and near(s['SupportTop'], ALTITUDE + 4.35))

    walk_to(250.2, 120)  # under the lift at x 250: jump on while it is low
    for attempt in range(6):
        wait(lambda s: s['PlayerVY'] == 0, 5)
        time.sleep(0.4 + attempt * 0.9)
        tap('w')
        wait(lambda s: s['PlayerVY'] != 0, 2)
        wait(lambda s: s['PlayerVY'] == 0, 5)
        s = wait(lambda s: s['PlayerOnLift'], 0.5)  # the lift takes the hero on its next move
        if s:
            break
    milestone('on_lift', bool(s) and s['PlayerOnLift'])
    # Near the top of its swing, a run to the lift's right end and a jump to the ledge.
    wait(lambda s: s['PlayerOnLift'] and s['PlayerY'] > ALTITUDE + 8.9, 12)
    down('d')
    wait(lambda s: s['PlayerX'] > 251.75, 3)
    tap('w')
    s = wait(lambda s: s['PlayerVY'] == 0 and s['PlayerX'] > 252, 4)
    up('d')
    milestone('ledge_by_lift', bool(s) and near(s['SupportTop'], ALTITUDE + 9.6))

    walk_to(297.5, 60)  # under the springboard at x 298: hop on, bounce, steer to the ledge
    tap('w')
    s = wait(lambda s: s['PlayerVY'] > 5, 6)
    down('d')
    milestone('springboard', bool(s))
    wait(lambda s: s['PlayerX'] > 304.2, 3)
    up('d')
    s = wait(lambda s: s['PlayerVY'] == 0, 5)
    milestone('ledge_by_spring', bool(s) and near(s['SupportTop'], ALTITUDE + 10.6))


def main():
    if not GAME:
        print(__doc__)
        return 2
    os.makedirs(OUT, exist_ok=True)
    if os.path.exists(LOG):
        os.remove(LOG)
    xvfb = subprocess.Popen(['Xvfb', DISPLAY, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'])
    time.sleep(1.5)
    game = subprocess.Popen([GAME, '--data', DATA, '--window', '--start-level', '0',
                             '--fixed-frame-ms', '16', '--state-log', LOG], env=ENV,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = ''
        for _ in range(100):
            window = sh('xdotool', 'search', '--onlyvisible', '--name', '.')
            if window:
                break
            time.sleep(0.2)
        for w in window.split():
            sh('xdotool', 'windowfocus', w)
        course()
        for grab in grabs:
            grab.wait(30)
    finally:
        game.terminate()
        game.wait(10)
        xvfb.terminate()
        xvfb.wait(10)
    print('failed: ' + ', '.join(failures) if failures else 'all milestones reached')
    return 1 if failures else 0


sys.exit(main())
