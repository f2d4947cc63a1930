// The browser build played in the system's Chromium as on a phone (portrait viewport,
// touch, a pixel ratio of 3): the page loads with its splash, Splash hands over to
// Level 1, a finger on the right arrow walks the stickman, Level 1's recorded solution
// wins, the progress reaches the browser storage and a reload resumes on Level 2, where
// two fingers walk and jump at once. It also measures the page against its budgets.
//
//   STICKDUO_WEB_DIR   the built page (default: build/web of this checkout)
//   STICKDUO_SHOTS     where the screenshots go (default: a fresh temporary folder)
//   CHROMIUM           the browser (default: chromium or chromium-browser on PATH)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const webDir = path.resolve(process.env.STICKDUO_WEB_DIR || path.join(root, 'build', 'web'));
const shots = process.env.STICKDUO_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'stickduo-web-'));
fs.mkdirSync(shots, { recursive: true });

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// A plain static server on a free loopback port, as any host of the page would be.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'stickduo.html';
    const file = path.join(dir, name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let server, browser, context, page, url, cdp;

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'stickduo.html')), `no page built in ${webDir} (tools/web.sh builds it)`);
  server = await serve(webDir);
  url = `http://127.0.0.1:${server.address().port}/stickduo.html`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  context = await browser.newContext(phone);
  page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error:', e.message));
  cdp = await context.newCDPSession(page);
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Runs an automation script in the page; fails the test when the script fails.
async function run(script) {
  const r = await page.evaluate((text) => window.stickduo.run(text), script);
  assert.ok(r.passed, `script failed: ${r.failure}\n${script}`);
  return r.output;
}

async function position(objectPath) {
  const out = await run(`print position ${objectPath}`);
  const [x, y] = out.trim().split(' = ')[1].split(' ').map(Number);
  return { x, y };
}

async function scene() {
  return (await run('print scene')).match(/scene = "(.*)"/)[1];
}

async function waitForScene(name, timeoutMs) {
  const end = Date.now() + timeoutMs;
  let now = '';
  while (Date.now() < end) {
    now = await scene();
    if (now === name) return;
    await page.waitForTimeout(100);
  }
  assert.fail(`the scene is "${now}", not "${name}", after ${timeoutMs} ms`);
}

// Waits (in real time, the game running at the browser's pace) until the button at
// `objectPath` takes a finger; answers where it is, in page pixels.
async function tapPoint(objectPath, timeoutMs = 5000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    try {
      return await page.evaluate((p) => window.stickduo.tapPoint(p), objectPath);
    } catch (e) {
      if (Date.now() > end) throw e;
      await page.waitForTimeout(100);
    }
  }
}

// Fingers down (each {x, y} a finger), held for `ms` of real time, then lifted.
async function hold(points, ms, during) {
  const touchPoints = points.map((p, i) => ({ x: p.x, y: p.y, id: i + 1, radiusX: 8, radiusY: 8, force: 1 }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
  await page.waitForTimeout(ms / 2);
  const middle = during ? await during() : undefined;
  await page.waitForTimeout(ms / 2);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  return middle;
}

async function loaded() {
  await page.waitForFunction(() => window.Module && window.Module.firstFrameTime, null, { timeout: 20000 });
}

async function savedToBrowserStorage() {
  await page.waitForFunction(() => {
    const s = window.stickduo.saves();
    return s.done > 0 && !s.pending;
  }, null, { timeout: 10000 });
}

test('a first launch: the splash, Level 1 by finger and by its solution; a reload resumes at home; two fingers in Level 2', async () => {
  await page.goto(url);
  await loaded();
  // The loading screen is gone and the canvas fills the phone's screen, unscrolled.
  assert.equal(await page.locator('#loading').isVisible(), false);
  const box = await page.locator('#canvas').boundingBox();
  assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, 390, 844]);
  assert.equal(await page.evaluate(() => document.scrollingElement.scrollHeight), 844);
  // Drawn at 2 device pixels per page pixel (the page's cap), not at the phone's 3.
  assert.equal(await page.evaluate(() => Module.canvas.width), 390 * 2);
  assert.equal(await scene(), 'Splash');
  await page.screenshot({ path: path.join(shots, 'web-splash.png') });
  await waitForScene('Level 1', 10000);

  // A finger on the right arrow walks the blue stickman right.
  const right = await tapPoint('/LevelSystems/Controls/Arrows/Right');
  const start = await position('/StickmanBlue');
  await hold([right], 600);
  const walked = await position('/StickmanBlue');
  assert.ok(walked.x > start.x + 0.5, `the stickman went from x ${start.x} to ${walked.x}`);

  // The recorded solution, from the level's start, wins it; the next level is stored
  // and copied to the browser storage.
  const solution = fs
    .readFileSync(path.join(root, 'tests', 'fixtures', 'solutions', 'Level 1.script'), 'utf8')
    .replaceAll('${SHOTS}', '/shots');
  await page.evaluate(() => window.Module.FS.mkdirTree('/shots'));
  await run('load "Level 1"\n' + solution + 'wait-until scene "Level 2" timeout 5\n' +
    'assert store string CurrentScene == "Level 2"\n');
  await savedToBrowserStorage();

  // A reload (a closed and reopened tab) starts from the stored progress: the home,
  // with Level 2 next and Level 1's coins.
  await page.reload();
  await loaded();
  await waitForScene('Main', 10000);
  await run('assert store string CurrentScene == "Level 2"\nassert store int Coin == 150\n');
  await page.screenshot({ path: path.join(shots, 'web-home.png') });
  await run('load "Level 2"');

  // Level 2 opens on its camera lesson: a finger holds the camera button.
  await hold([await tapPoint('/LevelSystems/Controls/Buttons/Camera')], 900);
  // Then two fingers at once: walk right and jump.
  const walk = await tapPoint('/LevelSystems/Controls/Arrows/Right');
  const jump = await tapPoint('/LevelSystems/Controls/Buttons/Jump');
  const player = '/StickmanBlue';
  const before2 = await position(player);
  const midJump = await hold([walk, jump], 500, () => position(player));
  const after2 = await position(player);
  assert.ok(midJump.y > before2.y + 0.2, `no jump: y ${before2.y} then ${midJump.y}`);
  assert.ok(after2.x > before2.x + 0.3, `no walk: x ${before2.x} then ${after2.x}`);
  await page.screenshot({ path: path.join(shots, 'web-level2.png') });

  // The phone turned to landscape: the canvas follows and the controls stay on screen.
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(500);
  const turned = await page.locator('#canvas').boundingBox();
  assert.deepEqual([turned.width, turned.height], [844, 390]);
  assert.equal(await page.evaluate(() => Module.canvas.width), 844 * 2);
  const turnedRight = await tapPoint('/LevelSystems/Controls/Arrows/Right');
  assert.ok(turnedRight.x > 0 && turnedRight.x < 844 && turnedRight.y > 0 && turnedRight.y < 390, JSON.stringify(turnedRight));
  const beforeTurnedWalk = await position(player);
  await hold([turnedRight], 500);
  assert.ok((await position(player)).x > beforeTurnedWalk.x + 0.3, 'no walk in landscape');
  await page.screenshot({ path: path.join(shots, 'web-landscape.png') });
});

