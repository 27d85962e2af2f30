// The browser build played in headless Chromium on a phone's screen: the main menu appears; a tap
// on start and a touch swipe win level 1; the level-complete card shows; a reload resumes on
// level 2 with the coins kept; with the network cut off the page still plays from its offline
// copy. Each step's screenshot is checked for the colours that must be where they are, and kept
// in OUT (default build/web-test/).
//   node tests/web/play_test.mjs WEB_FOLDER [OUT]
import fs from "node:fs";
import path from "node:path";
import { openPhone, serve } from "./browser.mjs";

const [webFolder, outFolder = "build/web-test"] = process.argv.slice(2);
if (!webFolder) throw new Error("usage: play_test.mjs WEB_FOLDER [OUT]");
fs.mkdirSync(outFolder, { recursive: true });

function check(ok, what) {
  if (!ok) throw new Error(`failed: ${what}`);
  console.log(`ok: ${what}`);
}

/// Waits until `probe` (run in the page) answers true, or fails after `seconds`.
async function waitFor(page, probe, what, seconds = 30, arg = undefined) {
  try {
    await page.waitForFunction(probe, arg, { timeout: seconds * 1000, polling: 100 });
  } catch (e) {
    throw new Error(`timed out waiting for ${what}: ${e.message.split("\n")[0]}`);
  }
}

const state = (page) => page.evaluate(() => Module.exitlaneState());

/// Saves a screenshot as NAME.png and answers the colours at `points` ([x, y] in device pixels,
/// from the top-left) as [r, g, b].
async function shoot(page, name, points) {
  const png = await page.screenshot();
  fs.writeFileSync(path.join(outFolder, `${name}.png`), png);
  return page.evaluate(async ({ data, points }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext("2d");
    g.drawImage(image, 0, 0);
    return points.map(([x, y]) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, { data: png.toString("base64"), points });
}

/// True when `rgb` is within `tolerance` of `want` in every channel.
const near = (rgb, want, tolerance = 40) => rgb.every((v, i) => Math.abs(v - want[i]) <= tolerance);

/// The centre, in CSS pixels, of the pixels of a screenshot near `want` inside the band of rows
/// from `top` to `bottom` (fractions of the height); fails when there are none.
async function find(page, want, top, bottom, what) {
  const png = await page.screenshot();
  const found = await page.evaluate(async ({ data, want, top, bottom }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext("2d");
    g.drawImage(image, 0, 0);
    const y0 = Math.floor(image.height * top), y1 = Math.floor(image.height * bottom);
    const pixels = g.getImageData(0, y0, image.width, y1 - y0).data;
    let sx = 0, sy = 0, n = 0;
    for (let i = 0; i < pixels.length; i += 4)
      if ([0, 1, 2].every((c) => Math.abs(pixels[i + c] - want[c]) <= 24)) {
        const p = i / 4;
        sx += p % image.width;
        sy += y0 + Math.floor(p / image.width);
        ++n;
      }
    return n ? [sx / n / devicePixelRatio, sy / n / devicePixelRatio, n] : null;
  }, { data: png.toString("base64"), want, top, bottom });
  check(found !== null, `${what} on the screen`);
  return found.slice(0, 2);
}

/// A swipe by the first finger from `from` to `to` (CSS pixels), over several touch moves.
async function swipe(cdp, from, to, steps = 8) {
  const point = (t) => [{ x: from[0] + (to[0] - from[0]) * t, y: from[1] + (to[1] - from[1]) * t }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(0) });
  for (let i = 1; i <= steps; ++i) {
    await new Promise((r) => setTimeout(r, 20));
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(i / steps) });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

async function firstFrame(page) {
  await waitFor(page, () => window.exitlaneFirstFrame !== undefined, "the first frame", 60);
  return page.evaluate(() => window.exitlaneFirstFrame);
}

// Where things are on the phone's screen: CSS pixels for touches, device pixels (twice as many)
// for colours. The lot's level 1 has one car, in its bay in the middle of the lot; swiped toward
// the viewer it drives round the road to the exit.
const GRASS = [143, 199, 128];
const OPEN_GRASS = [[412, 373]];  // above the lot, between the buttons, under no tree
const PLAY_GREEN = [51, 194, 106];
const CAR_ORANGE = [255, 167, 79];
const CARD_CENTRE = [[412, 915]];
const server = await serve(webFolder);
const phone = await openPhone();
const { page, context } = phone;
const problems = [];
page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
page.on("pageerror", (e) => problems.push(String(e)));
try {
  const cdp = await context.newCDPSession(page);

  // 1. The main menu.
  await page.goto(server.url);
  const shown = await firstFrame(page);
  console.log(`figure: first frame ${Math.round(shown)} ms after navigation`);
  await waitFor(page, () => Module.exitlaneState().menu?.current === "Main", "the main menu");
  await page.waitForTimeout(1000);
  const menu = await shoot(page, "web-main-menu", OPEN_GRASS);
  check(near(menu[0], GRASS), `the lot's grass behind the main menu (${menu[0]})`);

  // 2. A tap on start, then a swipe of the level's one car toward the viewer.
  const start = await find(page, PLAY_GREEN, 0.6, 1, "the play button");
  await page.touchscreen.tap(...start);
  await waitFor(page, () => Module.exitlaneState().playing === true, "play to start", 10);
  await page.waitForTimeout(700);
  const playing = await shoot(page, "web-level", OPEN_GRASS);
  check(near(playing[0], GRASS), `the lot in play (${playing[0]})`);
  const car = await find(page, CAR_ORANGE, 0.3, 0.7, "the orange car in the lot");
  await swipe(cdp, car, [car[0], car[1] + 150]);

  // 3. The level-complete card.
  await waitFor(page, () => Module.exitlaneState().menu?.current === "CompleteStageMenu",
                "the level-complete card", 15);
  await page.waitForTimeout(1200);
  const card = await shoot(page, "web-level-complete", CARD_CENTRE);
  check(!near(card[0], GRASS), `the card over the lot (${card[0]})`);
  const won = await state(page);
  check(won.level.human === 2 && won.coins === 100, `level 2 next, 100 coins (${JSON.stringify(won.level)}, ${won.coins})`);

  // 4. A reload resumes on level 2 with the coins kept.
  await page.reload();
  await firstFrame(page);
  await waitFor(page, () => Module.exitlaneState().level?.human === 2, "level 2 after the reload", 20);
  const again = await state(page);
  check(again.coins === 100, `the coins kept over the reload (${again.coins})`);

  // 5. Offline: the service worker's copy serves the page.
  await waitFor(page, () => navigator.serviceWorker.controller !== null, "the offline copy", 30);
  server.stop();
  await context.setOffline(true);
  await page.reload();
  await firstFrame(page);
  await waitFor(page, () => Module.exitlaneState().level?.human === 2, "the game offline", 20);
  const offline = await shoot(page, "web-offline", OPEN_GRASS);
  check(near(offline[0], GRASS), `the lot drawn offline (${offline[0]})`);
  check(problems.length === 0, `no errors on the page${problems.length ? ": " + [...new Set(problems)].join("; ") : ""}`);
} finally {
  await phone.close();
  server.stop();
}
