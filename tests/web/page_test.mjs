// The page around the game, in headless Chromium on a phone's screen: the browser's back gesture
// is the game's back key, and on the "Leaving?" card it leaves the page, as QUIT does; a rotation
// re-lays the interface on a canvas of the new size; a page standing still draws nothing and a
// touch wakes it with its clock gone on; the first touch starts the sound and the
// mixer's output is heard; a hidden tab pauses the game and its sound and showing it resumes
// both; the page is installable to the home screen (its manifest, icons and service worker); in a
// window of its own (as the installed app's) leaving closes it. Screenshots land in OUT.
//   node tests/web/page_test.mjs WEB_FOLDER [OUT]
import { PLAY_GREEN, answerAgreementCard, check, find, firstFrame, frames, runPhoneTest, setHidden,
         shoot, state, waitFor } from "./browser.mjs";

/// The canvas's size in device pixels: [width, height].
const canvasSize = (page) =>
  page.evaluate(() => [Module.canvas.width, Module.canvas.height]);

const PINK = [209, 46, 84];

/// Opens the game after the page `elsewhere` and waits for the main menu; a new player first
/// meets the agreement card, which the back gesture leaves alone: the player answers it.
async function openGame(page, server, elsewhere, newPlayer = false) {
  await page.goto(elsewhere);
  await page.goto(server.url);
  await firstFrame(page);
  if (newPlayer) {
    await waitFor(page, () => Module.exitlaneState().menu?.current === "Consent", "the agreement card");
    await page.goBack();
    await frames(page, 30);
    check((await state(page)).menu.current === "Consent", "the back gesture leaves the agreement card");
    await answerAgreementCard(page);
  }
  await waitFor(page, () => Module.exitlaneState().menu?.current === "Main", "the main menu");
}

