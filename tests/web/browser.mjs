// Drives the web game in headless Chromium: opens a page of the game, gathers the console, waits for the
// line the game writes when its script has ended, and can take a screenshot. Used by tests/web/run.
//   node browser.mjs --base URL --profile DIR [--page QUERY --out LOG [--shot PNG]] ...
// Each --page opens in the same profile (so IndexedDB survives, as after a reload) and writes its console to
// its --out file. A page may also get a finger: --touch-drag X1,Y1,X2,Y2 (in the game's window pixels) drags
// one across the canvas once the game shows; --until REGEX is the console line that ends the page (by default
// the line the game writes when its script has ended). Exit status 1 when a page never ended.
import { createRequire } from 'node:module';
import { writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';

const require = createRequire(process.env.LINKLIGHT_PLAYWRIGHT + '/');
const { chromium } = require('playwright-core');

const args = process.argv.slice(2);
const take = (i) => args[i + 1];
let base = '', profile = '', timeoutMs = 120000;
const pages = [];
for (let i = 0; i < args.length; i += 2) {
  const k = args[i];
  if (k === '--base') base = take(i);
  else if (k === '--profile') profile = take(i);
  else if (k === '--timeout') timeoutMs = Number(take(i)) * 1000;
  else if (k === '--page') pages.push({ query: take(i) });
  else if (k === '--out') pages[pages.length - 1].out = take(i);
  else if (k === '--shot') pages[pages.length - 1].shot = take(i);
  else if (k === '--touch-drag') pages[pages.length - 1].touch = take(i).split(',').map(Number);
  else if (k === '--until') pages[pages.length - 1].until = new RegExp(take(i));
  else throw new Error('unknown argument ' + k);
}

// Playwright adds --headless itself.
const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--use-gl=angle', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
// Chromium's sandbox cannot start as root.
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();

// A finger on the canvas, as a phone's browser reports it, once the game has had a few seconds to show.
async function touchDrag(page, [x1, y1, x2, y2]) {
  await page.waitForFunction(() => document.getElementById('loading').style.display === 'none', null,
    { timeout: timeoutMs });
  await page.waitForTimeout(3000);
  // Window pixels to page pixels: the canvas's place on the page and its drawing size.
  const [left, top, scale] = await page.evaluate(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return [r.left, r.top, r.width / c.width];
  });
  const at = (x, y) => ({ x: left + x * scale, y: top + y * scale, id: 1 });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(x1, y1)] });
  const steps = 20;
  for (let i = 1; i <= steps; i++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove',
      touchPoints: [at(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps)] });
    await page.waitForTimeout(30);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const context = await chromium.launchPersistentContext(profile, {
  executablePath, headless: true, args: flags,
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
});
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
    if (p.touch) await touchDrag(page, p.touch);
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
