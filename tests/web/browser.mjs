// Drives the web game in headless Chromium: opens a page of the game, gathers the console, waits for the
// line the game writes when its script has ended, and can take a screenshot. Used by tests/web/run.
//   node browser.mjs --base URL --profile DIR [--device phone|computer] [--page QUERY --out LOG [--shot PNG]] ...
// The browser's window is 390x844 either way; a phone has a touch screen, a computer a mouse and none.
// Storage faults, in each page of the run: --no-indexeddb, every opening of IndexedDB throws (a private window
// that has none); --indexeddb-missing, the page has no window.indexedDB at all; --indexeddb-refuses-writes N,
// the first N writing transactions throw, as on a connection the browser is closing, and the later ones go
// through. Each opening refused and each writing transaction writes a console line ("indexeddb: ...").
// --autoplay gesture starts sound only after the player's gesture, as phones do (by default sound may start
// at once). The console's warnings and errors are gathered as "console warning: ..." lines.
// Each --page opens in the same profile (so IndexedDB survives, as after a reload) and writes its console to
// its --out file. A page may also get a drag once the game shows: --touch-drag X1,Y1,X2,Y2[,X3,Y3...] (in the
// game's window pixels) drags a finger across the canvas through those points, --mouse-drag the same with the
// mouse's left button held; before it, --touch-tap X,Y touches the canvas once there, and --clipboard then
// logs what the game copied ("clipboard: TEXT", or "copy box: TEXT" when the page showed it in its box
// instead); --dailies YYYY-MM-DD,N logs the page's daily puzzle of each of N days from that date
// ("daily YYYY-MM-DD LINE", then "dailies: done"); --until REGEX is the console line that ends the page (by default the line the game writes when its
// script has ended). --tap-sound FX,FY touches the canvas once at that fraction of its width and height and
// logs the sound before and after; --offline opens the page with the network off; --caches logs the service
// worker's caches once the page has ended; --axe checks the page with axe-core once it has ended and logs
// "axe: ..." lines; --pixels X1,Y1[,X2,Y2...] logs the canvas's colour at those points of the game's window
// pixels a second after the page's taps and drag ("pixel X,Y: R G B"). What the game tells a screen reader is logged as "announced: LANG: TEXT" lines, as the
// page's live region shows each. --gamepad B1,B2... gives every page a standard gamepad, unseen by the page
// until a button is pressed while the page listens for pads (as browsers show one); once the game shows and
// has been left alone for 12 s, button B1 is held until the page sees the pad, then each of the others is
// pressed in turn. It logs "gamepad: listened to in N of M moments left alone" (how often the page listened
// in the 4 s before the hold) and "gamepad: seen after N ms held". Exit status 1 when a page never ended.
import { createRequire } from 'node:module';
import { writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';

const require = createRequire(process.env.LINKLIGHT_PLAYWRIGHT + '/');
const { chromium } = require('playwright-core');

const args = process.argv.slice(2);
let base = '', profile = '', device = 'phone', timeoutMs = 120000;
const storage = { noIndexedDB: false, missingIndexedDB: false, refusedWrites: 0 };
let autoplay = 'no-user-gesture-required';
const pages = [];
for (let i = 0; i < args.length; i++) {
  const k = args[i], take = () => args[++i], page = pages[pages.length - 1];
  if (k === '--base') base = take();
  else if (k === '--profile') profile = take();
  else if (k === '--device') device = take();
  else if (k === '--no-indexeddb') storage.noIndexedDB = true;
  else if (k === '--indexeddb-missing') storage.missingIndexedDB = true;
  else if (k === '--autoplay') autoplay = take() === 'gesture' ? 'user-gesture-required' : 'no-user-gesture-required';
  else if (k === '--indexeddb-refuses-writes') storage.refusedWrites = Number(take());
  else if (k === '--timeout') timeoutMs = Number(take()) * 1000;
  else if (k === '--page') pages.push({ query: take() });
  else if (k === '--out') page.out = take();
  else if (k === '--shot') page.shot = take();
  else if (k === '--touch-drag') page.drag = { by: 'touch', path: take().split(',').map(Number) };
  else if (k === '--mouse-drag') page.drag = { by: 'mouse', path: take().split(',').map(Number) };
  else if (k === '--until') page.until = new RegExp(take());
  else if (k === '--touch-tap') page.tap = take().split(',').map(Number);
  else if (k === '--clipboard') page.clipboard = true;
  else if (k === '--dailies') page.dailies = take().split(',');
  else if (k === '--offline') page.offline = true;
  else if (k === '--tap-sound') page.tapSound = take().split(',').map(Number);
  else if (k === '--caches') page.caches = true;
  else if (k === '--axe') page.axe = true;
  else if (k === '--pixels') page.pixels = take().split(',').map(Number);
  else if (k === '--gamepad') page.gamepad = take().split(',').map(Number);
  else throw new Error('unknown argument ' + k);
}

// Playwright adds --headless itself.
const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--use-gl=angle', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader', '--autoplay-policy=' + autoplay];
// Chromium's sandbox cannot start as root.
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();

