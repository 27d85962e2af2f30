// What the browser tests share: headless Chromium with a phone's screen (412x915 CSS pixels, touch,
// device pixel ratio 2; Debian's chromium from PATH, or the one $CHROMIUM names), the built page
// served on 127.0.0.1, and the steps and checks the tests are written in. Every wait is keyed on
// the page's state or its picture, with room for a loaded machine.
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (apt install chromium, or set CHROMIUM)");
}

/// Serves `folder` on 127.0.0.1 at a free port as scripts/play-web does (precompressed, with its
/// cache headers); answers the address and a stop function.
export async function serve(folder) {
  const server = spawn("python3", ["-u", "scripts/serve-web", folder],
                       { stdio: ["ignore", "pipe", "ignore"] });
  const port = await new Promise((resolve, reject) => {
    server.stdout.on("data", (chunk) => {
      const match = /port (\d+)/.exec(chunk.toString());
      if (match) resolve(Number(match[1]));
    });
    server.on("exit", (code) => reject(new Error(`the web server stopped (${code})`)));
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
}

/// A browser with a fresh profile and one phone-shaped page; `args` are more Chromium switches,
/// `serviceWorkers` "block" keeps the page's service worker from starting, `screen` is the
/// phone's size in CSS pixels and its device pixel ratio.
export async function openPhone({ args = [], serviceWorkers = "allow",
                                  screen = { width: 412, height: 915, ratio: 2 } } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "exitlane-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync",
           "--enable-unsafe-swiftshader", ...args],
    serviceWorkers,
    viewport: { width: screen.width, height: screen.height },
    deviceScaleFactor: screen.ratio,
    isMobile: true,
    hasTouch: true,
  });
  const page = context.pages()[0] ?? (await context.newPage());
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, page, close };
}

/// Runs `steps(phone, server)` with WEB_FOLDER (the first argument) served, keeping the page's
/// errors; fails when a step fails or the page reported an error. The phone carries `cdp`, a
/// DevTools session on its page, and `outFolder` for the screenshots (the second argument, default
/// build/web-test).
export async function runPhoneTest(steps) {
  const [webFolder, outFolder = "build/web-test"] = process.argv.slice(2);
  if (!webFolder) throw new Error("usage: node TEST.mjs WEB_FOLDER [OUT]");
  fs.mkdirSync(outFolder, { recursive: true });
  const server = await serve(webFolder);
  const phone = await openPhone();
  const problems = [];
  phone.page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  phone.page.on("pageerror", (e) => problems.push(String(e)));
  try {
    phone.cdp = await phone.context.newCDPSession(phone.page);
    phone.outFolder = outFolder;
    await steps(phone, server);
    check(problems.length === 0,
          `no errors on the page${problems.length ? ": " + [...new Set(problems)].join("; ") : ""}`);
  } finally {
    await phone.close();
    server.stop();
  }
}

export function check(ok, what) {
  if (!ok) throw new Error(`failed: ${what}`);
  console.log(`ok: ${what}`);
}

/// Waits until `probe` (run in the page with `arg`) answers true, or fails after `seconds`.
export async function waitFor(page, probe, what, seconds = 60, arg = undefined) {
  try {
    await page.waitForFunction(probe, arg, { timeout: seconds * 1000, polling: 100 });
  } catch (e) {
    throw new Error(`timed out waiting for ${what}: ${e.message.split("\n")[0]}`);
  }
}

