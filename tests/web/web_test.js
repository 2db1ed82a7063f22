// Plays the web build in headless Chromium and checks it against the desktop game:
// - the browser test's stretch of the campaign (first_gift.plan), from the intro through the main
//   menu into level 0, its first gift and the pause menu's restart, which saves the game: the same
//   states tick by tick as the desktop, the same saved bytes, and the save and the settings still
//   there after the page is reloaded;
// - a tap of Esc from the page's keyboard, down and up between two frames, not lost;
// - the main menu and level 0 looking as they do on the desktop.
// Prints what a player waits for: the download, the time to the first menu frame and the frame
// rate of level 0 next to the desktop game's on this machine.
//
//   node web_test.js --site DIR --game BRUMBLEWICK --game-dir FRESH_DIR --script FIRST_GIFT_TXT --out DIR
'use strict';
const assert = require('assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const page_ = require('./page.js');

const kFrame_ms = 16;
// The pictures and the frame rate are taken at the size the replays are written for.
const kWidth = 1280;
const kHeight = 1024;
// The stretch plays at a sixteenth of the pixels and the lowest detail: the browser's
// software renderer is several times slower than the desktop's, and the play is the same at any
// size once the replay's mouse positions are scaled (only drawing depends on either).
const kPlayWidth = 320;
const kPlayHeight = 256;
const kPlayDetail = 1;
// The game's states in a tick (the state log's numbers).
const kState = { IntroLogos: -1, MainMenu: 0, Playing: 2, PauseMenu: 5, LifeLost: 15 };
// Frames the stretch plays on after its script's last input: level 0 back after the restart.
const kFramesAfterScript = 60;
// The pictures: the main menu of a run whose player skipped the logos, settled after its fade-in,
// and a frame of a run started in level 0, with the hero, the HUD and the first hint. Level 0's
// frame rate is taken over the last kFpsFrames frames of that run.
const kSkipLogos = '10 key down ESC\n13 key up ESC\n';
const kMenuFrame = 300;
const kMenuMusicFrames = 60; // after the menu first shows, well before kMenuFrame ends the run
const kLevelFrame = 450;
const kFpsFrames = 300;
// A closely matching picture: WebGL here is ANGLE on SwiftShader, the desktop is Mesa's llvmpipe.
// Both draw the same triangles with the same textures, but the two rasterisers round texel
// coordinates, pick mip levels and cover triangle edges a little differently, and text and
// sprites land on half-pixel positions. That shows as faint differences along edges: a high PSNR
// with a thin scatter of pixels off. A missing sprite, a wrong colour swizzle, a shifted menu or
// a wrong texture is far outside both limits.
const kMinPsnr_dB = 30;
const kMaxPixelsOff = 0.01;  // share of pixels differing by more than
const kPixelFuzz = '10%';    // this much in any channel
// Fields of a tick that rightly differ: the desktop reference runs without a sound device.
const kFieldsNotCompared = ['Sounds'];
const kRun_ms = 900000;  // the longest a run in the browser may take
// A tap of Esc once the logos have shown for kTapFrame frames; the logos alone last 16 s, far
// longer than the run.
const kTapFrame = 30;
const kTapRunFrames = 150;

function parseArgs() {
  const out = {};
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) out[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const key of ['site', 'game', 'game-dir', 'script', 'out']) {
    if (!out[key]) throw new Error(`missing --${key}`);
  }
  return out;
}

const args = parseArgs();
const out = (name) => path.join(args.out, name);

// Every file under `dir`, by path relative to it, as base64, as page.js reads the page's.
function readFolder(dir) {
  const files = {};
  for (const name of fs.readdirSync(dir, { recursive: true })) {
    const full = path.join(dir, name);
    if (fs.statSync(full).isFile()) files[name] = fs.readFileSync(full).toString('base64');
  }
  return files;
}

function withSetup(config, width, height, detail) {
  return config.replace(/^res_x=.*$/m, `res_x=${width}`)
               .replace(/^res_y=.*$/m, `res_y=${height}`)
               .replace(/^gfx_detail=.*$/m, `gfx_detail=${detail}`);
}