// Window pixels to page pixels, once the game has had a few seconds to show: the canvas's place on the page
// and its drawing size.
async function canvasPlace(page) {
  await page.waitForFunction(() => document.getElementById('loading').style.display === 'none', null,
    { timeout: timeoutMs });
  await page.waitForTimeout(3000);
  return page.evaluate(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return [r.left, r.top, r.width / c.width];
  });
}

// A drag across the canvas: a finger as a phone's browser reports it, or the mouse as a computer's does,
// along the same path.
async function drag(page, { by, path }) {
  const [left, top, scale] = await canvasPlace(page);
  const steps = 20;
  // 20 steps from each point of the path to the next.
  const along = (i) => {
    const leg = Math.min(Math.floor(i / steps), path.length / 2 - 2), t = (i - leg * steps) / steps;
    const [x1, y1, x2, y2] = path.slice(leg * 2, leg * 2 + 4);
    return { x: left + (x1 + (x2 - x1) * t) * scale, y: top + (y1 + (y2 - y1) * t) * scale };
  };
  const last = steps * (path.length / 2 - 1);
  if (by === 'mouse') {
    await page.mouse.move(along(0).x, along(0).y);
    await page.mouse.down();
    for (let i = 1; i <= last; i++) {
      await page.mouse.move(along(i).x, along(i).y);
      await page.waitForTimeout(30);
    }
    await page.mouse.up();
    return;
  }
  const cdp = await page.context().newCDPSession(page);
  const finger = (i) => [{ ...along(i), id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: finger(0) });
  for (let i = 1; i <= last; i++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: finger(i) });
    await page.waitForTimeout(30);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// A finger's tap on the canvas at a point of the game's window pixels.
async function touchTap(page, [x, y]) {
  const [left, top, scale] = await canvasPlace(page);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: left + x * scale, y: top + y * scale, id: 1 }] });
  await page.waitForTimeout(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(500);
}

// The canvas's colour at points of the game's window pixels, a second after whatever the page was given to do
// ("pixel X,Y: R G B").
async function pixelsOf(page, points, log) {
  await page.waitForTimeout(1000);
  const colours = await page.evaluate((at) => {
    const paint = document.getElementById('canvas').getContext('2d');
    const out = [];
    for (let i = 0; i + 1 < at.length; i += 2)
      out.push([...paint.getImageData(Math.round(at[i]), Math.round(at[i + 1]), 1, 1).data].slice(0, 3));
    return out;
  }, points);
  colours.forEach((c, i) => log('pixel ' + points[2 * i] + ',' + points[2 * i + 1] + ': ' + c.join(' ')));
}

// The page's gamepad (the init script's), left alone and then used: the first button held until the page
// sees the pad, the others pressed one after the other.
async function gamepadPresses(page, [first, ...then], log) {
  await canvasPlace(page);
  // Left alone since the page's start: by then the page only glances for pads now and then.
  await page.waitForFunction(() => performance.now() > 12000, null, { timeout: timeoutMs, polling: 200 });
  let listened = 0, moments = 0;
  for (; moments < 80; moments++) {
    if (await page.evaluate(() => testPad.listeners > 0)) listened++;
    await page.waitForTimeout(50);
  }
  log('gamepad: listened to in ' + listened + ' of ' + moments + ' moments left alone');
  const start = await page.evaluate((b) => { testPad.press(b, true); return performance.now(); }, first);
  await page.waitForFunction(() => testPad.seenAt, null, { timeout: 10000, polling: 20 }).catch(() => {});
  const seen = await page.evaluate(() => testPad.seenAt);
  log(seen ? 'gamepad: seen after ' + Math.round(seen - start) + ' ms held' : 'gamepad: never seen');
  await page.waitForTimeout(300);
  await page.evaluate((b) => testPad.press(b, false), first);
  for (const b of then) {
    await page.waitForTimeout(400);
    await page.evaluate((b) => testPad.press(b, true), b);
    await page.waitForTimeout(150);
    await page.evaluate((b) => testPad.press(b, false), b);
  }
}

// What the game copied: the clipboard's text, or the page's box showing it when the clipboard would not take it.
async function clipboardOf(page, log) {
  const box = await page.evaluate(() => {
    const field = document.querySelector('#linklight-copy input');
    return field ? field.value : null;
  });
  if (box !== null) log('copy box: ' + box);
  else log('clipboard: ' + await page.evaluate(() => navigator.clipboard.readText()));
}

