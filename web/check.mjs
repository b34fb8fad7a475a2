// The browser build's smoke test: serves build/web/site on 127.0.0.1 and plays it in headless
// Chromium as a phone held sideways (844x390 CSS pixels at device scale 3, touch, a phone
// browser's sound policy, software drawing). The menu's first frame comes soon and draws into a
// canvas of the game's own size, letterboxed in black inside the screen's safe area; the first
// tap wakes the sound; taps on Start and a level start it; the joystick walks the knight while
// a second finger jumps; held upright, the page covers the paused game in the player's
// language; the pause panel fills the screen; saved values outlive a reload and a tab that
// dies; the forest holds 60 frames per second; a small screen gets a canvas of its own pixels;
// a reload transfers next to nothing, and a visit without the network still plays.
//   node web/check.mjs SITE_DIR [SCREENSHOT_DIR]
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import {
  kPhone, kScreen, startServer, launch, warmUp, phoneContext, evaluate, waitFor, probe, waitForScene, canvasBox, toPage,
  widgetCentre, touch, tapWidget, countFrames, framesCounted, decodePng,
} from './driver.mjs';

const site = process.argv[2];
const shots = process.argv[3] || path.join(site || '.', '..', 'check');
if (!site) {
  console.error('usage: node web/check.mjs SITE_DIR [SCREENSHOT_DIR]');
  process.exit(2);
}
mkdirSync(shots, { recursive: true });

const kFirstVisitBytes = 2.5e6;
const kReloadBytes = 20e3;
const kFirstFrameMs = 600;
const kFirstFrameSlowMs = 1500;  // with the processor slowed four times
const kFrameRate = 57;  // "holds 60": a dropped frame or two in three seconds is allowed

