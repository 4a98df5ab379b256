// The browser build played as a player would, in Debian's chromium, headless,
// driven by puppeteer-core: the unzipped page served from 127.0.0.1, keys to
// the title, into the stage, its pause menu and out of it; the title held
// against the native build's screenshot of it; F1's music volume set to 0
// and kept over a reload; "P" as a download; END to the page after the game;
// and not one error on the page or its console.
//
// Usage: node play-in-chromium.mjs PAGE_FOLDER NATIVE_TITLE_PNG OUT_FOLDER
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const [pageFolder, nativeTitlePng, outFolder] = process.argv.slice(2);
if (!pageFolder || !nativeTitlePng || !outFolder) {
  console.error('usage: play-in-chromium.mjs PAGE_FOLDER NATIVE_TITLE_PNG OUT_FOLDER');
  process.exit(2);
}
fs.mkdirSync(outFolder, { recursive: true });

let failures = 0;
let passes = 0;
function check(ok, what) {
  if (ok) {
    passes += 1;
    console.log(`ok: ${what}`);
  } else {
    failures += 1;
    console.log(`FAILED: ${what}`);
  }
  return ok;
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A static server as any host would be: files as they are, by extension.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  const file = path.join(pageFolder, name === '/' ? 'index.html' : name);
  if (!file.startsWith(path.resolve(pageFolder)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/`;

// Debian's chromium, never a downloaded one; no sandbox only for root, whom
// chromium refuses to sandbox.
function findChromium() {
  if (fs.existsSync('/usr/lib/chromium/chromium')) return '/usr/lib/chromium/chromium';
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ldz-chromium-'));
const downloads = path.join(outFolder, 'downloads');
fs.rmSync(downloads, { recursive: true, force: true });
fs.mkdirSync(downloads);
// Sound only after a gesture, as a player's browser does it.
const args = ['--autoplay-policy=user-gesture-required', '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--window-size=1280,720'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args,
                                         defaultViewport: { width: 1280, height: 720 } });
const problems = [];
let page;

// Screens told apart by what only they paint, as the native end-to-end tests do.
const judges = `
  const white = (d, i) => d[i] >= 230 && d[i + 1] >= 230 && d[i + 2] >= 230;
  function count(d, x1, y1, x2, y2, test) {
    let n = 0;
    for (let y = y1; y < y2; ++y) for (let x = x1; x < x2; ++x) if (test(d, (y * 1280 + x) * 4)) ++n;
    return n;
  }
  const whiteIn = (d, x1, y1, x2, y2) => count(d, x1, y1, x2, y2, white);
  function screenOf(d) {
    const orange = count(d, 416, 272, 864, 448, (d, i) => d[i] > 200 && d[i + 1] > 90 && d[i + 1] < 220 && d[i + 2] < 140);
    if (orange > 1500) return 'logo';
    const lit = count(d, 805, 620, 1280, 720, (d, i) => d[i] || d[i + 1] || d[i + 2]);
    if (lit === 0 && whiteIn(d, 850, 500, 960, 545) > 150) {
      if (whiteIn(d, 400, 300, 540, 345) >= 300) return 'pause';
      return 'stage';
    }
    if (whiteIn(d, 20, 150, 620, 240) >= 1500) {
      for (let item = 0; item < 3; ++item) {
        if (whiteIn(d, 450, 500 + 40 * item, 495, 540 + 40 * item) >= 300) return 'title ' + item;
      }
    }
    if (whiteIn(d, 200, 400, 1000, 470) > 3000) return 'ending';
    return 'other';
  }`;

async function screen() {
  return page.evaluate(`(() => { ${judges}
    if (Module.ldzEnded) return 'end page';
    const canvas = document.getElementById('canvas');
    const context = canvas.getContext('2d');
    if (!context) return 'no picture';
    return screenOf(context.getImageData(0, 0, 1280, 720).data);
  })()`);
}

async function waitFor(wanted, seconds) {
  let seen = '';
  for (let i = 0; i < seconds * 10; ++i) {
    seen = await screen();
    if (seen === wanted) return true;
    await sleep(100);
  }
  console.log(`  (still "${seen}" after ${seconds} s, waiting for "${wanted}")`);
  return false;
}

async function press(key, after = 400) {
  await page.keyboard.down(key);
  await sleep(120);
  await page.keyboard.up(key);
  await sleep(after);
}

async function openPage() {
  page = await browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('dialog', async (dialog) => {
    problems.push(`a ${dialog.type()} dialog: ${dialog.message()}`);
    await dialog.dismiss();
  });
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.goto(address, { waitUntil: 'load' });
}

// The newest SS_*.png in the downloads, once chromium has finished writing it.
async function waitForDownload(seconds) {
  for (let i = 0; i < seconds * 10; ++i) {
    const shots = fs.readdirSync(downloads).filter((f) => /^SS_.*\.png$/.test(f));
    if (shots.length > 0) return path.join(downloads, shots.sort().pop());
    await sleep(100);
  }
  return null;
}

// Both pictures decoded by the page itself; how many pixels differ, by how much.
async function comparePictures(aPng, bPng) {
  const a = fs.readFileSync(aPng).toString('base64');
  const b = fs.readFileSync(bPng).toString('base64');
  return page.evaluate(async (a, b) => {
    async function pixels(base64) {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return { width: image.width, height: image.height, data: context.getImageData(0, 0, image.width, image.height).data };
    }
    const p = await pixels(a);
    const q = await pixels(b);
    if (p.width !== q.width || p.height !== q.height) return { sizes: `${p.width}x${p.height} against ${q.width}x${q.height}` };
    let equal = 0, nearly = 0, apart = 0, apartInText = 0;
    for (let i = 0; i < p.data.length; i += 4) {
      const d = Math.max(Math.abs(p.data[i] - q.data[i]), Math.abs(p.data[i + 1] - q.data[i + 1]),
                         Math.abs(p.data[i + 2] - q.data[i + 2]));
      if (d === 0) ++equal; else if (d <= 2) ++nearly; else {
        ++apart;
        const x = (i / 4) % p.width, y = Math.floor(i / 4 / p.width);
        // The title and the menu: what stands still on the title screen.
        if ((x >= 20 && x < 680 && y >= 150 && y < 240) || (x >= 450 && x < 720 && y >= 500 && y < 620)) ++apartInText;
      }
    }
    return { width: p.width, height: p.height, equal, nearly, apart, apartInText };
  }, a, b);
}

try {
  const started = Date.now();
  await openPage();
  check(await waitFor('logo', 30), 'the page loads and shows the logo');
  console.log(`  first picture within ${((Date.now() - started) / 1000).toFixed(1)} s of asking for the page`);
  // Headless chromium may let a page play sound before any gesture; the
  // test then holds it back itself, as a player's browser would.
  await page.evaluate(async () => {
    for (let i = 0; i < 50 && !(Module.SDL2 && Module.SDL2.audioContext); ++i) await new Promise((r) => setTimeout(r, 100));
    await Module.SDL2.audioContext.suspend();
  });
  await sleep(600);
  check(await page.evaluate(() => !document.getElementById('sound-cover').hidden),
        'while the browser holds sound back, the page says to click or press a key');

  await press('z', 300);
  check(await waitFor('title 0', 10), 'Z skips the logo; the title shows with its marker on GAMESTART');
  check(await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running'),
        'the first key starts the sound');
  check(await page.evaluate(() => document.getElementById('sound-cover').hidden), 'and the cover is gone');
  check(await page.evaluate(() => window.scrollX === 0 && window.scrollY === 0), 'the page has not scrolled');

  await sleep(1500);
  await press('p', 200);
  const shot = await waitForDownload(10);
  if (check(shot !== null, '"P" hands the screenshot over as a download')) {
    fs.copyFileSync(shot, path.join(outFolder, 'browser-title.png'));
    const diff = await comparePictures(shot, nativeTitlePng);
    console.log(`  against the native title: ${JSON.stringify(diff)}`);
    fs.writeFileSync(path.join(outFolder, 'title-comparison.json'), JSON.stringify(diff, null, 2) + '\n');
    check(diff.width === 1280 && diff.height === 720, 'the screenshot is the 1280x720 back screen');
    // The meteors move between the two moments the pictures were taken at,
    // and anti-aliased edges blend a step or two apart (see scripts/web/test).
    check(diff.apartInText === 0, 'the title and the menu are the native picture to within 2 steps a channel');
    check(diff.equal + diff.nearly >= 0.97 * 1280 * 720, 'and at least 97 % of the whole picture is');
  }

  await press('z', 300);
  check(await waitFor('stage', 15), 'Z on GAMESTART enters the stage');
  await sleep(1000);
  await press('Escape', 300);
  check(await waitFor('pause', 5), 'Esc pauses the stage');
  await press('ArrowDown', 300);
  await press('z', 300);
  check(await waitFor('title 0', 15), 'giving up in the pause menu leaves the stage for the title');

  await press('F1', 500);
  for (let i = 0; i < 12; ++i) await press('ArrowLeft', 120);
  // Display, two rows down, switches the browser's fullscreen, and back.
  await press('ArrowDown', 150);
  await press('ArrowDown', 150);
  await press('ArrowRight', 800);
  check(await page.evaluate(() => document.fullscreenElement !== null),
        "F1's Display row takes the page to the browser's fullscreen");
  await press('ArrowRight', 800);
  check(await page.evaluate(() => document.fullscreenElement === null), 'and back to the page');
  await press('F1', 800);
  const saved = await page.evaluate(() => {
    try { return new TextDecoder().decode(Module.FS.readFile('/persist/settings/settings.ini')); } catch (e) { return ''; }
  });
  check(/music_volume\s*=\s*0\b/.test(saved), 'F1, then left on the music row, sets the music volume to 0');
  // The game rewrites its lists at every start: a file of the test's own
  // shows whether that folder, too, outlives the page.
  await page.evaluate(() => {
    Module.FS.writeFile('/resource/config/e2e-marker.txt', 'kept');
    Module.ldzFilesChanged();
  });
  await sleep(1000);

  await page.close();
  await openPage();
  check(await waitFor('logo', 30), 'the reloaded page starts again');
  const kept = await page.evaluate(() => {
    try { return new TextDecoder().decode(Module.FS.readFile('/persist/settings/settings.ini')); } catch (e) { return ''; }
  });
  check(/music_volume\s*=\s*0\b/.test(kept), 'and the music volume is still 0 after the reload');
  check(await page.evaluate(() => {
    try { return new TextDecoder().decode(Module.FS.readFile('/resource/config/e2e-marker.txt')) === 'kept'; } catch (e) { return false; }
  }), 'and a file the first visit left beside the list files and logs is there too');

  await press('z', 300);
  check(await waitFor('title 0', 10), 'the title again');
  await sleep(1000);   // the title takes no key while it fades in
  await press('ArrowUp', 300);
  check(await waitFor('title 2', 5), 'up moves the marker to END');
  await press('z', 300);
  check(await waitFor('end page', 30), 'END plays the closing screen and ends on the page after the game');
  check(await page.evaluate(() => !document.getElementById('game-over').hidden &&
                                  !!document.getElementById('play-again')),
        'that page says the game is over and offers to play again');
  await page.screenshot({ path: path.join(outFolder, 'end-page.png') });
  check(problems.length === 0, 'no error on the page or its console');
  for (const problem of problems) console.log(`  ${problem}`);
} catch (error) {
  check(false, `the play ran to its end (${error.stack || error})`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