// The page's daily puzzles, asked of the game itself.
async function dailiesOf(page, [from, days], log) {
  await canvasPlace(page);
  const lines = await page.evaluate(([first, n]) => {
    const out = [];
    for (let i = 0; i < n; i++) {
      const day = new Date(first + 'T12:00:00Z');
      day.setUTCDate(day.getUTCDate() + i);
      const date = day.toISOString().slice(0, 10);
      out.push('daily ' + date + ' ' + Module.ccall('linklight_daily_line', 'string', ['string'], [date]));
    }
    return out;
  }, [from, Number(days)]);
  lines.forEach(log);
  log('dailies: done');
}

// The sound before and after the first touch: the state of the game's audio context, and how many of the
// blocks it played were not silent (counted by the init script below). Logged as "sound: ..." lines.
async function tapSound(page, [x, y], log) {
  const [left, top, scale] = await canvasPlace(page);
  const [w, h] = await page.evaluate(() => [canvas.width, canvas.height]);
  const state = () => page.evaluate(() => [Module.SDL2 && Module.SDL2.audioContext ?
    Module.SDL2.audioContext.state : 'none', window.linklightAudible || 0]);
  const [before, heardBefore] = await state();
  log('sound: before the touch ' + before + ', ' + heardBefore + ' blocks heard');
  const cdp = await page.context().newCDPSession(page);
  const finger = [{ x: left + x * w * scale, y: top + y * h * scale, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: finger });
  await page.waitForTimeout(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(1500);
  const [after, heard] = await state();
  log('sound: after the touch ' + after + ', ' + (heard - heardBefore) + ' blocks heard');
}

// The service worker's caches once it has settled (one cache of ours, holding the game, under an active
// worker; at most 30 s): each name, and whether it holds the game's wasm.
async function cachesOf(page, log) {
  // The browser looks for a new worker at each visit, in the background: this waits for that look.
  await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
  const settled = () => page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    const ours = (await caches.keys()).filter((k) => k.startsWith('linklight-'));
    return !!(r && r.active && r.active.state === 'activated' && !r.installing && !r.waiting && ours.length === 1 &&
      await (await caches.open(ours[0])).match('linklight.wasm'));
  });
  for (let waited = 0; waited < 30000 && !(await settled()); waited += 200) await page.waitForTimeout(200);
  const kept = await page.evaluate(async () => Promise.all((await caches.keys()).map(async (name) =>
    name + ((await (await caches.open(name)).match('linklight.wasm')) ? ' with the game' : ' without the game'))));
  log('caches: ' + kept.join(', '));
}

// axe-core's checks of the page as it stands (WCAG 2.x A and AA, and its best practices): one line a
// violation, with the elements it was found on, or one line saying there is none.
async function axeOf(page, log) {
  await page.addScriptTag({ path: process.env.LINKLIGHT_PLAYWRIGHT + '/axe-core/axe.min.js' });
  const found = await page.evaluate(async () => (await axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
  })).violations.map((v) => v.id + ': ' + v.help + ' (' + v.nodes.map((n) => n.target.join(' ')).join(', ') + ')'));
  if (found.length === 0) log('axe: no violations');
  for (const v of found) log('axe: violation ' + v);
}