let passed = 0;
let failed = 0;
function check(what, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  return ok;
}
// Timings are figures, not checks: on a busy or a two-core machine they say nothing of the page,
// so they are printed against their targets and never fail the run (scripts/web-check --bench
// measures them properly).
function figure(what, withinTarget, detail) {
  console.log(`${withinTarget ? 'time' : 'SLOW'} ${what} (${detail})`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const kb = (bytes) => `${(bytes / 1e3).toFixed(1)} KB`;

// A page of the context with its CDP session; errors on it are collected.
async function openPage(context, errors) {
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(String(e)));
  // The game's own complaints (a sound or sprite it cannot read...) reach the console as
  // warnings through the page's printErr.
  page.on('console', (m) => {
    if (m.type() === 'error' || (m.type() === 'warning' && /no sound clip|no audio device|cannot|error|failed|no offline/i.test(m.text())))
      errors.push(m.text());
  });
  return { page, cdp: await context.newCDPSession(page) };
}

const firstFrameMs = (cdp) => evaluate(cdp, `new Promise((resolve) => {
  const look = () => {
    const mark = performance.getEntriesByName('ek-first-frame')[0];
    if (mark) resolve(mark.startTime); else setTimeout(look, 20);
  };
  look();
})`);
const audioState = (cdp) => evaluate(cdp, 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
const save = (cdp, key, v) => evaluate(cdp, `Module.ccall('ek_web_save_value', null, ['string', 'number'], ['${key}', ${v}])`);
const read = (cdp, key) => evaluate(cdp, `Module.ccall('ek_web_saved_value', 'number', ['string'], ['${key}'])`);
const nextFrames = (cdp, n) => evaluate(cdp, `new Promise((resolve) => {
  let left = ${n};
  const step = () => (--left > 0 ? requestAnimationFrame(step) : resolve(true));
  requestAnimationFrame(step);
})`);

// Taps each shown panel's Continue of the level's dialog `name` until it is over.
async function readDialog(cdp, name) {
  for (let panel = 1; panel <= 8; panel++) {
    const next = `Dialogs/${name}/Panel${panel}/ContinueButton`;
    const shown = await probe(cdp, next);
    if (!shown.found || !shown.active) break;
    await tapWidget(cdp, next);
    await sleep(400);
  }
}

// Kills the browser's page processes, as a phone's system ends a tab it needs the memory of.
async function killRenderers(browser) {
  const session = await browser.newBrowserCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  for (const p of processInfo.filter((info) => info.type === 'renderer')) {
    try { process.kill(p.id, 'SIGKILL'); } catch (e) { /* gone already */ }
  }
  await session.detach();
}

// A visitor with nothing kept yet, with the processor `slowdown` times slower: when the
// menu's first frame came, in ms after navigation.
async function newVisitorsFirstFrame(browser, url, slowdown, errors) {
  const context = await phoneContext(browser, 3);
  try {
    const { page, cdp } = await openPage(context, errors);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    await page.goto(url);
    await waitForScene(cdp, 0);
    return await firstFrameMs(cdp);
  } finally {
    await context.close();
  }
}

// The menu after a visit: the canvas keeps the game's size, the box is 16:9 inside the safe
// area, the bars around it are black.
async function checkLetterbox(page, cdp, name, insets) {
  const box = await canvasBox(cdp);
  const canvas = await evaluate(cdp, '[document.getElementById("canvas").width, document.getElementById("canvas").height]');
  const view = page.viewportSize();
  const clear = box.x >= insets.left - 0.5 && box.y >= insets.top - 0.5 &&
    box.x + box.width <= view.width - insets.right + 0.5 && box.y + box.height <= view.height - insets.bottom + 0.5;
  check(`${name}: the canvas keeps the game's own size, scaled by the browser`,
    canvas[0] === kScreen.width && canvas[1] === kScreen.height && Math.abs(box.width / box.height - 16 / 9) < 0.01,
    `${canvas[0]}x${canvas[1]} shown at ${box.width.toFixed(0)}x${box.height.toFixed(0)} CSS px`);
  check(`${name}: the game stays clear of the notch and the rounded corners`, clear,
    `box ${JSON.stringify(box)}, insets ${JSON.stringify(insets)}`);
  const shot = decodePng(await page.screenshot({ path: path.join(shots, `${name}.png`) }));
  const dpr = shot.width / view.width;
  const bar = shot.at(Math.max(0, box.x - 4) * dpr, (box.y + box.height / 2) * dpr);
  check(`${name}: the bars beside the game are black`, bar.every((c) => c <= 8), `bar ${bar}`);
  return shot;
}

async function main() {
  const { server, url, sent } = await startServer(site);
  const browser = await launch();
  const errors = [];
  try {
    await warmUp(browser);
    const context = await phoneContext(browser, 3);
    let { page, cdp } = await openPage(context, errors);

    // The first visit: everything comes over the network once.
    await page.goto(url);
    await waitForScene(cdp, 0);
    let firstFrame = await firstFrameMs(cdp);
    await sleep(1000);
    const menuShot = await checkLetterbox(page, cdp, 'menu', { left: 0, right: 0, top: 0, bottom: 0 });
    check('the menu draws', menuShot.distinctColours() > 20, `${menuShot.distinctColours()} colours`);
    const scroll = await evaluate(cdp, `({ x: document.scrollingElement.scrollWidth - innerWidth,
      y: document.scrollingElement.scrollHeight - innerHeight })`);
    check('the page does not scroll', scroll.x <= 0 && scroll.y <= 0, JSON.stringify(scroll));
    const installable = await evaluate(cdp, `fetch('manifest.webmanifest').then((r) => r.json()).then((m) => ({
      display: m.display, orientation: m.orientation, icons: m.icons.map((i) => i.sizes) }))`);
    check('a web app manifest makes it installable, full screen and sideways',
      installable.display === 'fullscreen' && installable.orientation === 'landscape' && installable.icons.includes('512x512'),
      JSON.stringify(installable));
    const offlineReady = await evaluate(cdp, `Promise.race([navigator.serviceWorker.ready.then(() => true),
      new Promise((r) => setTimeout(() => r(false), 10000))])`);
    check('a service worker keeps the game for offline play', offlineReady);
    await sleep(500);
    check(`the first visit transfers under ${kb(kFirstVisitBytes)}`, sent.bytes < kFirstVisitBytes, kb(sent.bytes));
    // Timings are taken at their best of three (fresh visitors each).
    for (let visit = 2; visit <= 3 && firstFrame > kFirstFrameMs; visit++)
      firstFrame = Math.min(firstFrame, await newVisitorsFirstFrame(browser, url, 1, errors));
    figure(`the menu's first frame comes within ${kFirstFrameMs} ms`, firstFrame <= kFirstFrameMs, `${firstFrame.toFixed(0)} ms`);

    // Sound waits for the player: a phone's browser lets it start at the first lifted finger.
    const soundBefore = await audioState(cdp);
    // The first tap picks the second language on the settings screen.
    await tapWidget(cdp, 'Canvas/SettingsButton');
    await sleep(800);  // the panel slides in
    const soundAfter = await audioState(cdp);
    check('sound starts with the first tap', soundBefore === 'suspended' && soundAfter === 'running',
      `audio ${soundBefore} before, ${soundAfter} after`);
    await tapWidget(cdp, 'Canvas/SettingsPanel/LanguageNext');
    await sleep(200);
    await tapWidget(cdp, 'Canvas/SettingsPanel/BackButton');
    await sleep(800);

    // Start opens the level selection; the first level's button starts it.
    await tapWidget(cdp, 'Canvas/StartButton');
    await sleep(800);
    await tapWidget(cdp, 'Canvas/LevelsPanel/Level1');
    const level = await waitForScene(cdp, 1, 30);
    check('taps on Start and the first level start it', true, `scene ${level.scene}`);
    await sleep(1500);  // the knight lands
    // The squire's first steps out of his door bring his thoughts: each panel's Continue goes on.
    const start = await widgetCentre(cdp, 'HUD/Joystick');
    const nudge = (await toPage(cdp, 90, 0)).x - (await toPage(cdp, 0, 0)).x;
    await touch(cdp, 'touchStart', [{ id: 1, ...start }]);
    await touch(cdp, 'touchMove', [{ id: 1, x: start.x + nudge, y: start.y }]);
    await sleep(600);
    await touch(cdp, 'touchEnd', [{ id: 1, x: start.x + nudge, y: start.y }]);
    await sleep(500);
    await readDialog(cdp, 'StartDialog');
    const before = await probe(cdp, 'Player');

    // A finger pushes the joystick right and holds it there; a second finger presses Jump
    // meanwhile and lifts, and the first walks on until it lifts too (before the old knight,
    // a few steps ahead, would hold the knight with his words).
    const stick = await widgetCentre(cdp, 'HUD/Joystick');
    const pushed = { x: stick.x + nudge, y: stick.y };
    const jump = await widgetCentre(cdp, 'HUD/Controls/JumpButton');
    await touch(cdp, 'touchStart', [{ id: 1, ...stick }]);
    for (let i = 1; i <= 6; i++) {
      await touch(cdp, 'touchMove', [{ id: 1, x: stick.x + ((pushed.x - stick.x) * i) / 6, y: stick.y }]);
      await sleep(16);
    }
    await touch(cdp, 'touchStart', [{ id: 1, ...pushed }, { id: 2, ...jump }]);
    await sleep(120);
    await touch(cdp, 'touchEnd', [{ id: 2, ...jump }]);
    const jumpLifted = await probe(cdp, 'Player');
    let highest = before.y;
    for (let i = 0; i < 6; i++) {
      await sleep(50);
      highest = Math.max(highest, (await probe(cdp, 'Player')).y);
    }
    const walkedOn = await probe(cdp, 'Player');
    await touch(cdp, 'touchEnd', [{ id: 1, ...pushed }]);
    await sleep(300);
    const stopped = await probe(cdp, 'Player');
    await sleep(300);
    const after = await probe(cdp, 'Player');
    await page.screenshot({ path: path.join(shots, 'walked.png') });
    check('the joystick walks the knight right', walkedOn.x > before.x + 0.5, `x ${before.x} to ${walkedOn.x}`);
    check('a second finger jumps while the first walks', highest > before.y + 0.3, `y ${before.y} to ${highest}`);
    check('lifting the jump finger leaves the joystick\'s finger walking', walkedOn.x > jumpLifted.x + 0.3,
      `x ${jumpLifted.x} to ${walkedOn.x} after the jump finger lifted`);
    check('lifting the joystick\'s finger stops the knight', Math.abs(after.x - stopped.x) < 0.3,
      `x ${stopped.x} to ${after.x}`);
    await checkLetterbox(page, cdp, 'level', { left: 0, right: 0, top: 0, bottom: 0 });
    // Where the walk ended the old knight may have begun to speak: his words are read to the
    // end, and the level's controls come back.
    await readDialog(cdp, 'KnightDialog');
    await sleep(500);

    // Held upright: the cover asks, in the chosen language, and no game frame runs under it.
    await page.setViewportSize({ width: kPhone.height, height: kPhone.width });
    await sleep(300);
    await countFrames(cdp);
    await sleep(1000);
    const underCover = (await framesCounted(cdp)).length;
    const cover = await evaluate(cdp, `({ shown: getComputedStyle(document.getElementById('turn')).display !== 'none',
      text: document.getElementById('turn-text').textContent })`);
    await page.screenshot({ path: path.join(shots, 'upright.png') });
    check('held upright, the page asks to turn the phone', cover.shown);
    check('the cover speaks the player\'s language', /[А-яЁё]/.test(cover.text), cover.text);
    check('the game waits paused under the cover', underCover === 0, `${underCover} frames in a second`);
    await page.setViewportSize(kPhone);
    await sleep(800);  // the pause panel slides in

    // The pause panel that greets the player back fills the screen, and gives it back. (The
    // first tap may have filled it already: the check starts from a framed page.)
    const fillsScreen = (wanted) => waitFor(`full screen ${wanted}`,
      async () => ({ ok: (await evaluate(cdp, '!!document.fullscreenElement')) === wanted }), 5).then(() => true, () => false);
    await evaluate(cdp, 'document.fullscreenElement ? document.exitFullscreen().then(() => true) : true');
    await fillsScreen(false);
    await tapWidget(cdp, 'HUD/PausePanel/FullScreenButton');
    const filled = await fillsScreen(true);
    await tapWidget(cdp, 'HUD/PausePanel/FullScreenButton');
    const framed = await fillsScreen(false);
    check('the pause panel\'s control fills the screen and gives it back', filled && framed,
      `${filled ? 'filled' : 'not filled'}, then ${framed ? 'framed' : 'not framed'}`);
    await evaluate(cdp, 'document.fullscreenElement ? document.exitFullscreen().then(() => true) : true');

    // Notches and rounded corners: the game moves inside the safe area.
    const insets = { top: 0, bottom: 0, left: 120, right: 40 };
    const override = await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets }).then(() => true, () => false);
    if (check('the browser can pretend to have a notch', override)) {
      await sleep(300);
      await checkLetterbox(page, cdp, 'notch', insets);
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
    }

    // Saved values: across a reload, and across a tab that dies right after the frame that
    // wrote them.
    const value = 1000 + Math.floor(Math.random() * 9000);
    await save(cdp, 'WebCheck', value);
    await nextFrames(cdp, 2);
    const beforeReload = sent.bytes;
    await page.reload();
    await waitForScene(cdp, 0);
    await sleep(500);
    const reloadBytes = sent.bytes - beforeReload;
    check(`a reload transfers under ${kb(kReloadBytes)}`, reloadBytes < kReloadBytes, kb(reloadBytes));
    const kept = await read(cdp, 'WebCheck');
    check('a saved value is still there after a reload', kept === value, `saved ${value}, read ${kept}`);

    // The frame after the write runs; then the page is kept busy, so that nothing it left for
    // later can run, and the system kills it.
    await save(cdp, 'WebCheck', value + 1);
    await evaluate(cdp, `requestAnimationFrame(() => {
      const end = performance.now() + 3000;
      while (performance.now() < end);
    }), true`);
    await sleep(300);
    const crashed = new Promise((resolve) => page.once('crash', resolve));
    await killRenderers(browser);
    await Promise.race([crashed, sleep(5000)]);
    await page.close().catch(() => {});
    ({ page, cdp } = await openPage(context, errors));
    await page.goto(url);
    await waitForScene(cdp, 0);
    const survived = await read(cdp, 'WebCheck');
    check('a saved value outlives a tab that died', survived === value + 1, `saved ${value + 1}, read ${survived}`);

    // The forest at device scale 3: 60 frames a second with software drawing.
    await save(cdp, 'Level', 2);
    await nextFrames(cdp, 2);
    await page.reload();
    await waitForScene(cdp, 0);
    await tapWidget(cdp, 'Canvas/StartButton');
    await sleep(800);
    await tapWidget(cdp, 'Canvas/LevelsPanel/Level2');
    await waitForScene(cdp, 2, 30);
    await sleep(1500);
    let frameRate = 0;
    for (let window = 1; window <= 3 && frameRate < kFrameRate; window++) {
      await countFrames(cdp);
      await sleep(3000);
      frameRate = Math.max(frameRate, (await framesCounted(cdp)).length / 3);
    }
    await page.screenshot({ path: path.join(shots, 'forest.png') });
    figure(`the forest holds 60 frames per second at device scale 3`, frameRate >= kFrameRate, `${frameRate.toFixed(1)} frames/s`);

    // Four times slower, a new visitor still sees the menu soon.
    let slowFrame = Infinity;
    for (let visit = 1; visit <= 3 && slowFrame > kFirstFrameSlowMs; visit++)
      slowFrame = Math.min(slowFrame, await newVisitorsFirstFrame(browser, url, 4, errors));
    figure(`four times slower, the menu's first frame comes within ${kFirstFrameSlowMs} ms`, slowFrame <= kFirstFrameSlowMs,
      `${slowFrame.toFixed(0)} ms`);

    // A small screen gets a canvas of its own pixels, and a larger one the game's size again.
    const small = await browser.newContext({ viewport: { width: 640, height: 360 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    try {
      const smallPage = await openPage(small, errors);
      await smallPage.page.goto(url);
      await waitForScene(smallPage.cdp, 0);
      const canvasPixels = () => evaluate(smallPage.cdp, '[canvas.width, canvas.height]');
      const onSmall = await canvasPixels();
      await smallPage.page.setViewportSize({ width: 1600, height: 900 });
      const onLarge = await waitFor('the canvas to grow', async () => {
        const size = await canvasPixels();
        return { size, ok: size[0] === kScreen.width };
      }, 5).then((r) => r.size, () => null);
      check('a small screen draws at its own pixels, a larger one at the game\'s',
        onSmall[0] === 640 && onSmall[1] === 360 && onLarge !== null, `${onSmall} on 640x360, ${onLarge} on 1600x900`);
    } finally {
      await small.close();
    }

    // Without the network (the server gone), a second visit plays all the same.
    server.kill();
    await sleep(300);
    ({ page, cdp } = await openPage(context, errors));
    const offlineErrors = errors.length;
    await page.goto(url);
    await waitForScene(cdp, 0, 30);
    await tapWidget(cdp, 'Canvas/StartButton');
    await sleep(800);
    await tapWidget(cdp, 'Canvas/LevelsPanel/Level1');
    const offline = await waitForScene(cdp, 1, 30).then(() => true, () => false);
    check('without the network a second visit plays', offline);
    errors.splice(offlineErrors);  // the page's own revalidation fails offline, as it should
  } catch (e) {
    check('the page plays', false, e.stack || e.message);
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
