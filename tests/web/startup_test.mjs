// What a visit meets before play, in headless Chromium on a phone's screen: a browser that cannot
// run the game, a level that cannot be read, an engine file that does not arrive or a storage the
// page may not use each gets a message on the screen saying what went wrong and what to try; on a
// slow link the loading bar fills as the files arrive; and a new release reaches a returning
// player whose browser still holds the old files. Screenshots land
// in OUT.
//   node tests/web/startup_test.mjs WEB_FOLDER [OUT]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { check, firstFrame, openPhone, serve, waitFor } from "./browser.mjs";

const [webFolder, outFolder = "build/web-test"] = process.argv.slice(2);
if (!webFolder) throw new Error("usage: node startup_test.mjs WEB_FOLDER [OUT]");
fs.mkdirSync(outFolder, { recursive: true });

// Each case opens the page in a phone of its own and waits for the message's title.
const problems = [
  { name: "no-webgl", args: ["--disable-webgl"], url: "",
    title: "This browser cannot show the game", advice: /WebGL 2/ },
  { name: "missing-level", url: "?level=missing.json",
    title: "This level cannot be read", advice: /normal game/, button: "Play the normal game" },
  { name: "level-not-json", url: "?level=bad-level.json", level: "not { a level",
    title: "This level cannot be read", advice: /normal game/, button: "Play the normal game" },
  { name: "no-engine", url: "", refuse: "exitlane.*.js",
    title: "The game did not load", advice: /connection/, button: "Reload" },
  { name: "no-engine-code", url: "", refuse: "exitlane.*.wasm",
    title: "The game did not load", advice: /connection/, button: "Reload" },
  { name: "no-engine-data", url: "", refuse: "exitlane.*.data",
    title: "The game did not load", advice: /connection/, button: "Reload" },
  // Private windows of some browsers refuse IndexedDB outright.
  { name: "no-storage", url: "", refuseStorage: true,
    title: "Your saved game cannot be opened", advice: /private window/, button: "Reload" },
];

const server = await serve(webFolder);
try {
  for (const problem of problems) {
    const phone = await openPhone({ args: problem.args ?? [], serviceWorkers: "block" });
    try {
      const { page } = phone;
      if (problem.level !== undefined)
        await page.route("**/bad-level.json", (route) => route.fulfill({ status: 200, body: problem.level }));
      if (problem.refuse)
        await page.route(`**/${problem.refuse}`, (route) => route.fulfill({ status: 404, body: "" }));
      if (problem.refuseStorage)
        await page.addInitScript(() => {
          const refused = () => { throw new DOMException("The operation is insecure.", "SecurityError"); };
          Object.defineProperty(window, "indexedDB", { get: () => ({ open: refused }) });
        });
      await page.goto(server.url + problem.url);
      await waitFor(page, (title) => document.querySelector("#status h1")?.textContent === title,
                    `"${problem.title}"`, 60, problem.title);
      const shown = await page.evaluate(() => ({
        advice: document.querySelector("#status p").textContent,
        button: document.querySelector("#status button")?.textContent,
        covers: getComputedStyle(document.getElementById("status")).backgroundColor,
      }));
      await page.screenshot({ path: path.join(outFolder, `web-problem-${problem.name}.png`) });
      check(problem.advice.test(shown.advice) && shown.button === problem.button &&
              shown.covers === "rgb(143, 199, 128)",
            `${problem.name}: "${problem.title}" on the screen: ${shown.advice} [${shown.button ?? ""}]`);
      if (problem.button === "Play the normal game") {
        await page.click("#status button");
        await firstFrame(page);
        check(new URL(page.url()).search === "", `${problem.name}: the button plays the normal game`);
      }
    } finally {
      await phone.close();
    }
  }

  // On a slow link the loading bar fills as the engine and its data arrive, and is full when the
  // game starts.
  const phone = await openPhone({ serviceWorkers: "block" });
  try {
    const { page, context } = phone;
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions",
                   { offline: false, latency: 40, downloadThroughput: 400 * 1024, uploadThroughput: 100 * 1024 });
    await page.addInitScript(() => {
      window.exitlaneBar = [];
      const sample = setInterval(() => {
        const width = document.querySelector("#bar > div")?.style.width;
        if (width && width !== window.exitlaneBar.at(-1)) window.exitlaneBar.push(width);
        if (window.exitlaneFirstFrame !== undefined) clearInterval(sample);
      }, 20);
    });
    await page.goto(server.url);
    await firstFrame(page);
    const widths = (await page.evaluate(() => window.exitlaneBar)).map(parseFloat);
    const between = widths.filter((w) => w > 0 && w < 100);
    check(between.length >= 3 && widths.every((w, i) => i === 0 || w >= widths[i - 1]) && widths.at(-1) === 100,
          `the loading bar fills as the files arrive (${widths.map(Math.round).join(", ")} %)`);
  } finally {
    await phone.close();
  }
} finally {
  server.stop();
}

// A release: the player visits one build, whose files their browser's HTTP cache keeps as fresh
// (a month old, as a server's files often are); the next build changes one file only, the
// manifest. Its service worker comes under a new cache name and fills that cache from the server.
const release = fs.mkdtempSync(path.join(os.tmpdir(), "exitlane-release-"));
fs.cpSync(webFolder, release, { recursive: true });
const monthAgo = new Date(Date.now() - 30 * 24 * 3600 * 1000);
// The worker's own script is new with each release, as on a server the build is copied to.
const age = (folder) => {
  for (const entry of fs.readdirSync(folder, { withFileTypes: true, recursive: true }))
    if (entry.isFile() && entry.name !== "sw.js")
      fs.utimesSync(path.join(entry.parentPath ?? entry.path, entry.name), monthAgo, monthAgo);
};
age(release);
const releaseServer = await serve(release);
const phone = await openPhone();
try {
  const { page } = phone;
  const cacheNames = () => page.evaluate(() => caches.keys());
  const cacheName = () => /const CACHE = "([^"]+)"/.exec(fs.readFileSync(path.join(release, "sw.js"), "utf8"))[1];
  await page.goto(releaseServer.url);
  await firstFrame(page);
  await waitFor(page, () => navigator.serviceWorker.controller !== null, "the first release's worker");
  const first = cacheName();
  check(JSON.stringify(await cacheNames()) === JSON.stringify([first]), `the first release cached as ${first}`);

  const manifestFile = path.join(release, "manifest.webmanifest");
  const manifest = JSON.parse(fs.readFileSync(manifestFile, "utf8"));
  manifest.description = "Swipe every car out of the lot.";
  fs.writeFileSync(manifestFile, JSON.stringify(manifest));
  execFileSync("bash", ["scripts/stamp-web-cache", release]);
  age(release);
  const second = cacheName();
  check(second !== first, `a new cache name for a changed manifest (${second})`);

  const names = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing ?? registration.waiting;
    if (worker)
      await new Promise((resolve) => {
        const done = () => { if (worker.state === "activated") resolve(); };
        worker.addEventListener("statechange", done);
        done();
      });
    return caches.keys();
  });
  check(JSON.stringify(names) === JSON.stringify([second]), `the new release's cache alone (${names})`);
  const cached = await page.evaluate(async (name) =>
    (await (await caches.open(name)).match("manifest.webmanifest")).json(), second);
  check(cached.description === manifest.description,
        `the new cache holds the new manifest, not the browser's older copy ("${cached.description}")`);
} finally {
  await phone.close();
  releaseServer.stop();
  fs.rmSync(release, { recursive: true, force: true });
}