// The replay's mouse positions are window pixels at kWidth x kHeight.
function scaledScript(script, width, height) {
  return script.replace(/^(\d+) mouse (\d+) (\d+)$/mg, (_, frame, x, y) =>
    `${frame} mouse ${Math.floor(x * width / kWidth)} ${Math.floor(y * height / kHeight)}`);
}

// Runs the desktop game in a fresh copy of the game directory with `config`; `window` opens a GL
// window (for pictures and frame rates), otherwise it runs headless.
function playDesktop(name, config, window, extra) {
  const dir = out(name);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.cpSync(args['game-dir'], dir, { recursive: true });
  fs.writeFileSync(path.join(dir, 'config.ini'), config);
  const started = process.hrtime.bigint();
  const run = spawnSync(args.game, ['--data', dir, window ? '--window' : '--headless',
                                    '--fixed-frame-ms', `${kFrame_ms}`, '--seed', '1', ...extra],
                        { stdio: 'inherit', env: { ...process.env, ALSOFT_DRIVERS: 'null' } });
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  assert.equal(run.status, 0, `the desktop game (${name}) exited with ${run.status}`);
  return { dir, seconds };
}

function ticks(text) {
  return text.trim().split('\n').map((line) => {
    const tick = JSON.parse(line);
    for (const field of kFieldsNotCompared) delete tick[field];
    return tick;
  });
}

