// The browser build's smoke test: serves build/web/site on 127.0.0.1 and plays it in headless
// Chromium at a phone's screen size with touch: the menu draws, taps on Start and a level start it,
// the joystick walks the knight while a second finger jumps, and a saved value is still there
// after a reload.
//   node web/check.mjs SITE_DIR [SCREENSHOT_DIR]
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
// The driver's packages are installed in the build folder (EK_WEB_MODULES), not beside us.
const modules = process.env.EK_WEB_MODULES || path.join(here, 'node_modules');
const { chromium } = createRequire(path.resolve(modules, 'index.js'))('playwright-core');
const site = process.argv[2];
const shots = process.argv[3] || path.join(site, '..', 'check');
if (!site) {
  console.error('usage: node web/check.mjs SITE_DIR [SCREENSHOT_DIR]');
  process.exit(2);
}
mkdirSync(shots, { recursive: true });

const kPhone = { width: 844, height: 390 };  // a phone held sideways, in CSS pixels
const kScreen = { width: 1280, height: 720 };  // the game's screen, letterboxed into it
const kChromium = process.env.EK_CHROMIUM || '/usr/bin/chromium';

let passed = 0;
let failed = 0;
function check(what, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  return ok;
}

// The server of scripts/web, on a free port of the loopback address only.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(here, 'serve.py'), '--host', '127.0.0.1', '--port', '0', site],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the server ended with ${code}`)));
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (m) resolve({ server, url: m[0] });
    });
  });
}

