// The browser build's figures in headless Chromium (software GL) on a phone's screen, 360x780 CSS
// pixels at device pixel ratio 3, the build served as scripts/play-web serves it:
// - the download of a first visit (every file the service worker keeps), compressed as served;
// - navigation to the first frame, the best of three fresh visits;
// - the CPU of the browser's processes while the page stands still on its main menu (past the
//   agreement card a new player meets) for 30 s
//   (once it has stopped drawing), as CPU seconds over wall seconds;
// - on the 40-car level with cars swiped one after another so that they keep moving: the frame
//   rate, the intervals' p99, the frame's own work by phase (the page's state probe: game code,
//   GL calls, and the rasterisation measured apart, since waiting for it costs the frame its
//   overlap), the draw calls of the last frame (scene and interface apart), and the engine's and
//   the script's memory.
// Reports; never fails on a figure.
//   node bench/frame_web.mjs WEB_FOLDER LEVEL_FILE [IDLE_SECONDS]   (scripts/bench-web runs it)
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { PLAY_GREEN, answerAgreementCard, find, firstFrame, openPhone, serve, state, swipe } from "./browser.mjs";

const [webFolder, levelFile, idleSeconds = "30"] = process.argv.slice(2);
const screen = { width: 360, height: 780, ratio: 3 };
const folder = fs.mkdtempSync(path.join(os.tmpdir(), "exitlane-web-bench-"));
fs.cpSync(webFolder, folder, { recursive: true });
fs.copyFileSync(levelFile, path.join(folder, "bench-level.json"));
const server = await serve(folder);

/// CPU seconds used so far by the process `root` and every process below it.
function cpuSeconds(root) {
  const parents = new Map(), own = new Map();
  for (const pid of fs.readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const fields = fs.readFileSync(`/proc/${pid}/stat`, "utf8").replace(/^.*\) /, "").split(" ");
      parents.set(pid, fields[1]);
      own.set(pid, (Number(fields[11]) + Number(fields[12])) / 100);
    } catch {}  // gone meanwhile
  }
  const below = (pid) => own.get(pid) + [...parents].filter(([, p]) => p === pid)
    .reduce((sum, [child]) => sum + below(child), 0);
  return below(String(root));
}

/// The browser's own process: the child of this one that is Chromium.
function browserPid() {
  for (const pid of fs.readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      if (stat.replace(/^.*\) /, "").split(" ")[1] === String(process.pid) && /chrom/i.test(stat))
        return pid;
    } catch {}
  }
  throw new Error("no browser process");
}

/// Waits until the page has drawn no frame for a second, for at most 20 s after its first frame
/// and at least 3 s; answers the seconds since the first frame.
async function stillSince(page) {
  const start = Date.now();
  let drawn = -1;
  for (;;) {
    await page.waitForTimeout(1000);
    const now = (await state(page)).frames?.drawn;
    if ((now === drawn && Date.now() - start >= 3000) || Date.now() - start > 20000) break;
    drawn = now;
  }
  return (Date.now() - start) / 1000;
}

const p99 = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) * 0.99)];

/// The bytes of `url`'s body as the server sends it to a browser that takes brotli and gzip.
const served = (url) => new Promise((resolve, reject) => {
  http.get(url, { headers: { "accept-encoding": "br, gzip" } }, (response) => {
    let bytes = 0;
    response.on("data", (chunk) => { bytes += chunk.length; });
    response.on("end", () => resolve(bytes));
  }).on("error", reject);
});

