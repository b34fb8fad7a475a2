// What the browser build's check and benchmark share: the site's server, headless Chromium as
// a phone (held sideways, touch, a phone browser's sound policy, software drawing), and the
// page's probes, read without lending the page a user gesture.
import { spawn } from 'node:child_process';
import { inflateSync } from 'node:zlib';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
// The driver's packages are installed in the build folder (EK_WEB_MODULES), not beside us.
const modules = process.env.EK_WEB_MODULES || path.join(here, 'node_modules');
const { chromium } = createRequire(path.resolve(modules, 'index.js'))('playwright-core');

export const kPhone = { width: 844, height: 390 };  // a phone held sideways, in CSS pixels
export const kScreen = { width: 1280, height: 720 };  // the game's screen
const kChromium = process.env.EK_CHROMIUM || '/usr/bin/chromium';

// The server of scripts/web on a free port of the loopback address only; it counts the bytes
// of every answer (`sent.bytes`).
export function startServer(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(here, 'serve.py'), '--host', '127.0.0.1', '--port', '0', '--log', site],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    const sent = { bytes: 0, answers: [] };
    let url = null;
    let pending = '';
    server.on('error', reject);
    server.on('exit', (code) => { if (!url) reject(new Error(`the server ended with ${code}`)); });
    server.stdout.on('data', (chunk) => {
      pending += String(chunk);
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const answer = /^sent (\d+) (.*)$/.exec(line);
        if (answer) {
          sent.bytes += Number(answer[1]);
          sent.answers.push(`${answer[1]} ${answer[2]}`);
        }
        const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(line);
        if (m && !url) {
          url = m[0];
          resolve({ server, url, sent });
        }
      }
    });
  });
}

// Headless Chromium with a phone browser's sound policy: sound waits for the player's
// gesture, which only real input gives (the probes below lend none).
export function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=document-user-activation-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  return chromium.launch({ executablePath: kChromium, headless: true, args });
}

// A browser that has drawn before, as a phone's has: headless Chromium starts its software
// renderer on the first drawing context a page asks for, a quarter of a second that no
// visitor of a running browser waits for.
export async function warmUp(browser) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto('about:blank');
  await page.evaluate(() => !!document.createElement('canvas').getContext('webgl'));
  await context.close();
}

export function phoneContext(browser, deviceScaleFactor = 3) {
  return browser.newContext({ viewport: kPhone, screen: kPhone, deviceScaleFactor, isMobile: true, hasTouch: true });
}

// Evaluates `expression` in the page as a script of its own would, without a user gesture
// (Playwright's evaluate lends one, which would let sound start by itself).
export async function evaluate(cdp, expression) {
  const { result, exceptionDetails } = await cdp.send('Runtime.evaluate',
    { expression, returnByValue: true, awaitPromise: true, userGesture: false });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
  return result.value;
}

export async function waitFor(what, probe, seconds) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await probe();
    if (last.ok) return last;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}; last: ${JSON.stringify(last)}`);
}

// The running scene and the object at `objectPath` (ek_web_probe); scene -2 before the game runs.
export async function probe(cdp, objectPath) {
  return evaluate(cdp, `(() => {
    if (!window.Module || !Module.calledRun) return { scene: -2 };
    return JSON.parse(Module.ccall('ek_web_probe', 'string', ['string'], [${JSON.stringify(objectPath)}]));
  })()`);
}

export const waitForScene = (cdp, wanted, seconds = 60) => waitFor(`scene ${wanted}`, async () => {
  const at = await probe(cdp, 'Player');
  return { ...at, ok: wanted === 0 ? at.scene === 0 : at.scene === wanted && at.found };
}, seconds);

// The canvas's box on the page, in CSS pixels.
export const canvasBox = (cdp) => evaluate(cdp, `(() => {
  const r = document.getElementById('canvas').getBoundingClientRect();
  return { x: r.left, y: r.top, width: r.width, height: r.height };
})()`);

// Where a point of the game's 1280x720 screen (from its top left) is on the phone's screen.
export async function toPage(cdp, x, y) {
  const box = await canvasBox(cdp);
  const scale = Math.min(box.width / kScreen.width, box.height / kScreen.height);
  return {
    x: box.x + (box.width - kScreen.width * scale) / 2 + x * scale,
    y: box.y + (box.height - kScreen.height * scale) / 2 + y * scale,
  };
}

// Where the centre of the widget at `objectPath` is on the phone's screen, once it is shown
// and at rest (a panel that slides in has arrived).
export async function widgetCentre(cdp, objectPath, seconds = 10) {
  let previous = '';
  const at = await waitFor(`${objectPath} on screen`, async () => {
    const p = await probe(cdp, objectPath);
    const r = p.rect || [];
    const inside = r.length === 4 && r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= kScreen.width && r[1] + r[3] <= kScreen.height;
    const still = JSON.stringify(r) === previous;
    previous = JSON.stringify(r);
    return { ...p, ok: p.found && p.active && inside && still };
  }, seconds);
  return toPage(cdp, at.rect[0] + at.rect[2] / 2, at.rect[1] + at.rect[3] / 2);
}

// Touches through CDP: each touchStart lists every finger down, a touchMove the fingers that
// move, a touchEnd the fingers that lift.
export async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(({ id, x, y }) => ({ id, x, y, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

export async function tap(cdp, at, id = 9) {
  await touch(cdp, 'touchStart', [{ id, ...at }]);
  await new Promise((r) => setTimeout(r, 60));
  await touch(cdp, 'touchEnd', [{ id, ...at }]);
}

export async function tapWidget(cdp, objectPath) {
  await tap(cdp, await widgetCentre(cdp, objectPath));
}

// Starts counting the game's frames and what its own code spends on each (ms).
export const countFrames = (cdp) => evaluate(cdp, `(() => {
  window.ekFrames = [];
  Module.ekFrameCode = (ms) => window.ekFrames.push(ms);
  return true;
})()`);
export const framesCounted = (cdp) => evaluate(cdp, 'window.ekFrames.slice()');

export function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : NaN;
}

// A PNG screenshot (8-bit RGB or RGBA, as Chromium writes) decoded: width, height and the
// colour at a point.
export function decodePng(png) {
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
  const at = (x, y) => {
    const row = rows[Math.min(height - 1, Math.max(0, Math.round(y)))];
    const i = Math.min(width - 1, Math.max(0, Math.round(x))) * channels;
    return [row[i], row[i + 1], row[i + 2]];
  };
  const distinctColours = () => {
    const colours = new Set();
    for (const row of rows)
      for (let i = 0; i < stride; i += channels * 4) colours.add((row[i] << 16) | (row[i + 1] << 8) | row[i + 2]);
    return colours.size;
  };
  return { width, height, at, distinctColours };
}