async function waitFor(what, probe, seconds) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await probe();
    if (last.ok) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}; last: ${JSON.stringify(last)}`);
}

async function probe(page, objectPath) {
  return page.evaluate((p) => {
    if (!window.Module || !Module.calledRun) return { scene: -2 };
    return JSON.parse(Module.ccall('ek_web_probe', 'string', ['string'], [p]));
  }, objectPath);
}

// Where a point of the game's 1280x720 screen (from its top left) is on the phone's screen.
async function toPage(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / kScreen.width, box.height / kScreen.height);
  return {
    x: box.x + (box.width - kScreen.width * scale) / 2 + x * scale,
    y: box.y + (box.height - kScreen.height * scale) / 2 + y * scale,
  };
}

// Where the centre of the widget at `objectPath` is on the phone's screen, once it is shown.
async function widgetCentre(page, objectPath, seconds = 10) {
  const at = await waitFor(`${objectPath} on screen`, async () => {
    const p = await probe(page, objectPath);
    const r = p.rect || [];
    const inside = r.length === 4 && r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= kScreen.width && r[1] + r[3] <= kScreen.height;
    return { ...p, ok: p.found && p.active && inside };
  }, seconds);
  return toPage(page, at.rect[0] + at.rect[2] / 2, at.rect[1] + at.rect[3] / 2);
}

async function tapWidget(page, objectPath) {
  const at = await widgetCentre(page, objectPath);
  await page.touchscreen.tap(at.x, at.y);
}

// How many distinct colours a PNG screenshot holds (8-bit RGB or RGBA, as Chromium writes).
function distinctColours(png) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('ascii', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += length + 12;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const add = [0, a, b, (a + b) >> 1, paeth][filter];
      row[i] = (row[i] + add) & 255;
    }
    rows.push(row);
    previous = row;
  }
  const colours = new Set();
  for (const row of rows)
    for (let i = 0; i < stride; i += channels * 4) colours.add((row[i] << 16) | (row[i + 1] << 8) | row[i + 2]);
  return colours.size;
}

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(({ id, x, y }) => ({ id, x, y, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function main() {
  const { server, url } = await startServer();
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await chromium.launch({ executablePath: kChromium, headless: true, args });
  const errors = [];
  try {
    const context = await browser.newContext({
      viewport: kPhone, screen: kPhone, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    });
    let page = await context.newPage();
    page.on('pageerror', (e) => errors.push(String(e)));
    // The game's own complaints (a sound or sprite it cannot read...) reach the console as
    // warnings through the page's printErr.
    page.on('console', (m) => {
      if (m.type() === 'error' || (m.type() === 'warning' && /no sound clip|no audio device|cannot|error|failed/i.test(m.text())))
        errors.push(m.text());
    });
    const cdp = await context.newCDPSession(page);

    await page.goto(url);
    await waitFor('the menu', async () => {
      const p = await probe(page, 'Canvas');
      return { ...p, ok: p.scene === 0 };
    }, 60);
    await page.waitForTimeout(1000);
    const menuShot = await page.screenshot({ path: path.join(shots, 'menu.png') });
    const colours = distinctColours(menuShot);
    check('the menu draws', colours > 20, `${colours} colours`);

    const scroll = await page.evaluate(() => ({
      x: document.scrollingElement.scrollWidth - innerWidth, y: document.scrollingElement.scrollHeight - innerHeight,
    }));
    check('the page does not scroll', scroll.x <= 0 && scroll.y <= 0, JSON.stringify(scroll));

    const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    // Headless Chromium lets sound play at once; a phone's browser holds it back until the
    // first touch. Holding it back here shows the first touch lets it go.
    await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
    const soundBefore = await audioState();
    // Start opens the level selection; the first level's button starts it.
    await tapWidget(page, 'Canvas/StartButton');
    await page.waitForTimeout(800);  // the panel slides in
    await tapWidget(page, 'Canvas/LevelsPanel/Level1');
    const level = await waitFor('a level after the taps on Start and the first level', async () => {
      const p = await probe(page, 'Player');
      return { ...p, ok: p.scene > 0 && p.found };
    }, 30);
    check('taps on Start and the first level start it', true, `scene ${level.scene}`);
    const soundAfter = await audioState();
    check('sound starts with the first touch', soundBefore === 'suspended' && soundAfter === 'running',
      `audio ${soundBefore} before, ${soundAfter} after`);
    await page.waitForTimeout(1500);  // the knight lands
    // The squire's first steps out of his door bring his thoughts: each panel's Continue goes on.
    const start = await widgetCentre(page, 'HUD/Joystick');
    const nudge = (await toPage(page, 90, 0)).x - (await toPage(page, 0, 0)).x;
    await touch(cdp, 'touchStart', [{ id: 1, ...start }]);
    await touch(cdp, 'touchMove', [{ id: 1, x: start.x + nudge, y: start.y }]);
    await page.waitForTimeout(600);
    await touch(cdp, 'touchEnd', []);
    await page.waitForTimeout(500);
    for (let panel = 1; panel <= 4; panel++) {
      const next = `Dialogs/StartDialog/Panel${panel}/ContinueButton`;
      const shown = await probe(page, next);
      if (!shown.found || !shown.active) break;
      await tapWidget(page, next);
      await page.waitForTimeout(400);
    }
    const before = await probe(page, 'Player');

    // A finger pushes the joystick right and holds it there, and a second finger presses Jump
    // meanwhile.
    const stick = await widgetCentre(page, 'HUD/Joystick');
    const pushed = { x: stick.x + (await toPage(page, 90, 0)).x - (await toPage(page, 0, 0)).x, y: stick.y };
    const jump = await widgetCentre(page, 'HUD/Controls/JumpButton');
    await touch(cdp, 'touchStart', [{ id: 1, ...stick }]);
    for (let i = 1; i <= 6; i++) {
      await touch(cdp, 'touchMove', [{ id: 1, x: stick.x + ((pushed.x - stick.x) * i) / 6, y: stick.y }]);
      await page.waitForTimeout(16);
    }
    // Soon: the old knight waits a few steps ahead, and his words would hold the knight.
    await page.waitForTimeout(150);
    await touch(cdp, 'touchStart', [{ id: 1, ...pushed }, { id: 2, ...jump }]);
    let highest = before.y;
    for (let i = 0; i < 10; i++) {
      await page.waitForTimeout(50);
      highest = Math.max(highest, (await probe(page, 'Player')).y);
    }
    await touch(cdp, 'touchEnd', [{ id: 1, ...pushed }]);
    await page.waitForTimeout(500);
    await touch(cdp, 'touchEnd', []);
    const after = await probe(page, 'Player');
    await page.screenshot({ path: path.join(shots, 'level.png') });
    check('the joystick walks the knight right', after.x > before.x + 0.5, `x ${before.x} to ${after.x}`);
    check('a second finger jumps while the first walks', highest > before.y + 0.3, `y ${before.y} to ${highest}`);

    const save = (p, key, v) => p.evaluate(([k, x]) => Module.ccall('ek_web_save_value', null, ['string', 'number'], [k, x]), [key, v]);
    const read = (p, key) => p.evaluate((k) => Module.ccall('ek_web_saved_value', 'number', ['string'], [k]), key);
    const waitForMenu = (p) => waitFor('the menu', async () => {
      const at = await probe(p, 'Canvas');
      return { ...at, ok: at.scene === 0 };
    }, 60);

    const value = 1000 + Math.floor(Math.random() * 9000);
    await save(page, 'WebCheck', value);
    await page.waitForTimeout(500);  // a frame or two: the write reaches the browser's storage
    await page.reload();
    await waitForMenu(page);
    const kept = await read(page, 'WebCheck');
    check('a saved value is still there after a reload', kept === value, `saved ${value}, read ${kept}`);

    // A tab that dies gets no word to flush: what was set must be in the browser's storage
    // already.
    await save(page, 'WebCheck', value + 1);
    await page.waitForTimeout(500);
    const crashed = new Promise((resolve) => page.once('crash', resolve));
    cdp.send('Page.crash').catch(() => {});  // never answered: the tab is gone
    await Promise.race([crashed, new Promise((resolve) => setTimeout(resolve, 5000))]);
    await page.close().catch(() => {});
    const next = await context.newPage();
    next.on('pageerror', (e) => errors.push(String(e)));
    await next.goto(url);
    await waitForMenu(next);
    const survived = await read(next, 'WebCheck');
    check('a saved value outlives a tab that died', survived === value + 1, `saved ${value + 1}, read ${survived}`);
    page = next;

    await page.setViewportSize({ width: kPhone.height, height: kPhone.width });
    await page.waitForTimeout(300);
    const asksToTurn = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
    await page.screenshot({ path: path.join(shots, 'upright.png') });
    check('held upright, the page asks to turn the phone', asksToTurn);
  } catch (e) {
    check('the page plays', false, e.message);
  } finally {
    await browser.close();
    server.kill();
  }
  check('no errors on the page', errors.length === 0, errors.slice(0, 3).join(' | '));
  console.log(`web: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
