// The game's web page driven from Node: a static server on 127.0.0.1 for the built site, Debian's
// headless Chromium with WebGL 2 on SwiftShader, and the page's window.brumblewick handle for
// starting the game with a command line, putting files into its file system and reading them back.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const kChromium = '/usr/bin/chromium';
// Where the page keeps what must outlive a reload (IndexedDB under HOME, as an installed game).
const kConfigFile = '/home/web_user/.config/brumblewick/config.ini';
const kProfilesDir = '/home/web_user/.local/share/brumblewick/profiles';
const kPageTimeout_ms = 120000;

const kTypes = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves `root` on 127.0.0.1 at a free port. Counts the bytes each request sent, so a test can
// say what a page load downloads.
async function serve(root) {
  const sent = {};
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      console.log(`server: no ${name}`);
      res.writeHead(404);
      res.end();
      return;
    }
    const size = fs.statSync(file).size;
    res.writeHead(200, {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Content-Length': size,
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(res);
    sent[name] = (sent[name] || 0) + size;
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, sent, close: () => server.close() };
}

// One browser with its own profile folder, so IndexedDB starts empty and survives reloads.
async function launch(userDataDir, width, height) {
  return puppeteer.launch({
    executablePath: kChromium,
    protocolTimeout: kPageTimeout_ms,
    headless: true,
    userDataDir,
    defaultViewport: { width, height },
    args: [
      '--headless=new', '--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
      '--autoplay-policy=no-user-gesture-required', `--window-size=${width},${height}`,
    ],
  });
}

// Opens (or reloads) the site and waits until its data is in and the click-to-start screen shows.
async function open(page, url) {
  const errors = [];
  page.removeAllListeners('pageerror');
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => process.env.BW_WEB_VERBOSE && console.log('page:', m.text()));
  const response = await page.goto(url, { waitUntil: 'load', timeout: kPageTimeout_ms });
  if (!response.ok()) throw new Error(`${url}: HTTP ${response.status()}`);
  await page.waitForFunction('window.brumblewick && window.brumblewick.ready === true',
                             { timeout: kPageTimeout_ms });
  if (errors.length) throw new Error(`the page failed to load: ${errors.join('; ')}`);
}

// Writes files into the page's file system, then starts the game with `args` by clicking the
// start screen, as a player does. Every frame's time is kept in the page from then on, so a test
// can time stretches of play exactly however often it looks. Resolves with performance.now() of
// the click in the page.
async function start(page, args, files) {
  await page.evaluate((args, files) => {
    const fs = window.brumblewick.FS;
    for (const [name, text] of Object.entries(files)) {
      fs.mkdirTree(name.substring(0, name.lastIndexOf('/')));
      fs.writeFile(name, text);
    }
    window.brumblewick.extraArgs = args;
    const frameTimes = window.frameTimes_ms = [];
    const onFrame = Module.onFrame;
    Module.onFrame = () => {
      onFrame();
      frameTimes.push(performance.now());
    };
  }, args, files);
  const clickedAt = await page.evaluate(() => performance.now());
  const size = page.viewport();
  await page.mouse.click(size.width / 2, size.height / 2);
  return clickedAt;
}

const kPoll_ms = 250;
const kProgressEvery_ms = 60000;

// Polls the page until `done(state)` holds for its window.brumblewick, saying how far the game is
// now and then: a long run reads as progress in the test's log, not as silence.
async function poll(page, what, timeout_ms, done) {
  const started = Date.now();
  let said = started;
  for (;;) {
    const state = await page.evaluate(() => {
      const { frames, exited, exitCode, saves, saving } = window.brumblewick;
      return { frames, exited, exitCode, saves, saving };
    });
    if (done(state)) return state;
    const now = Date.now();
    if (now - started > timeout_ms) throw new Error(`timed out waiting for ${what} at frame ${state.frames}`);
    if (now - said >= kProgressEvery_ms) {
      console.log(`waiting for ${what}: frame ${state.frames} after ${((now - started) / 1000).toFixed(0)} s`);
      said = now;
    }
    await new Promise((resolve) => setTimeout(resolve, kPoll_ms));
  }
}

// Waits for the game's frame `frame` and returns performance.now() of it in the page.
async function waitForFrame(page, frame, timeout_ms) {
  const state = await poll(page, `frame ${frame}`, timeout_ms, (s) => s.frames >= frame || s.exited);
  if (state.frames < frame) throw new Error(`the game ended at frame ${state.frames}, before ${frame}`);
  return page.evaluate((f) => window.frameTimes_ms[f - 1], frame);
}

async function waitForExit(page, timeout_ms) {
  return (await poll(page, 'the game to end', timeout_ms, (s) => s.exited)).exitCode;
}

// Resolves once every file the game wrote is in IndexedDB.
async function waitForSaves(page) {
  await poll(page, 'the saves', kPageTimeout_ms, (s) => s.saves > 0 && !s.saving);
}

// What the game's sound is doing: the state of the audio context under the page's OpenAL
// (emscripten's, on Web Audio, whose state lives in its global AL) and how many sources play.
async function audio(page) {
  return page.evaluate(() => {
    const kPlaying = 0x1012; // AL_PLAYING
    const context = typeof AL !== 'undefined' && AL.currentCtx;
    if (!context) return { state: 'no context', playing: 0 };
    const playing = Object.values(context.sources).filter((s) => s && s.state === kPlaying).length;
    return { state: context.audioCtx.state, playing };
  });
}

async function readFile(page, name, encoding) {
  const bytes = await page.evaluate((n) => Array.from(window.brumblewick.FS.readFile(n)), name);
  const buffer = Buffer.from(bytes);
  return encoding ? buffer.toString(encoding) : buffer;
}

// Every file under `dir` in the page's file system, by path relative to it, as base64.
async function readFolder(page, dir) {
  return page.evaluate((dir) => {
    const fs = window.brumblewick.FS;
    const out = {};
    const walk = (d, rel) => {
      if (!fs.analyzePath(d).exists) return;
      for (const name of fs.readdir(d)) {
        if (name === '.' || name === '..') continue;
        const full = `${d}/${name}`;
        if (fs.isDir(fs.stat(full).mode)) {
          walk(full, `${rel}${name}/`);
        } else {
          let s = '';
          for (const b of fs.readFile(full)) s += String.fromCharCode(b);
          out[`${rel}${name}`] = btoa(s);
        }
      }
    };
    walk(dir, '');
    return out;
  }, dir);
}

module.exports = {
  kConfigFile, kProfilesDir, serve, launch, open, start, waitForFrame, waitForExit,
  waitForSaves, audio, readFile, readFolder,
};
