// Drives the web game in headless Chromium: opens a page of the game, gathers the console, waits for the
// line the game writes when its script has ended, and can take a screenshot. Used by tests/web/run.
//   node browser.mjs --base URL --profile DIR [--device phone|computer] [--page QUERY --out LOG [--shot PNG]] ...
// The browser's window is 390x844 either way; a phone has a touch screen, a computer a mouse and none.
// Storage faults, in each page of the run: --no-indexeddb, every opening of IndexedDB throws (a private window
// that has none); --indexeddb-refuses-writes N, the first N writing transactions throw, as on a connection
// the browser is closing, and the later ones go through. Each opening refused and each writing transaction
// writes a console line ("indexeddb: ...").
// Each --page opens in the same profile (so IndexedDB survives, as after a reload) and writes its console to
// its --out file. A page may also get a drag once the game shows: --touch-drag X1,Y1,X2,Y2 (in the game's
// window pixels) drags a finger across the canvas, --mouse-drag X1,Y1,X2,Y2 the mouse with its left button
// held; --until REGEX is the console line that ends the page (by default the line the game writes when its
// script has ended). Exit status 1 when a page never ended.
import { createRequire } from 'node:module';
import { writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';

const require = createRequire(process.env.LINKLIGHT_PLAYWRIGHT + '/');
const { chromium } = require('playwright-core');

const args = process.argv.slice(2);
let base = '', profile = '', device = 'phone', timeoutMs = 120000;
const storage = { noIndexedDB: false, refusedWrites: 0 };
const pages = [];
for (let i = 0; i < args.length; i++) {
  const k = args[i], take = () => args[++i], page = pages[pages.length - 1];
  if (k === '--base') base = take();
  else if (k === '--profile') profile = take();
  else if (k === '--device') device = take();
  else if (k === '--no-indexeddb') storage.noIndexedDB = true;
  else if (k === '--indexeddb-refuses-writes') storage.refusedWrites = Number(take());
  else if (k === '--timeout') timeoutMs = Number(take()) * 1000;
  else if (k === '--page') pages.push({ query: take() });
  else if (k === '--out') page.out = take();
  else if (k === '--shot') page.shot = take();
  else if (k === '--touch-drag') page.drag = { by: 'touch', path: take().split(',').map(Number) };
  else if (k === '--mouse-drag') page.drag = { by: 'mouse', path: take().split(',').map(Number) };
  else if (k === '--until') page.until = new RegExp(take());
  else throw new Error('unknown argument ' + k);
}

// Playwright adds --headless itself.
const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--use-gl=angle', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
// Chromium's sandbox cannot start as root.
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();

// A drag across the canvas once the game has had a few seconds to show: a finger as a phone's browser reports
// it, or the mouse as a computer's does, along the same path.
async function drag(page, { by, path: [x1, y1, x2, y2] }) {
  await page.waitForFunction(() => document.getElementById('loading').style.display === 'none', null,
    { timeout: timeoutMs });
  await page.waitForTimeout(3000);
  // Window pixels to page pixels: the canvas's place on the page and its drawing size.
  const [left, top, scale] = await page.evaluate(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return [r.left, r.top, r.width / c.width];
  });
  const steps = 20;
  const along = (i) => ({ x: left + (x1 + (x2 - x1) * i / steps) * scale, y: top + (y1 + (y2 - y1) * i / steps) * scale });
  if (by === 'mouse') {
    await page.mouse.move(along(0).x, along(0).y);
    await page.mouse.down();
    for (let i = 1; i <= steps; i++) {
      await page.mouse.move(along(i).x, along(i).y);
      await page.waitForTimeout(30);
    }
    await page.mouse.up();
    return;
  }
  const cdp = await page.context().newCDPSession(page);
  const finger = (i) => [{ ...along(i), id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: finger(0) });
  for (let i = 1; i <= steps; i++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: finger(i) });
    await page.waitForTimeout(30);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const context = await chromium.launchPersistentContext(profile, {
  executablePath, headless: true, args: flags,
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, hasTouch: device === 'phone', isMobile: device === 'phone',
});
await context.addInitScript(({ noIndexedDB, refusedWrites }) => {
  if (noIndexedDB) {
    let refused = 0;
    IDBFactory.prototype.open = function () {
      console.log('indexeddb: opening ' + ++refused + ' refused');
      throw new DOMException('This window keeps no storage', 'InvalidStateError');
    };
  }
  if (refusedWrites > 0) {
    const transaction = IDBDatabase.prototype.transaction;
    let writes = 0;
    IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
      if (mode !== 'readwrite') return transaction.call(this, stores, mode, ...rest);
      if (++writes <= refusedWrites) {
        console.log('indexeddb: write ' + writes + ' refused');
        throw new DOMException('The database connection is closing', 'InvalidStateError');
      }
      console.log('indexeddb: write ' + writes + ' goes through');
      return transaction.call(this, stores, mode, ...rest);
    };
  }
}, storage);
let failed = false;
try {
  const page = context.pages()[0] || await context.newPage();
  for (const p of pages) {
    const lines = [];
    let resolveEnded;
    const ended = new Promise((r) => { resolveEnded = r; });
    const onConsole = (m) => {
      lines.push(m.text());
      if ((p.until || /^linklight: ended with status /).test(m.text())) resolveEnded(m.text());
    };
    const onError = (e) => lines.push('page error: ' + e.message);
    page.on('console', onConsole);
    page.on('pageerror', onError);
    await page.goto(base + '/index.html' + (p.query ? '?' + p.query : ''));
    if (p.drag) await drag(page, p.drag);
    const timer = new Promise((r) => setTimeout(() => r(null), timeoutMs));
    const end = await Promise.race([ended, timer]);
    if (!end) {
      lines.push('browser: the page did not end within ' + timeoutMs / 1000 + ' s');
      failed = true;
    }
    if (p.shot) await page.screenshot({ path: p.shot });
    page.off('console', onConsole);
    page.off('pageerror', onError);
    if (p.out) writeFileSync(p.out, lines.join('\n') + '\n');
  }
} finally {
  await context.close();
}
process.exit(failed ? 1 : 0);
