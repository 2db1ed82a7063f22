// Plays the web build in headless Chromium with the first stretch of the campaign's replay, from
// the intro through the main menu into level 0 and past its first gift, and checks it against the
// desktop game playing the same script: the same states tick by tick, the main menu and level 0
// looking the same, and the saved profile and settings still there after the page is reloaded.
// Prints what a player waits for: the download, the time to the first menu frame and the frame
// rate of level 0 next to the desktop game's on this machine.
//
//   node web_test.js --site DIR --game BRUMBLEWICK --game-dir FRESH_DIR --script CAMPAIGN_TXT --out DIR
'use strict';
const assert = require('assert/strict');
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const page_ = require('./page.js');

const kWidth = 1280;
const kHeight = 1024;
const kFrame_ms = 16;
// The campaign replay's first stretch: the intro logos, the main menu (first shown at frame 1941),
// the story, the map, level 0 with its first gift at frame 4598, the level completed at 11681 and
// the profile saved when its score screen ends, on the way to the map.
const kLastFrame = 12050;
const kFirstGiftFrame = 4598;
// The pictures: the main menu of a run without input, settled after its fade-in, and a frame
// of level 0 with the hero, the HUD and the first hint.
const kMenuFrame = 2200;
const kLevelFrame = 1000;  // of a run started in level 0
// Level 0's frame rate is taken over this stretch of the campaign run in the browser, and over
// the same number of frames of a run started in level 0 on the desktop.
const kLevelFpsFrom = 3600;
const kLevelFpsTo = 4400;
// A closely matching picture: WebGL here is ANGLE on SwiftShader, the desktop is Mesa's llvmpipe.
// Both draw the same triangles with the same textures, but the two rasterisers round texel
// coordinates, pick mip levels and cover triangle edges a little differently, and text and
// sprites land on half-pixel positions. That shows as faint differences along edges: a high PSNR
// with a thin scatter of pixels off. A missing sprite, a wrong colour swizzle, a shifted menu or
// a wrong texture is far outside both limits.
const kMinPsnr_dB = 30;
const kMaxPixelsOff = 0.01;   // share of pixels differing by more than
const kPixelFuzz = '10%';     // this much in any channel
// Fields of a tick that rightly differ: the desktop reference runs without a sound device.
const kFieldsNotCompared = ['Sounds'];
const kMainMenu = 0;  // the main menu's GameState in a tick
const kRun_ms = 1800000;  // the longest a run in the browser may take

function parseArgs() {
  const out = {};
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) out[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const key of ['site', 'game', 'game-dir', 'script', 'out']) {
    if (!out[key]) throw new Error(`missing --${key}`);
  }
  return out;
}

// Every file under `dir`, by path relative to it, as base64, as page.js reads the page's.
function readFolder(dir) {
  const files = {};
  for (const name of fs.readdirSync(dir, { recursive: true })) {
    const full = path.join(dir, name);
    if (fs.statSync(full).isFile()) files[name] = fs.readFileSync(full).toString('base64');
  }
  return files;
}

function freshGameDir(name) {
  const dir = path.join(args.out, name);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.cpSync(args['game-dir'], dir, { recursive: true });
  return dir;
}

