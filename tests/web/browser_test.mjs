// The browser test: the web build (build/web) in headless Chromium, driven through puppeteer-core
// from a local server, with real touch events (CDP Input.dispatchTouchEvent) on a phone-sized page.
// It accepts the privacy screen, reaches the main menu, opens the pop-it boards, clears a board
// popping two bubbles at a time with two simultaneous fingers, reloads the page and finds the
// privacy acceptance and the board's experience still stored; behind another tab the game pauses.
// A screenshot at each step goes to build/web-shots/.
//   node tests/web/browser_test.mjs [--site build/web] [--shots build/web-shots]
// Chromium: $CHROMIUM, else `chromium` on PATH.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import localSite from './local_site.js';

const { serve, chromiumPath } = localSite;

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 && process.argv[i + 1] ? path.resolve(process.argv[i + 1]) : fallback;
};
const site = arg('--site', path.join(root, 'build/web'));
const shots = arg('--shots', path.join(root, 'build/web-shots'));

// The game's script window: the state's rectangles are in these pixels (see README, the script language).
const SCRIPT_W = 540, SCRIPT_H = 960;
// A portrait phone: 9:16 in CSS pixels, two device pixels each.
const VIEW = { width: 405, height: 720, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// The game's own description of the screen (kelvaro_state, a script's dump): the scene, the
// active objects with their rectangles, the preferences.
function parseState(text) {
  const state = { scene: '', objects: new Map(), prefs: new Map(), paused: false, hidden: false };
  const word = '("(?:[^"\\\\]|\\\\.)*"|\\S+)';
  const unquote = (w) => (w.startsWith('"') ? w.slice(1, -1).replace(/\\(.)/g, '$1') : w);
  for (const line of text.split('\n')) {
    let m;
    if ((m = line.match(new RegExp(`^scene ${word}`)))) state.scene = unquote(m[1]);
    else if ((m = line.match(new RegExp(`^object\\s+${word}(?: rect (\\S+) (\\S+) (\\S+) (\\S+))?`)))) {
      const name = unquote(m[1]);
      if (!state.objects.has(name)) state.objects.set(name, m[2] === undefined ? null : { x: +m[2], y: +m[3], w: +m[4], h: +m[5] });
    } else if ((m = line.match(new RegExp(`^pref ${word} (\\S+) (int|float)`)))) state.prefs.set(unquote(m[1]), Number(m[2]));
    else if ((m = line.match(/^(paused|hidden) ([01])$/))) state[m[1]] = m[2] === '1';
  }
  return state;
}

const shotsTaken = [];
const log = [];  // the page's console, for the report of a failure
let step = 0;
async function shot(page, name) {
  step += 1;
  const file = path.join(shots, `${String(step).padStart(2, '0')}-${name}.png`);
  await page.screenshot({ path: file });
  shotsTaken.push(file);
}

function fail(message) {
  throw new Error(message);
}

async function main() {
  if (!fs.existsSync(path.join(site, 'kelvaro.wasm'))) fail(`no site in ${site}: run bash scripts/web.sh first`);
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium will not start as root without it
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, defaultViewport: VIEW });
  try {
    const page = await browser.newPage();
    page.on('console', (m) => log.push(m.text()));
    page.on('pageerror', (e) => log.push(`page error: ${e.stack || e.message}`));
    const cdp = await page.createCDPSession();

    const state = async () => parseState(await page.evaluate(() => (window.Module && Module._kelvaro_state ? Module.UTF8ToString(Module._kelvaro_state()) : '')));
    const waitFor = async (what, test, seconds = 30) => {
      const until = Date.now() + seconds * 1000;
      let s;
      while (Date.now() < until) {
        s = await state();
        if (test(s)) return s;
        await new Promise((r) => setTimeout(r, 100));
      }
      fail(`waited ${seconds} s for ${what}; the scene is ${s?.scene || 'not there'}`);
    };
    const waitForLog = async (text, seconds = 30) => {
      const until = Date.now() + seconds * 1000;
      while (Date.now() < until) {
        if (log.some((l) => l.includes(text))) return;
        await new Promise((r) => setTimeout(r, 100));
      }
      fail(`waited ${seconds} s for the log line "${text}"`);
    };
    const pause = (seconds) => new Promise((r) => setTimeout(r, seconds * 1000));

    // Script-window pixels -> the page's CSS pixels: the canvas fills the page and the game
    // letterboxes its 9:16 picture inside, as in a desktop window.
    const toPage = async (p) => {
      const box = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; });
      let w = box.w, h = box.h;
      if (w * 16 >= h * 9) w = (h * 9) / 16; else h = (w * 16) / 9;
      return { x: box.x + (box.w - w) / 2 + (p.x * w) / SCRIPT_W, y: box.y + (box.h - h) / 2 + (p.y * h) / SCRIPT_H };
    };
    const centre = (s, name) => {
      const r = s.objects.get(name);
      if (!r) fail(`no active object ${name} with a rectangle on the ${s.scene} screen`);
      return { x: r.x + r.w / 2, y: r.y + r.h / 2 };
    };
    // Fingers down together in one touch event, held for a few frames, lifted together.
    const touch = async (points) => {
      const touchPoints = [];
      for (const [i, p] of points.entries()) {
        const q = await toPage(p);
        touchPoints.push({ x: q.x, y: q.y, id: i, radiusX: 4, radiusY: 4, force: 1 });
      }
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
      await pause(0.12);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await pause(0.12);
    };
    const tapObject = async (name) => touch([centre(await state(), name)]);

    // 1. A fresh start: the privacy screen.
    await page.goto(url);
    await page.waitForFunction(() => window.kelvaroFirstFrame !== undefined, { timeout: 60000 });
    const firstFrame = await page.evaluate(() => window.kelvaroFirstFrame);
    await waitFor('the privacy screen', (s) => s.scene === 'Privacy' && s.objects.has('AcceptButton'));
    await pause(0.5);
    await shot(page, 'privacy');

    // 2. Accept: the splash, then the main menu (its app-open ad closed by its close button).
    await tapObject('AcceptButton');
    await waitFor('the acceptance stored', (s) => s.prefs.get('privacyAccepted') === 1);
    await waitFor('the main menu', (s) => s.scene === 'MainMenu' && s.objects.has('PopitButton'));
    await waitForLog('House ad shown: app_open');
    await pause(0.5);
    await shot(page, 'app-open-ad');
    await pause(3.2);
    await touch([{ x: 494, y: 60 }]);  // the house ad's close button (top right)
    await pause(1);
    await shot(page, 'main-menu');

    // 3. The pop-it boards.
    await tapObject('PopitButton');
    await waitFor('the pop-it scene', (s) => s.scene === 'Popit' && s.objects.has('SimpleModeButton'));
    await pause(0.8);
    await shot(page, 'popit');
    await tapObject('SimpleModeButton');
    await waitFor('the board choice', (s) => s.objects.has('SimpleSelectionBoard0'));
    await pause(0.5);
    await tapObject('SimpleSelectionBoard0');
    const board = await waitFor('board 0', (s) => s.objects.has('Board0Bubble0'));
    await pause(0.5);
    await shot(page, 'board');

    // 4. Two fingers at once, two bubbles a touch, until the board is clear.
    const bubbles = [...board.objects.keys()].filter((n) => /^Board0Bubble\d+$/.test(n));
    if (bubbles.length < 2) fail(`board 0 shows ${bubbles.length} bubbles`);
    const experienceBefore = board.prefs.get('userPlayValue') ?? 0;
    for (let i = 0; i + 1 < bubbles.length; i += 2) {
      const s = await state();
      await touch([centre(s, bubbles[i]), centre(s, bubbles[i + 1])]);
      // The last pair clears the board, which refills at once: its proof is the experience below.
      if (i + 2 >= bubbles.length) break;
      const after = await state();
      const left = [bubbles[i], bubbles[i + 1]].filter((n) => after.objects.has(n));
      if (left.length) fail(`two fingers on ${bubbles[i]} and ${bubbles[i + 1]} left ${left.join(', ')} unpopped`);
      if (i === 0) await shot(page, 'two-fingers');
    }
    if (bubbles.length % 2) await touch([centre(await state(), bubbles[bubbles.length - 1])]);
    const cleared = await waitFor('the experience of a cleared board', (s) => (s.prefs.get('userPlayValue') ?? 0) > experienceBefore);
    const experience = cleared.prefs.get('userPlayValue');
    await pause(0.3);
    await shot(page, 'board-cleared');
    // The frame's commit wrote the file; its copy in IndexedDB follows at once.
    await page.waitForFunction(() => !Module.kelvaroSaving, { timeout: 10000 });

    // 5. Another tab in front: the game pauses at once (a hidden page gets no frames), and
    // resumes when its tab comes back.
    const other = await browser.newPage();
    await other.bringToFront();
    await waitFor('the game paused behind another tab', (s) => s.hidden && s.paused, 5);
    await page.bringToFront();
    await other.close();
    await waitFor('the game back in front', (s) => !s.hidden && !s.paused, 5);

    // 6. Reload: the privacy screen does not come back, the experience is still there.
    log.length = 0;
    await page.reload();
    await page.waitForFunction(() => window.kelvaroFirstFrame !== undefined, { timeout: 60000 });
    const again = await waitFor('the game after the reload', (s) => s.scene !== '');
    if (again.prefs.get('privacyAccepted') !== 1) fail(`privacyAccepted after the reload: ${again.prefs.get('privacyAccepted')}`);
    if (Math.abs((again.prefs.get('userPlayValue') ?? 0) - experience) > 1e-4)
      fail(`userPlayValue after the reload: ${again.prefs.get('userPlayValue')}, before: ${experience}`);
    // The first scene reads the acceptance and moves on to the splash at once; the privacy
    // screen would wait for a tap.
    let menu;
    try {
      menu = await waitFor('the main menu after the reload', (s) => s.scene === 'MainMenu', 20);
    } catch (e) {
      fail(`the privacy screen came back after the reload (${e.message})`);
    }
    if (menu.objects.has('AcceptButton')) fail('the privacy screen came back after the reload');
    // A start greets the player with the app-open ad again; closed, the menu shows.
    await waitForLog('House ad shown: app_open', 10);
    await pause(3.7);
    await touch([{ x: 494, y: 60 }]);
    await pause(1);
    await shot(page, 'after-reload');

    console.log(`browser test: passed (first frame ${firstFrame.toFixed(0)} ms after the page started, ` +
      `experience ${experience} kept over a reload, ${bubbles.length} bubbles popped two at a time)`);
    for (const f of shotsTaken) console.log(`  ${path.relative(root, f)}`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`browser test: FAILED: ${e.message}\n--- the page's last log lines ---\n${log.filter((l) => !l.startsWith("Haptic")).slice(-60).join('\n')}`);
  process.exit(1);
});
