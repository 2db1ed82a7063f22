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
// start screen, as a player does. Resolves with performance.now() of the click in the page.
async function start(page, args, files) {
  await page.evaluate((args, files) => {
    const fs = window.brumblewick.FS;
    for (const [name, text] of Object.entries(files)) {
      fs.mkdirTree(name.substring(0, name.lastIndexOf('/')));
      fs.writeFile(name, text);
    }
    window.brumblewick.extraArgs = args;
  }, args, files);
  const clickedAt = await page.evaluate(() => performance.now());
  const box = await page.evaluate(() => {
    const r = document.body.getBoundingClientRect();
    return { x: r.width / 2, y: r.height / 2 };
  });
  await page.mouse.click(box.x, box.y);
  await page.waitForFunction('window.brumblewick.frames > 0', { timeout: kPageTimeout_ms });
  return clickedAt;
}

// Waits for the game's frame `frame` and returns performance.now() at that moment.
async function waitForFrame(page, frame, timeout_ms) {
  await page.waitForFunction((f) => window.brumblewick.frames >= f || window.brumblewick.exited,
                             { timeout: timeout_ms, polling: 'raf' }, frame);
  return page.evaluate(() => performance.now());
}

async function waitForExit(page, timeout_ms) {
  await page.waitForFunction('window.brumblewick.exited === true', { timeout: timeout_ms });
  return page.evaluate(() => window.brumblewick.exitCode);
}

// Resolves once every file the game wrote is in IndexedDB.
async function waitForSaves(page) {
  await page.waitForFunction('window.brumblewick.saves > 0 && !window.brumblewick.saving',
                             { timeout: kPageTimeout_ms });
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
  waitForSaves, readFile, readFolder,
};