try {
  // Every file of the build, as the service worker lists it, is downloaded on a first visit.
  const files = JSON.parse(/const FILES = (\[[^\]]*\])/.exec(fs.readFileSync(path.join(folder, "sw.js"), "utf8"))[1]);
  let total = 0;
  for (const file of files.filter((f) => f !== "./")) {
    const bytes = await served(server.url + file);
    total += bytes;
    console.log(`download: ${file} ${bytes} bytes`);
  }
  console.log(`download: ${total} bytes (${(total / 1e6).toFixed(3)} MB) as served`);
  const firsts = [];
  for (let visit = 0; visit < 3; ++visit) {
    const phone = await openPhone({ screen });
    try {
      await phone.page.goto(server.url);
      firsts.push(await firstFrame(phone.page));
      if (visit === 2) {
        await answerAgreementCard(phone.page);
        // The main menu standing still: once its opening animation is over and the page draws
        // no more (at least 3 s, at most 20 s).
        const settled = await stillSince(phone.page);
        const pid = browserPid();
        const cpu = cpuSeconds(pid), wall = Date.now();
        await phone.page.waitForTimeout(Number(idleSeconds) * 1000);
        const used = cpuSeconds(pid) - cpu, seconds = (Date.now() - wall) / 1000;
        console.log(`main menu still for ${seconds.toFixed(0)} s (from ${settled.toFixed(1)} s after the first frame): ` +
                    `${(used / seconds).toFixed(3)} cores`);
      }
    } finally {
      await phone.close();
    }
  }
  console.log(`first frame: ${Math.round(Math.min(...firsts))} ms after navigation (${firsts.map(Math.round).join(", ")})`);

  const phone = await openPhone({ screen });
  try {
    const { page } = phone;
    const cdp = await phone.context.newCDPSession(page);
    await page.goto(`${server.url}?level=bench-level.json`);
    await firstFrame(page);
    await answerAgreementCard(page);  // the first touch, which also starts the sound
    await page.touchscreen.tap(...await find(page, PLAY_GREEN, 0.6, 1, "the play button"));
    await page.waitForFunction(() => Module.exitlaneState().playing === true);
    await page.waitForTimeout(1000);
    // Cars swiped one after another, each back the other way on its next turn, for as long as
    // the frames are counted.
    let swiping = true, turn = 0;
    const swiper = (async () => {
      while (swiping) {
        const cars = (await state(page)).carsOnScreen ?? [];  // none from an older build
        if (cars.length === 0) break;
        const [x, y, way] = cars[turn % cars.length];
        const sense = Math.floor(turn / cars.length) % 2 ? 1 : -1;
        const from = [x * screen.width, y * screen.height];
        const to = way === "vertical" ? [from[0], from[1] + sense * 60] : [from[0] + sense * 60, from[1]];
        await swipe(cdp, from, to, 4);
        ++turn;
      }
    })();
    const measure = (frames) => page.evaluate((frames) => new Promise((resolve) => {
      const stamps = [];
      const step = (t) => {
        stamps.push(t);
        if (stamps.length <= frames) requestAnimationFrame(step);
        else resolve(stamps.slice(1).map((s, i) => s - stamps[i]));
      };
      requestAnimationFrame(step);
    }), frames);
    await page.waitForTimeout(1000);
    const times = await measure(600);
    const probe = await state(page);
    await page.evaluate(() => Module._exitlane_measure_raster?.(1));  // none in an older build
    await measure(120);
    const raster = (await state(page)).frames;
    await page.evaluate(() => Module._exitlane_measure_raster?.(0));
    swiping = false;
    await swiper;
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    console.log(`cars: ${probe.cars.length} (${probe.cars.filter((c) => c.moving || c.driving).length} moving at the end), ${turn} swipes`);
    console.log(`fps: ${(1000 / mean).toFixed(1)}, interval mean ${mean.toFixed(2)} ms, p99 ${p99(times).toFixed(2)} ms`);
    const f = probe.frames, m = probe.memory;
    if (f)
      console.log(`frame's own work (mean, p99 ms): all ${f.workMs}, game ${f.gameMs}, GL calls ${f.glMs}; ` +
                  `rasterisation when waited for ${raster?.rasterMs}`);
    if (probe.draws)
      console.log(`draw calls per frame: scene ${probe.draws.scene.drawCalls} (${probe.draws.scene.triangles} triangles), ` +
                  `interface ${probe.draws.interface.drawCalls} (${probe.draws.interface.triangles} triangles)`);
    if (m)
      console.log(`memory: engine heap ${(m.engineHeap / 1e6).toFixed(1)} MB (${(m.engineInUse / 1e6).toFixed(1)} MB in use), ` +
                  `script heap ${(m.scriptHeap / 1e6).toFixed(1)} MB`);
  } finally {
    await phone.close();
  }
} finally {
  server.stop();
  fs.rmSync(folder, { recursive: true, force: true });
}