// Runs the desktop game in a fresh copy of the game directory; `window` opens a GL window (for
// pictures and frame rates), otherwise it runs headless.
function playDesktop(name, window, extra) {
  const dir = freshGameDir(name);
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

function tickAt(log, frame) {
  const tick = log.find((t) => t.frame === frame);
  assert.ok(tick, `no tick for frame ${frame}`);
  return tick;
}

// Level 0's frame rate on the desktop, with its picture at kLevelFrame on the way: the time of a
// run to kLevelFrame less that of a run 800 frames shorter, so start-up and loading drop out.
function desktopLevel0(out) {
  const frames = kLevelFpsTo - kLevelFpsFrom;
  const long = playDesktop('desktop_level0', true, [
    '--start-level', '0', '--frames', `${kLevelFrame + 1}`,
    '--screenshot', out, '--screenshot-frame', `${kLevelFrame}`]).seconds;
  const short = playDesktop('desktop_level0_short', true, [
    '--start-level', '0', '--frames', `${kLevelFrame + 1 - frames}`]).seconds;
  return frames / (long - short);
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

const args = parseArgs();

function webArgs(...extra) {
  return ['--fixed-frame-ms', `${kFrame_ms}`, '--seed', '1', ...extra];
}

async function main() {
  fs.mkdirSync(args.out, { recursive: true });
  const out = (name) => path.join(args.out, name);
  const script = fs.readFileSync(args.script, 'utf8');
  const config = fs.readFileSync(path.join(args['game-dir'], 'config.ini'), 'utf8');
  const timings = {};

  // The desktop game: the campaign's stretch headless for its ticks and its save, the main menu
  // and level 0 in a window for their pictures and the frame rate.
  const desktop = playDesktop('desktop_campaign', false, [
    '--frames', `${kLastFrame}`, '--input', args.script, '--state-log', out('desktop.jsonl')]);
  playDesktop('desktop_menu', true, [
    '--frames', `${kMenuFrame + 1}`, '--screenshot', out('desktop_menu.png'),
    '--screenshot-frame', `${kMenuFrame}`]);
  timings.desktopLevel0Fps = desktopLevel0(out('desktop_level0.png'));
  const desktopLog = ticks(fs.readFileSync(out('desktop.jsonl'), 'utf8'));
  const firstMenuFrame = desktopLog.find((t) => t.GameState === kMainMenu).frame;
  assert.equal(tickAt(desktopLog, kLevelFpsFrom).LoadedLevel, 0);
  assert.ok(tickAt(desktopLog, kFirstGiftFrame).GoalsLeft < tickAt(desktopLog, kLevelFpsFrom).GoalsLeft,
            `the replay takes no gift in level 0 by frame ${kFirstGiftFrame}`);
  const desktopProfiles = readFolder(path.join(desktop.dir, 'profiles'));
  assert.ok(Object.keys(desktopProfiles).some((name) => name.endsWith('profile.mgf')),
            `the replay saves no profile by frame ${kLastFrame}`);

  const server = await page_.serve(path.resolve(args.site));
  const browserDirs = [];
  const newBrowser = () => {
    browserDirs.push(fs.mkdtempSync(path.join(os.tmpdir(), 'bw-web-')));
    return page_.launch(browserDirs.at(-1), kWidth, kHeight);
  };
  let browser;
  try {
    // A new player's browser plays the campaign's stretch.
    browser = await newBrowser();
    const page = await browser.newPage();
    const loadStarted = Date.now();
    await page_.open(page, server.url);
    timings.pageReady_ms = Date.now() - loadStarted;
    timings.download_MB = Object.values(server.sent).reduce((a, b) => a + b, 0) / 1e6;
    timings.files_MB = Object.fromEntries(
      Object.entries(server.sent).map(([name, bytes]) => [name, +(bytes / 1e6).toFixed(2)]));
    const clickedAt = await page_.start(
      page, webArgs('--frames', `${kLastFrame}`, '--input', '/tmp/input.txt', '--state-log', '/tmp/state.jsonl'),
      { [page_.kConfigFile]: config, '/tmp/input.txt': script });
    timings.clickToFirstMenuFrame_ms = (await page_.waitForFrame(page, firstMenuFrame, kRun_ms)) - clickedAt;
    const fpsFrom = await page_.waitForFrame(page, kLevelFpsFrom, kRun_ms);
    const fpsTo = await page_.waitForFrame(page, kLevelFpsTo, kRun_ms);
    timings.chromiumLevel0Fps = (kLevelFpsTo - kLevelFpsFrom) / ((fpsTo - fpsFrom) / 1000);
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
    await browser.close();

    // Another new player's browser: the main menu, then after a reload a run started in level 0.
    browser = await newBrowser();
    const shots = await browser.newPage();
    await page_.open(shots, server.url);
    await page_.start(shots, webArgs('--frames', `${kMenuFrame + 1}`, '--screenshot', '/tmp/menu.png',
                                     '--screenshot-frame', `${kMenuFrame}`),
                      { [page_.kConfigFile]: config });
    assert.equal(await page_.waitForExit(shots, kRun_ms), 0, 'the web game did not end cleanly');
    fs.writeFileSync(out('web_menu.png'), await page_.readFile(shots, '/tmp/menu.png'));
    await page_.open(shots, server.url);
    await page_.start(shots, webArgs('--start-level', '0', '--frames', `${kLevelFrame + 1}`,
                                     '--screenshot', '/tmp/level0.png', '--screenshot-frame', `${kLevelFrame}`),
                      {});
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
