// scripts/bench-web's browser side: drives headless Chromium (Debian's, through playwright-core) at 390x844,
// device pixel ratio 3, a phone's touch screen, over the game's pages and a blank page on the same server,
// and prints each figure beside the blank page's and the goal.
//   node bench-web.mjs --base URL --runs N --work DIR
import { createRequire } from 'node:module';
import { readFileSync, readdirSync } from 'node:fs';
import { execFileSync } from 'node:child_process';

const require = createRequire(process.env.LINKLIGHT_PLAYWRIGHT + '/');
const { chromium } = require('playwright-core');

const args = process.argv.slice(2);
const option = (name, otherwise) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : otherwise;
};
const base = option('--base'), runs = Number(option('--runs', '7')), work = option('--work');

const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--use-gl=angle', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();

// Processor seconds of a process tree, or of its processes whose command line holds `kind`.
const tick = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim());
function processes() {
  const all = [];
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = readFileSync(`/proc/${d}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const line = readFileSync(`/proc/${d}/cmdline`, 'utf8');
      all.push({ pid: Number(d), parent: Number(fields[1]), cpu: (Number(fields[11]) + Number(fields[12])) / tick, line });
    } catch {
      // gone meanwhile
    }
  }
  return all;
}
// The browser's processes: the one started on this run's own profile folder, and all it started.
function cpuOf(kind) {
  const all = processes();
  const inTree = new Set(all.filter((p) => p.line.includes(profile) && !p.line.includes('--type=')).map((p) => p.pid));
  for (let grew = true; grew;) {
    grew = false;
    for (const p of all) if (!inTree.has(p.pid) && inTree.has(p.parent)) { inTree.add(p.pid); grew = true; }
  }
  return all.filter((p) => inTree.has(p.pid) && (!kind || p.line.includes(kind))).reduce((s, p) => s + p.cpu, 0);
}

const profile = work + '/profile';
const browser = await chromium.launchPersistentContext(profile, { executablePath, headless: true, args: flags,
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
await browser.addInitScript(firstFrameProbe);
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// The moment a page shows its first frame, on the page's own clock (0 = the navigation): for the game the
// frame after its first drawing on the canvas, for the blank page the frame after its document is ready.
function firstFrameProbe() {
  const frameAfter = () => requestAnimationFrame(() => { if (!window.benchFirstFrame) window.benchFirstFrame = performance.now(); });
  const get = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...a) {
    const c = get.apply(this, a);
    if (c && !c.benchProbed) {
      c.benchProbed = true;
      for (const f of ['drawArrays', 'drawElements', 'putImageData']) {
        const draw = c[f];
        c[f] = function (...b) {
          if (!window.benchDrawn) { window.benchDrawn = true; frameAfter(); }
          return draw.apply(this, b);
        };
      }
    }
    return c;
  };
  if (/\/blank[^/]*\.html$/.test(location.pathname)) document.addEventListener('DOMContentLoaded', frameAfter);
  // "#silent": a browser with no sound to give (the game plays silently), to tell the music's own cost from
  // the rest of a still screen's.
  if (location.hash === '#silent') window.AudioContext = window.webkitAudioContext = undefined;
}

async function open(page, address) {
  await page.goto(base + '/' + address);
  await page.waitForFunction(() => window.benchFirstFrame, null, { timeout: 120000, polling: 50 });
  return page.evaluate(() => window.benchFirstFrame);
}

// A first visit (its bytes), then warm visits of the same page.
async function firstFrames(address) {
  const page = await browser.newPage();
  const cdp = await browser.newCDPSession(page);
  let bytes = 0;
  await cdp.send('Network.enable');
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  await open(page, address);
  await page.waitForTimeout(1000);
  await cdp.send('Network.disable');
  const times = [];
  for (let i = 0; i < runs; i++) times.push(await open(page, address));
  await page.close();
  return { bytes, times };
}

// The browser's processes by kind: what each figure's share is made of.
const kinds = [['gpu', '--type=gpu-process'], ['renderer', '--type=renderer'], ['utility', '--type=utility']];

// Shares of a core over `seconds`, `from` seconds after the page's first frame.
async function shares(address, from, seconds) {
  const page = await browser.newPage();
  await open(page, address);
  await page.waitForTimeout(from * 1000);
  const before = Object.fromEntries(kinds.map(([k, f]) => [k, cpuOf(f)])), all0 = cpuOf();
  await page.waitForTimeout(seconds * 1000);
  const share = Object.fromEntries(kinds.map(([k, f]) => [k, (cpuOf(f) - before[k]) / seconds]));
  const all = (cpuOf() - all0) / seconds;
  await page.close();
  return { ...share, all };
}

const game = await firstFrames('index.html');
const blank = await firstFrames('blank.html');
const levelFirst = await shares('index.html?scene=Game&level=12', 0, 9);
const blankFirst = await shares('blank.html', 0, 9);
const levelStill = await shares('index.html?scene=Game&level=12', 12, 10);
const levelSilent = await shares('index.html?scene=Game&level=12#silent', 12, 10);
const blankStill = await shares('blank.html', 12, 10);
const padStill = await shares('blank-pad.html', 12, 10);
const clockStill = await shares('blank-clock.html', 12, 10);
const soundStill = await shares('blank-sound.html', 12, 10);
await browser.close();

const ms = (v) => v.toFixed(0) + ' ms';
const pct = (v) => (100 * v).toFixed(1) + '%';
// A row of shares of a core: the game's, its floor's, and their ratio (a floor of almost nothing counts as 0.1%).
const shareRow = (label, share, floor, goal) =>
  [label, pct(share), pct(floor), (share / Math.max(floor, 1e-3)).toFixed(1) + 'x', goal];
const rows = [
  ['first frame, warm (median of ' + runs + ')', ms(median(game.times)), ms(median(blank.times)),
    (median(game.times) / median(blank.times)).toFixed(1) + 'x', 'at most 5x'],
  ['over the wire, first visit', (game.bytes / 1e6).toFixed(3) + ' MB', (blank.bytes / 1e3).toFixed(1) + ' kB',
    '', 'at most 2 MB'],
  shareRow('level 12, first 9 s: GPU process', levelFirst.gpu, blankFirst.gpu, 'at most 100% (one core)'),
  shareRow('level 12, still (12-22 s): whole browser', levelStill.all, blankStill.all, 'at most 3x'),
  shareRow('level 12, still, no sound (12-22 s): whole browser', levelSilent.all, blankStill.all, 'at most 3x'),
  shareRow('the same beside a blank page listening for gamepads', levelSilent.all, padStill.all, ''),
  shareRow('the same beside a blank page repainting a clock once a second', levelSilent.all, clockStill.all, ''),
  shareRow('level 12, still, with music, beside a blank page playing a sound', levelStill.all, soundStill.all, ''),
];
console.log('bench-web: headless Chromium, 390x844 at device pixel ratio 3; floor: a blank page, same run');
console.log(['figure', 'game', 'floor', 'ratio', 'goal'].join(' | '));
for (const r of rows) console.log(r.join(' | '));
// Where each share goes: the page's renderer, the GPU process (drawing and compositing), the utility processes
// (audio, network) and the browser's own process (the rest).
const parts = (s) => kinds.map(([k]) => k + ' ' + pct(s[k])).join(', ') + ', browser ' +
  pct(s.all - kinds.reduce((t, [k]) => t + s[k], 0));
for (const [name, s] of [['level 12, first 9 s', levelFirst], ['level 12, still', levelStill],
  ['level 12, still, no sound', levelSilent], ['blank page, still', blankStill],
  ['blank page listening for gamepads, still', padStill], ['blank page repainting a clock', clockStill],
  ['blank page playing a sound', soundStill]])
  console.log(name + ': ' + parts(s));
console.log('first frames, game: ' + game.times.map((t) => t.toFixed(0)).join(' ') + ' ms; blank page: ' +
  blank.times.map((t) => t.toFixed(0)).join(' ') + ' ms');
