// How long a served page takes from the moment it is asked for to its first
// picture on the canvas, in Debian's chromium, headless: each load in a fresh
// profile (nothing cached), the page served from 127.0.0.1. A benchmark,
// not a test (bench/web-run). Prints every load and the median.
// Usage: node first-frame.mjs PAGE_FOLDER [LOADS]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [pageFolder, loadsText] = process.argv.slice(2);
const loads = Number(loadsText || 5);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((request, response) => {
  const name = new URL(request.url, 'http://x').pathname;
  const file = path.join(pageFolder, name === '/' ? 'index.html' : name);
  if (!fs.existsSync(file)) { response.writeHead(404).end(); return; }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/`;
const executablePath = fs.existsSync('/usr/lib/chromium/chromium') ? '/usr/lib/chromium/chromium' : 'chromium';

const times = [];
for (let i = 0; i < loads; ++i) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ldz-first-frame-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath, headless: true, args,
                                           defaultViewport: { width: 1280, height: 720 } });
  const page = await browser.newPage();
  // Watches the canvas from the page's own clock: the first animation frame
  // whose canvas holds a lit pixel, in ms since the navigation began.
  await page.evaluateOnNewDocument(() => {
    function look() {
      const canvas = document.getElementById('canvas');
      const context = canvas && canvas.getContext('2d');
      if (context && canvas.width > 0) {
        const d = context.getImageData(0, 0, canvas.width, canvas.height).data;
        for (let j = 0; j < d.length; j += 4 * 97) {
          if (d[j] || d[j + 1] || d[j + 2]) { window.ldzFirstFrame = performance.now(); return; }
        }
      }
      requestAnimationFrame(look);
    }
    requestAnimationFrame(look);
  });
  await page.goto(address, { waitUntil: 'load' });
  await page.waitForFunction(() => window.ldzFirstFrame !== undefined, { timeout: 30000 });
  times.push(await page.evaluate(() => window.ldzFirstFrame));
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
server.close();
times.forEach((t, i) => console.log(`load ${i + 1}: first picture ${t.toFixed(0)} ms after the page was asked for`));
const sorted = [...times].sort((a, b) => a - b);
console.log(`median of ${loads}: ${sorted[Math.floor(sorted.length / 2)].toFixed(0)} ms`);