/// Shows or hides the tab as the browser does when the player switches away and back. Headless
/// Chromium keeps every page visible (another tab in front, a minimised window and a frozen page
/// all leave it so), so the page's visibility is set and its event sent as the browser would.
export function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
    Object.defineProperty(document, "visibilityState", { configurable: true,
                                                         get: () => (hidden ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

/// The game's state as the scenario runner's dump shows it (level, coins, menu, paused, ...).
export const state = (page) => page.evaluate(() => Module.exitlaneState());

/// Waits for the game's first frame on screen after a load; answers its time after navigation.
export async function firstFrame(page) {
  try {
    await waitFor(page, () => window.exitlaneFirstFrame !== undefined, "the first frame", 120);
  } catch (e) {
    const shown = await page.evaluate(() => document.getElementById("status")?.textContent).catch(() => null);
    throw new Error(`${e.message}${shown ? ` (the page shows: ${shown})` : ""}`);
  }
  return page.evaluate(() => window.exitlaneFirstFrame);
}

/// Waits until the game has drawn `count` more frames.
export async function frames(page, count) {
  await page.evaluate((count) => new Promise((resolve) => {
    const step = () => (--count <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

/// Reads screenshots (PNG bytes) in the page, where decoding is cheap: "colours" answers the
/// [r, g, b] at `arg.points` ([x, y] in device pixels) of the first; "changed" the fraction of
/// pixels that differ between the two; "find" the centre, in device pixels, of the first's pixels
/// near `arg.want` in the band of rows from `arg.top` to `arg.bottom` (fractions of the height),
/// or null.
function analyse(page, pngs, job, arg = {}) {
  return page.evaluate(async ({ pngs, job, arg }) => {
    const images = await Promise.all(pngs.map(async (data) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const g = canvas.getContext("2d");
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, image.width, image.height);
    }));
    const [{ width, height, data }] = images;
    const close = (i, want, tolerance) =>
      [0, 1, 2].every((c) => Math.abs(data[i + c] - want[c]) <= tolerance);
    if (job === "colours")
      return arg.points.map(([x, y]) => Array.from(data.slice((y * width + x) * 4, (y * width + x) * 4 + 3)));
    if (job === "changed") {
      const other = images[1].data;
      let changed = 0;
      for (let i = 0; i < data.length; i += 4)
        if ([0, 1, 2].some((c) => Math.abs(data[i + c] - other[i + c]) > 8)) ++changed;
      return other.length === data.length ? changed / (data.length / 4) : 1;
    }
    let sx = 0, sy = 0, n = 0;
    for (let y = Math.floor(height * arg.top); y < Math.floor(height * arg.bottom); ++y)
      for (let x = 0; x < width; ++x)
        if (close((y * width + x) * 4, arg.want, 24)) {
          sx += x;
          sy += y;
          ++n;
        }
    return n ? [sx / n, sy / n] : null;
  }, { pngs: pngs.map((png) => png.toString("base64")), job, arg });
}

/// A screenshot once the picture has come to rest: three in a row, a few frames apart, each differ
/// from the one before in under 3% of their pixels (menus slide and fade in; a button's pulse or the
/// lot's life change less).
async function settledScreenshot(page) {
  let last = await page.screenshot();
  let calm = 0;
  for (let tries = 0; tries < 60 && calm < 2; ++tries) {
    await frames(page, 10);
    const next = await page.screenshot();
    calm = (await analyse(page, [last, next], "changed")) < 0.03 ? calm + 1 : 0;
    last = next;
  }
  return last;
}

/// Saves the settled picture as OUT/NAME.png and answers the colours at `points` ([x, y] in
/// device pixels, from the top-left) as [r, g, b].
export async function shoot(phone, name, points) {
  const png = await settledScreenshot(phone.page);
  fs.writeFileSync(path.join(phone.outFolder, `${name}.png`), png);
  return analyse(phone.page, [png], "colours", { points });
}

/// True when `rgb` is within `tolerance` of `want` in every channel.
export const near = (rgb, want, tolerance = 40) =>
  rgb.every((v, i) => Math.abs(v - want[i]) <= tolerance);

/// The centre, in CSS pixels, of the pixels of the settled picture near `want` inside the band of
/// rows from `top` to `bottom` (fractions of the height); fails when there are none.
export async function find(page, want, top, bottom, what) {
  const picture = await settledScreenshot(page);
  const found = await analyse(page, [picture], "find", { want, top, bottom });
  check(found !== null, `${what} on the screen`);
  // The screenshot has the screen's own pixels (PNG width at byte 16), which may be more than the
  // game draws.
  const ratio = picture.readUInt32BE(16) / page.viewportSize().width;
  return found.map((v) => v / ratio);
}

/// A swipe by the first finger from `from` to `to` (CSS pixels), over several touch moves.
export async function swipe(cdp, from, to, steps = 8) {
  const point = (t) => [{ x: from[0] + (to[0] - from[0]) * t, y: from[1] + (to[1] - from[1]) * t }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(0) });
  for (let i = 1; i <= steps; ++i) {
    await new Promise((r) => setTimeout(r, 20));
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(i / steps) });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Where things are on the phone's screen: CSS pixels for touches, device pixels (twice as many)
// for colours.
export const GRASS = [143, 199, 128];
export const PLAY_GREEN = [26, 133, 66];

// The agreement card's buttons are blue, two side by side below its middle.
const CARD_BLUE = [33, 102, 217];

/// Answers the agreement card a new player meets: the left of its two age buttons, "under 13",
/// which counts as declined and closes the card (a player who declines plays everything).
export async function answerAgreementCard(page) {
  await waitFor(page, () => Module.exitlaneState().menu?.current === "Consent", "the agreement card");
  // The middle between the two buttons, then a quarter of the card's width to the left.
  const [x, y] = await find(page, CARD_BLUE, 0.5, 0.62, "the agreement card's buttons");
  await page.touchscreen.tap(x - 75, y);
  await waitFor(page, () => Module.exitlaneState().menu?.current === "Main", "the card answered");
  const privacy = (await state(page)).privacy;
  check(privacy.decided && !privacy.agreed, `the card answered as declined (${JSON.stringify(privacy)})`);
}
