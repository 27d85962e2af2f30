// Frame rate and frame time in headless Chromium on a phone's screen (412x915, device pixel ratio
// 2), on the 40-car level: the browser build (scripts/build-web) served with that level beside
// it, the frames' times taken from requestAnimationFrame over a few seconds of play at rest.
// Reports; never fails on a figure.
//   node bench/frame_web.mjs WEB_FOLDER LEVEL_FILE     (scripts/bench-web runs it)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { firstFrame, openPhone, serve, state } from "./browser.mjs";

const [webFolder, levelFile] = process.argv.slice(2);
const folder = fs.mkdtempSync(path.join(os.tmpdir(), "exitlane-web-bench-"));
fs.cpSync(webFolder, folder, { recursive: true });
fs.copyFileSync(levelFile, path.join(folder, "bench-level.json"));
const server = await serve(folder);
const phone = await openPhone();
try {
  const { page } = phone;
  await page.goto(`${server.url}?level=bench-level.json`);
  const first = await firstFrame(page);
  const start = await state(page);
  await page.touchscreen.tap(206, 780);  // anywhere: the first touch starts the sound
  await page.waitForTimeout(1000);
  const times = await page.evaluate(() => new Promise((resolve) => {
    const stamps = [];
    const step = (t) => {
      stamps.push(t);
      if (stamps.length < 601) requestAnimationFrame(step);
      else resolve(stamps.slice(1).map((s, i) => s - stamps[i]));
    };
    requestAnimationFrame(step);
  }));
  times.sort((a, b) => a - b);
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  const p99 = times[Math.floor(times.length * 0.99)];
  console.log(`cars: ${start.cars.length}`);
  console.log(`first frame: ${Math.round(first)} ms after navigation`);
  console.log(`fps: ${(1000 / mean).toFixed(1)}, frame time mean ${mean.toFixed(2)} ms, p99 ${p99.toFixed(2)} ms`);
} finally {
  await phone.close();
  server.stop();
  fs.rmSync(folder, { recursive: true, force: true });
}
