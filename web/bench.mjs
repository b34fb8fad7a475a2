// The browser build's benchmark: the forest in headless Chromium as a phone held sideways at
// device scale 3 with software drawing, at full speed and with the processor slowed four
// times. It prints the frames per second and what the game's own code spends on a frame
// (the engine's frame and the drawing commands; the browser's compositing is not in it), as
// the median and the 95th percentile. It measures; it does not pass or fail.
//   node web/bench.mjs SITE_DIR [SECONDS]
import {
  startServer, launch, phoneContext, evaluate, waitForScene, tapWidget, countFrames, framesCounted, percentile,
} from './driver.mjs';

const site = process.argv[2];
const seconds = Number(process.argv[3] || 5);
if (!site || !(seconds > 0)) {
  console.error('usage: node web/bench.mjs SITE_DIR [SECONDS]');
  process.exit(2);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function forest(browser, url, slowdown) {
  const context = await phoneContext(browser, Number(process.env.EK_SCALE || 3));
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(url);
  await waitForScene(cdp, 0);
  // The forest opens once the village is done; the menu reads that as it starts.
  await evaluate(cdp, "Module.ccall('ek_web_save_value', null, ['string', 'number'], ['Level', 2])");
  await evaluate(cdp, 'new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))');
  await page.reload();
  await waitForScene(cdp, 0);
  await tapWidget(cdp, 'Canvas/StartButton');
  await sleep(800);
  await tapWidget(cdp, 'Canvas/LevelsPanel/Level2');
  await waitForScene(cdp, 2, 30);
  await sleep(1500);  // the level has settled
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await countFrames(cdp);
  await sleep(seconds * 1000);
  const frames = await framesCounted(cdp);
  await context.close();
  return {
    fps: frames.length / seconds, median: percentile(frames, 0.5), p95: percentile(frames, 0.95),
  };
}

const { server, url } = await startServer(site);
const browser = await launch();
try {
  console.log('the forest at device scale 3, software drawing:');
  for (const slowdown of [1, 4]) {
    const r = await forest(browser, url, slowdown);
    console.log(`  processor ${slowdown}x slower: ${r.fps.toFixed(1)} frames/s, frame code median ${r.median.toFixed(2)} ms, ` +
      `p95 ${r.p95.toFixed(2)} ms`);
  }
} finally {
  await browser.close();
  server.kill();
}