await runPhoneTest(async (phone, server) => {
  const { page, cdp, context } = phone;
  const logged = [];
  page.on("console", (m) => logged.push(m.text()));
  const elsewhere = "data:text/html,<link rel=icon href=data:,><p>elsewhere</p>";
  await openGame(page, server, elsewhere, true);
  const warned = logged.filter((line) => /open to others/.test(line));
  check(warned.length === 0, `a new player's start warns of nothing in the page's own folder (${warned})`);

  // The back gesture (the browser's back): on the main menu it asks whether to leave, keeping the
  // history as long as it was; on the question, it leaves for the page before the game.
  const entries = await page.evaluate(() => history.length);
  await page.goBack();
  await waitFor(page, () => Module.exitlaneState().menu?.current === "Exit", "the leave question");
  const asked = await page.evaluate(() => history.length);
  check(asked === entries, `the question asked with no new history entry (${entries}, then ${asked})`);
  await shoot(phone, "web-leaving", []);
  await page.goBack();
  await page.waitForURL(elsewhere);
  check(true, "the back gesture on the question leaves the game");

  // QUIT on the question leaves the game too.
  await openGame(page, server, elsewhere);
  await page.goBack();
  await waitFor(page, () => Module.exitlaneState().menu?.current === "Exit", "the leave question");
  const quit = await find(page, PINK, 0.5, 0.6, "the QUIT button");
  await page.touchscreen.tap(...quit);
  await page.waitForURL(elsewhere);
  check(true, "QUIT leaves the game");
  await openGame(page, server, elsewhere);

  // A rotation to landscape and back: the canvas takes the new size at the device pixel ratio and
  // the play button moves beside the lot, into the bottom-right corner.
  const portraitPlay = await find(page, PLAY_GREEN, 0.6, 1, "the play button");
  await page.setViewportSize({ width: 915, height: 412 });
  await waitFor(page, () => Module.canvas.width === 1830 && Module.canvas.height === 824,
                "a landscape canvas");
  await shoot(phone, "web-landscape", []);
  const landscapePlay = await find(page, PLAY_GREEN, 0.5, 1, "the play button in landscape");
  check(landscapePlay[0] > 915 * 0.7 && landscapePlay[1] > 412 / 2,
        `the play button re-laid in landscape (${landscapePlay.map(Math.round)})`);
  await page.setViewportSize({ width: 412, height: 915 });
  await waitFor(page, () => Module.canvas.width === 824 && Module.canvas.height === 1830,
                "a portrait canvas again");
  const backPlay = await find(page, PLAY_GREEN, 0.6, 1, "the play button in portrait again");
  check(backPlay.every((v, i) => Math.abs(v - portraitPlay[i]) < 4),
        `the play button back in its place (${backPlay.map(Math.round)}), canvas ${await canvasSize(page)}`);

  // Standing still, the page asks the browser for no frames and draws none, while the game's
  // clock keeps its pace: a touch on the grass wakes it, and its time has gone on meanwhile. A
  // first touch makes sure the last frame before the sleep comes after the watch starts.
  const drawnBefore = (await state(page)).frames.drawn;
  await page.touchscreen.tap(206, 350);
  await waitFor(page, (drawn) => Module.exitlaneState().frames.drawn > drawn, "a frame after a touch",
                60, drawnBefore);
  const settling = Date.now();
  await waitFor(page, () => Module.exitlaneFrames.frame === 0, "the page asleep");
  const still = await state(page);  // its time is the last frame's, from before it slept
  const since = Date.now();
  await page.waitForTimeout(2000);
  const asleep = await state(page);
  check(asleep.frames.drawn === still.frames.drawn && asleep.time === still.time,
        `no frame drawn in 2 s standing still (${still.frames.drawn}, then ${asleep.frames.drawn})`);
  await page.touchscreen.tap(206, 350);
  await waitFor(page, (drawn) => Module.exitlaneState().frames.drawn > drawn, "a frame after the touch",
                60, asleep.frames.drawn);
  const woken = await state(page), went = woken.time - still.time;
  const watched = (Date.now() - since) / 1000, longest = (Date.now() - settling) / 1000;
  check(went > watched - 0.25 && went < longest + 0.25,
        `the game's clock went on while asleep (${went.toFixed(2)} s in ${watched.toFixed(2)} s watched)`);
  check((await state(page)).menu.current === "Main", "the touch on the grass left the main menu as it was");

  // Sound waits for a touch. Chromium under automation lets a page start its sound untouched (and
  // the back key above is a key), so the sound is held back here as a phone's browser holds it
  // before the first touch; what the mixer hands the page is measured from here on.
  await waitFor(page, () => Module.SDL2?.audio?.scriptProcessorNode !== undefined, "the sound device");
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  const before = await page.evaluate(() => Module.SDL2.audioContext.state);
  check(before === "suspended", `no sound before the first touch (${before})`);
  await page.evaluate(() => {
    const node = Module.SDL2.audio.scriptProcessorNode;
    const fill = node.onaudioprocess;
    window.exitlanePeak = 0;
    node.onaudioprocess = (e) => {
      fill(e);
      for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c)
        for (const v of e.outputBuffer.getChannelData(c))
          window.exitlanePeak = Math.max(window.exitlanePeak, Math.abs(v));
    };
  });

  // The first touch (on play) turns the sound on, and the game's music reaches the page.
  await page.touchscreen.tap(...backPlay);
  await waitFor(page, () => Module.exitlaneState().playing === true, "play to start");
  await waitFor(page, () => Module.SDL2.audioContext.state === "running", "the sound after a touch");
  await waitFor(page, () => window.exitlanePeak > 0.001, "sound from the mixer");
  check(true, `the sound on after the first touch, peak ${await page.evaluate(() => window.exitlanePeak.toFixed(3))}`);

  // A hidden tab pauses the game: its clock stands still over many frames of the page; shown
  // again, it plays on.
  await setHidden(page, true);
  await waitFor(page, () => Module.exitlaneState().paused === true, "the pause in a hidden tab");
  const hidden = (await state(page)).time;
  await frames(page, 60);
  const stillHidden = (await state(page)).time;
  check(stillHidden === hidden, `the game's clock still while hidden (${hidden} s, then ${stillHidden} s)`);
  await waitFor(page, () => Module.SDL2.audioContext.state === "suspended", "the sound asleep while hidden");
  check(true, "the sound asleep while hidden");
  await setHidden(page, false);
  await waitFor(page, () => Module.exitlaneState().paused === false, "play to resume when shown");
  await waitFor(page, () => Module.SDL2.audioContext.state === "running", "the sound back when shown");
  // A still game plays no frames, so its clock is seen at the next one: the mouse's move asks
  // for one, and it catches up on the time since the tab was shown.
  await page.waitForTimeout(700);
  await page.mouse.move(5, 5);
  await waitFor(page, (t) => Module.exitlaneState().time > t + 0.5, "the game's clock running again",
                60, hidden);
  check(true, "the game resumes when the tab is shown");

  // The home-screen install: Chromium finds nothing in the way, the manifest says what a phone
  // needs, its icons are served, and the service worker is active.
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  check(installabilityErrors.length === 0,
        `installable to the home screen (${JSON.stringify(installabilityErrors)})`);
  const { url, errors, data } = await cdp.send("Page.getAppManifest");
  check(errors.length === 0, `the manifest reads cleanly (${JSON.stringify(errors)})`);
  const manifest = JSON.parse(data);
  check(manifest.name === "Exit Lane" && manifest.display === "fullscreen" &&
          manifest.orientation === "portrait",
        `the manifest: name, fullscreen, portrait (${manifest.name}, ${manifest.display}, ${manifest.orientation})`);
  const sizes = [];
  for (const icon of manifest.icons) {
    const answer = await page.request.get(new URL(icon.src, url).href);
    check(answer.ok() && answer.headers()["content-type"] === "image/png",
          `the icon ${icon.src} (${answer.status()}, ${answer.headers()["content-type"]})`);
    sizes.push(icon.sizes);
  }
  check(sizes.includes("192x192") && sizes.includes("512x512"), `icons of 192 and 512 pixels (${sizes})`);
  // An id of its own, and maskable icons a phone may crop to its shape: opaque to their corners,
  // so that no phone fills their corners with black.
  check(typeof manifest.id === "string" && manifest.id !== "", `the manifest has an id (${manifest.id})`);
  const maskable = manifest.icons.filter((icon) => (icon.purpose ?? "").split(" ").includes("maskable"));
  check(maskable.some((icon) => icon.sizes === "192x192") && maskable.some((icon) => icon.sizes === "512x512"),
        `maskable icons of 192 and 512 pixels (${maskable.map((icon) => icon.sizes)})`);
  for (const icon of maskable) {
    const corner = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, 1, 1).data[3];
    }, new URL(icon.src, url).href);
    check(corner === 255, `the maskable icon ${icon.src} opaque to its corners (alpha ${corner})`);
  }
  const worker = await page.evaluate(async () => (await navigator.serviceWorker.ready).active?.state);
  check(worker === "activated", `the service worker active (${worker})`);

  // In a window of its own, with no page before the game (as the installed app's), the back
  // gesture on the question closes the window.
  await page.goto(elsewhere);
  const [app] = await Promise.all([context.waitForEvent("page"),
                                   page.evaluate((url) => { window.open(url); }, server.url)]);
  await firstFrame(app);
  await waitFor(app, () => Module.exitlaneState().menu?.current === "Main", "the window's main menu");
  await app.goBack();
  await waitFor(app, () => Module.exitlaneState().menu?.current === "Exit", "the window's leave question");
  const closed = app.waitForEvent("close");
  app.goBack().catch(() => {});
  await closed;
  check(true, "leaving a window of the game's own closes it");
});