const context = await chromium.launchPersistentContext(profile, {
  executablePath, headless: true, args: flags,
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, hasTouch: device === 'phone', isMobile: device === 'phone',
});
// As a phone's browser grants a page it may write the clipboard (and the test reads it back).
await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: base });
await context.addInitScript(({ noIndexedDB, missingIndexedDB, refusedWrites, gestureSound, gamepad }) => {
  if (gamepad) {
    // A standard gamepad as a browser shows it: not at all until one of its buttons is pressed while the page
    // listens for pads (a gamepadconnected or gamepaddisconnected listener), then in getGamepads and by a
    // gamepadconnected event. The listeners are counted as they come and go.
    const pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
      axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
    const testPad = window.testPad = { listeners: 0, seenAt: 0 };
    testPad.press = (b, down) => {
      pad.buttons[b] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp++;
    };
    navigator.getGamepads = () => [testPad.seenAt ? pad : null, null, null, null];
    const listensForPads = (type) => type === 'gamepadconnected' || type === 'gamepaddisconnected';
    const add = window.addEventListener, remove = window.removeEventListener;
    window.addEventListener = function (type, ...rest) {
      if (listensForPads(type)) testPad.listeners++;
      return add.call(this, type, ...rest);
    };
    window.removeEventListener = function (type, ...rest) {
      if (listensForPads(type)) testPad.listeners--;
      return remove.call(this, type, ...rest);
    };
    // The browser's polling, while the page listens.
    setInterval(() => {
      if (testPad.seenAt || testPad.listeners <= 0 || !pad.buttons.some((b) => b.pressed)) return;
      testPad.seenAt = performance.now();
      const connected = new Event('gamepadconnected');
      connected.gamepad = pad;
      dispatchEvent(connected);
    }, 16);
  }
  // The live region's lines as a screen reader gets them.
  document.addEventListener('DOMContentLoaded', () => {
    const region = document.getElementById('announce');
    if (!region) return;
    new MutationObserver(() => {
      if (region.textContent) console.log('announced: ' + region.lang + ': ' + region.textContent);
    }).observe(region, { childList: true, characterData: true, subtree: true });
  });
  if (missingIndexedDB) Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
  if (gestureSound && window.AudioContext) {
    // Headless Chromium lets sound start without a gesture whatever its autoplay flag says; a phone does not.
    // As there, a context starts suspended and resumes only inside an input that counts as the player's
    // gesture (a key, a click, the end of a touch: not its start).
    const Real = window.AudioContext;
    const Gated = function (...args) {
      const ctx = new Real(...args);
      ctx.suspend();
      const resume = ctx.resume.bind(ctx);
      ctx.resume = () => (navigator.userActivation.isActive ? resume()
        : Promise.reject(new DOMException('The AudioContext was not allowed to start', 'NotAllowedError')));
      return ctx;
    };
    Gated.prototype = Real.prototype;
    window.AudioContext = window.webkitAudioContext = Gated;
  }
  // Counts the sound blocks the page plays that are not silent (SDL2 fills them in a script processor's
  // handler; each is looked at once it is filled).
  if (window.AudioContext) {
    const create = AudioContext.prototype.createScriptProcessor;
    AudioContext.prototype.createScriptProcessor = function (...args) {
      const node = create.apply(this, args);
      let handler = null;
      Object.defineProperty(node, 'onaudioprocess', {
        configurable: true,
        get: () => handler,
        set: (fill) => {
          if (handler) node.removeEventListener('audioprocess', handler);
          handler = fill && ((e) => {
            fill.call(node, e);
            const samples = e.outputBuffer.getChannelData(0);
            if (samples.some((v) => Math.abs(v) > 1e-4)) window.linklightAudible = (window.linklightAudible || 0) + 1;
          });
          if (handler) node.addEventListener('audioprocess', handler);
        },
      });
      return node;
    };
  }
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
}, { ...storage, gestureSound: autoplay === 'user-gesture-required', gamepad: pages.some((p) => p.gamepad) });
let failed = false;
try {
  const page = context.pages()[0] || await context.newPage();
  for (const p of pages) {
    const lines = [];
    let resolveEnded;
    const ended = new Promise((r) => { resolveEnded = r; });
    const log = (text) => {
      lines.push(text);
      if ((p.until || /^linklight: ended with status /).test(text)) resolveEnded(text);
    };
    const onConsole = (m) => {
      if (m.type() === 'warning' || m.type() === 'error') lines.push('console ' + m.type() + ': ' + m.text());
      lines.push(m.text());
      if ((p.until || /^linklight: ended with status /).test(m.text())) resolveEnded(m.text());
    };
    const onError = (e) => lines.push('page error: ' + e.message);
    page.on('console', onConsole);
    page.on('pageerror', onError);
    await context.setOffline(!!p.offline);
    await page.goto(base + '/index.html' + (p.query ? '?' + p.query : ''));
    if (p.tap) await touchTap(page, p.tap);
    if (p.clipboard) await clipboardOf(page, log);
    if (p.drag) await drag(page, p.drag);
    if (p.dailies) await dailiesOf(page, p.dailies, log);
    if (p.tapSound) await tapSound(page, p.tapSound, log);
    if (p.pixels) await pixelsOf(page, p.pixels, log);
    if (p.gamepad) await gamepadPresses(page, p.gamepad, log);
    const timer = new Promise((r) => setTimeout(() => r(null), timeoutMs));
    const end = await Promise.race([ended, timer]);
    if (!end) {
      lines.push('browser: the page did not end within ' + timeoutMs / 1000 + ' s');
      failed = true;
    }
    if (p.shot) await page.screenshot({ path: p.shot });
    if (p.caches) await cachesOf(page, (text) => lines.push(text));
    if (p.axe) await axeOf(page, (text) => lines.push(text));
    page.off('console', onConsole);
    page.off('pageerror', onError);
    if (p.out) writeFileSync(p.out, lines.join('\n') + '\n');
  }
} finally {
  await context.close();
}
process.exit(failed ? 1 : 0);