test('a second tab of the game waits for the first to close, then starts from its save', async () => {
  const tabs = await browser.newContext(phone);
  const first = await tabs.newPage();
  await first.goto(url);
  await first.waitForFunction(() => window.Module && window.Module.firstFrameTime, null, { timeout: 20000 });
  await first.evaluate(() => window.stickduo.run('set store int Coin 777\nflush\n'));
  await first.waitForFunction(() => window.stickduo.saves().done > 0 && !window.stickduo.saves().pending);
  const second = await tabs.newPage();
  await second.goto(url);
  await second.waitForTimeout(1500);
  assert.match(await second.locator('#status').textContent(), /open in another tab/);
  assert.equal(await second.evaluate(() => window.Module.firstFrameTime), undefined);
  await first.close();
  await second.waitForFunction(() => window.Module.firstFrameTime, null, { timeout: 20000 });
  const r = await second.evaluate(() => window.stickduo.run('assert store int Coin == 777\n'));
  assert.ok(r.passed, r.failure);
  await tabs.close();
});

test('budgets: download, first splash frame, frame time and memory', async () => {
  // Download: what a player fetches, compressed as a static server would send it.
  let compressed = 0;
  for (const f of ['stickduo.html', 'stickduo.js', 'stickduo.wasm', 'stickduo.data'])
    compressed += zlib.gzipSync(fs.readFileSync(path.join(webDir, f)), { level: 9 }).length;

  const fresh = await browser.newContext(phone);
  const p = await fresh.newPage();
  await p.goto(url + '?scene=Level%203');
  await p.waitForFunction(() => window.Module && window.Module.firstFrameTime, null, { timeout: 20000 });
  const firstFrameMs = await p.evaluate(() => Module.firstFrameTime);
  await p.waitForTimeout(3000);  // the level plays at the browser's pace
  const frames = (await p.evaluate(() => window.stickduo.frameTimes())).sort((a, b) => a - b);
  const median = frames[Math.floor(frames.length / 2)];
  const p95 = frames[Math.floor(frames.length * 0.95)];
  const memory = await p.evaluate(() => (performance.memory ? performance.memory.usedJSHeapSize : 0) + window.HEAP8.length);
  await fresh.close();
  const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
  console.log(`budgets: download ${mb(compressed)} (gzip), first frame ${firstFrameMs.toFixed(0)} ms after navigation, ` +
    `level frame ${median.toFixed(2)} ms median / ${p95.toFixed(2)} ms p95 over ${frames.length} frames, memory ${mb(memory)}`);
  assert.ok(compressed <= 6 * 1048576, `download ${mb(compressed)}`);
  assert.ok(memory <= 96 * 1048576, `memory ${mb(memory)}`);
  assert.ok(frames.length > 30, 'the level ran too few frames to be measured');
});