// The frame count a script's header gives (director.py writes it).
function scriptFrames(script) {
  const header = script.match(/^#.* (\d+) frames\.$/m);
  if (!header) throw new Error(`${args.script}: no frame count in its header`);
  return Number(header[1]);
}

// The stretch did what it was written to do: the intro, the main menu, level 0 played until a
// gift was taken, then a restart (a life lost that costs none) that saved the game and played on.
function checkStretch(log) {
  assert.equal(log[0].GameState, kState.IntroLogos, 'the stretch does not start with the intro');
  const menu = log.findIndex((t) => t.GameState === kState.MainMenu);
  assert.ok(menu > 0, 'the stretch never shows the main menu');
  const inLevel0 = (t) => t.GameState === kState.Playing && t.LoadedLevel === 0;
  const play = log.findIndex((t, i) => i > menu && inLevel0(t));
  assert.ok(play > 0, 'the stretch never plays level 0');
  const restart = log.findIndex((t, i) => i > play && t.GameState === kState.LifeLost);
  assert.ok(restart > 0, 'the stretch never restarts level 0');
  assert.ok(log[restart - 1].GoalsLeft < log[play].GoalsLeft, 'the stretch takes no gift in level 0');
  assert.ok(log.slice(play, restart).every((t) => inLevel0(t) || t.GameState === kState.PauseMenu),
            'the stretch leaves level 0 before the restart');
  assert.ok(log.slice(restart + 1).some(inLevel0), 'level 0 does not come back after the restart');
  assert.ok(log.every((t) => !t.PlayerDead), 'the hero dies in the stretch');
}

function webArgs(...extra) {
  return ['--fixed-frame-ms', `${kFrame_ms}`, '--seed', '1', ...extra];
}

function comparePictures(name, web, desktop) {
  const metric = (extra) => {
    const r = spawnSync('compare', [...extra, web, desktop, 'null:'], { encoding: 'utf8' });
    assert.ok(r.status === 0 || r.status === 1, `compare failed: ${r.stderr}`);
    return parseFloat(r.stderr);
  };
  const psnr = metric(['-metric', 'PSNR']);
  const off = metric(['-metric', 'AE', '-fuzz', kPixelFuzz]) / (kWidth * kHeight);
  console.log(`${name}: PSNR ${psnr.toFixed(1)} dB, ${(off * 100).toFixed(2)} % of pixels off by more than ${kPixelFuzz}`);
  // An identical picture reads as PSNR "inf" (NaN here) with no pixel off.
  assert.ok(Number.isNaN(psnr) ? off === 0 : psnr >= kMinPsnr_dB,
            `${name}: PSNR ${psnr} dB below ${kMinPsnr_dB}`);
  assert.ok(off <= kMaxPixelsOff, `${name}: ${(off * 100).toFixed(2)} % of pixels off`);
  return { psnr_dB: psnr, pixelsOff: off };
}

async function main() {
  fs.mkdirSync(args.out, { recursive: true });
  const config = fs.readFileSync(path.join(args['game-dir'], 'config.ini'), 'utf8');
  const playConfig = withSetup(config, kPlayWidth, kPlayHeight, kPlayDetail);
  const script = fs.readFileSync(args.script, 'utf8');
  const playScript = scaledScript(script, kPlayWidth, kPlayHeight);
  fs.writeFileSync(out('play.txt'), playScript);
  fs.writeFileSync(out('skip_logos.txt'), kSkipLogos);
  const playFrames = scriptFrames(script) + kFramesAfterScript;
  const timings = {};

  // The desktop game: the stretch headless for its ticks and its save, the main menu and level 0
  // in a window for their pictures and the frame rate.
  const desktop = playDesktop('desktop_campaign', playConfig, false, [
    '--frames', `${playFrames}`, '--input', out('play.txt'), '--state-log', out('desktop.jsonl')]);
  const desktopLog = ticks(fs.readFileSync(out('desktop.jsonl'), 'utf8'));
  checkStretch(desktopLog);
  const desktopProfiles = readFolder(path.join(desktop.dir, 'profiles'));
  assert.ok(Object.keys(desktopProfiles).some((name) => name.endsWith('profile.mgf')),
            'the stretch saves no profile');
  playDesktop('desktop_menu', config, true, [
    '--frames', `${kMenuFrame + 1}`, '--input', out('skip_logos.txt'),
    '--state-log', out('desktop_menu.jsonl'), '--screenshot', out('desktop_menu.png'),
    '--screenshot-frame', `${kMenuFrame}`]);
  const firstMenuFrame = ticks(fs.readFileSync(out('desktop_menu.jsonl'), 'utf8'))
                             .find((t) => t.GameState === kState.MainMenu).frame;
  const level0 = playDesktop('desktop_level0', config, true, [
    '--start-level', '0', '--frames', `${kLevelFrame + 1}`,
    '--screenshot', out('desktop_level0.png'), '--screenshot-frame', `${kLevelFrame}`]).seconds;
  const level0Short = playDesktop('desktop_level0_short', config, true, [
    '--start-level', '0', '--frames', `${kLevelFrame + 1 - kFpsFrames}`]).seconds;
  timings.desktopLevel0Fps = kFpsFrames / (level0 - level0Short);

  const server = await page_.serve(path.resolve(args.site));
  const browserDirs = [];
  const newBrowser = (width, height) => {
    browserDirs.push(fs.mkdtempSync(path.join(os.tmpdir(), 'bw-web-')));
    return page_.launch(browserDirs.at(-1), width, height);
  };
  let browser;
  try {
    // A new player's browser plays the campaign's stretch, its window the size of the picture.
    browser = await newBrowser(kPlayWidth, kPlayHeight);
    const page = await browser.newPage();
    const loadStarted = Date.now();
    await page_.open(page, server.url);
    timings.pageReady_ms = Date.now() - loadStarted;
    timings.download_MB = Object.values(server.sent).reduce((a, b) => a + b, 0) / 1e6;
    timings.files_MB = Object.fromEntries(
      Object.entries(server.sent).map(([name, bytes]) => [name, +(bytes / 1e6).toFixed(2)]));
    await page_.start(page, webArgs('--frames', `${playFrames}`, '--input', '/tmp/play.txt',
                                    '--state-log', '/tmp/state.jsonl'),
                      { [page_.kConfigFile]: playConfig, '/tmp/play.txt': playScript });
    assert.equal(await page_.waitForExit(page, kRun_ms), 0, 'the web game did not end cleanly');
    const webLog = ticks(await page_.readFile(page, '/tmp/state.jsonl', 'utf8'));
    fs.writeFileSync(out('web.jsonl'), webLog.map((t) => JSON.stringify(t)).join('\n') + '\n');
    for (let i = 0; i < Math.max(webLog.length, desktopLog.length); ++i) {
      assert.deepEqual(webLog[i], desktopLog[i], `tick ${i} differs between the web and the desktop`);
    }

    // What the game saved is in IndexedDB, the same bytes as the desktop's save, and it comes back
    // after a reload.
    await page_.waitForSaves(page);
    const profiles = await page_.readFolder(page, page_.kProfilesDir);
    assert.deepEqual(profiles, desktopProfiles, 'the web game saved other profiles than the desktop');
    const savedConfig = await page_.readFile(page, page_.kConfigFile, 'utf8');
    await page_.open(page, server.url);
    assert.deepEqual(await page_.readFolder(page, page_.kProfilesDir), profiles,
                     'the saved profiles changed across a reload');
    assert.equal(await page_.readFile(page, page_.kConfigFile, 'utf8'), savedConfig,
                 'the settings changed across a reload');

    // A tap of Esc from the page's keyboard, its keydown and keyup in one go between two frames,
    // as a quick tap on a slow machine lands, skips the intro logos all the same.
    await page_.start(page, webArgs('--frames', `${kTapRunFrames}`, '--state-log', '/tmp/tap.jsonl'),
                      {});
    await page_.waitForFrame(page, kTapFrame, kRun_ms);
    await page.evaluate(() => {
      for (const type of ['keydown', 'keyup']) {
        window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', bubbles: true }));
      }
    });
    assert.equal(await page_.waitForExit(page, kRun_ms), 0, 'the web game did not end cleanly');
    const tapLog = ticks(await page_.readFile(page, '/tmp/tap.jsonl', 'utf8'));
    assert.ok(tapLog.slice(0, kTapFrame).every((t) => t.GameState === kState.IntroLogos),
              'the logos gave way before the tap');
    assert.ok(tapLog.some((t) => t.GameState === kState.MainMenu), 'a tap of Esc was lost');
    await browser.close();

    // Another new player's browser at full size: the main menu, then after a reload a run
    // started in level 0.
    browser = await newBrowser(kWidth, kHeight);
    const shots = await browser.newPage();
    await page_.open(shots, server.url);
    const clickedAt = await page_.start(
      shots, webArgs('--frames', `${kMenuFrame + 1}`, '--input', '/tmp/skip_logos.txt',
                     '--screenshot', '/tmp/menu.png', '--screenshot-frame', `${kMenuFrame}`),
      { [page_.kConfigFile]: config, '/tmp/skip_logos.txt': kSkipLogos });
    timings.clickToFirstMenuFrame_ms = (await page_.waitForFrame(shots, firstMenuFrame, kRun_ms)) - clickedAt;
    // The page's sound runs on Web Audio: the menu's music plays. (Headless Chromium lets a page
    // play without a click, so this does not show that the click is what starts it.)
    await page_.waitForFrame(shots, firstMenuFrame + kMenuMusicFrames, kRun_ms);
    timings.menuSound = await page_.audio(shots);
    assert.equal(timings.menuSound.state, 'running', 'the page\'s audio context does not run');
    assert.ok(timings.menuSound.playing > 0, 'no sound plays in the main menu');
    assert.equal(await page_.waitForExit(shots, kRun_ms), 0, 'the web game did not end cleanly');
    fs.writeFileSync(out('web_menu.png'), await page_.readFile(shots, '/tmp/menu.png'));
    await page_.open(shots, server.url);
    await page_.start(shots, webArgs('--start-level', '0', '--frames', `${kLevelFrame + 1}`,
                                     '--screenshot', '/tmp/level0.png', '--screenshot-frame', `${kLevelFrame}`),
                      {});
    const fpsFrom = await page_.waitForFrame(shots, kLevelFrame - kFpsFrames, kRun_ms);
    const fpsTo = await page_.waitForFrame(shots, kLevelFrame, kRun_ms);
    timings.chromiumLevel0Fps = kFpsFrames / ((fpsTo - fpsFrom) / 1000);
    assert.equal(await page_.waitForExit(shots, kRun_ms), 0, 'the web game did not end cleanly');
    fs.writeFileSync(out('web_level0.png'), await page_.readFile(shots, '/tmp/level0.png'));
  } finally {
    if (browser) await browser.close();
    server.close();
    for (const dir of browserDirs) fs.rmSync(dir, { recursive: true, force: true });
  }

  timings.menu = comparePictures('main menu', out('web_menu.png'), out('desktop_menu.png'));
  timings.level0 = comparePictures('level 0', out('web_level0.png'), out('desktop_level0.png'));
  fs.writeFileSync(out('timings.json'), JSON.stringify(timings, null, 2));
  console.log(JSON.stringify(timings, null, 2));
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
