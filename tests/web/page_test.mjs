// The page around the game, in headless Chromium on a phone's screen: the browser's back gesture
// is the game's back key; a rotation re-lays the interface on a canvas of the new size; the first
// touch starts the sound and the mixer's output is heard; a hidden tab pauses the game and showing
// it resumes play; the page is installable to the home screen (its manifest, icons and service
// worker). Screenshots land in OUT.
//   node tests/web/page_test.mjs WEB_FOLDER [OUT]
import { PLAY_GREEN, answerAgreementCard, check, find, firstFrame, frames, runPhoneTest, shoot,
         state, waitFor } from "./browser.mjs";

/// The canvas's size in device pixels: [width, height].
const canvasSize = (page) =>
  page.evaluate(() => [Module.canvas.width, Module.canvas.height]);

/// Shows or hides the tab as the browser does when the player switches away and back. Headless
/// Chromium keeps every page visible (another tab in front, a minimised window and a frozen page
/// all leave it so), so the page's visibility is set and its event sent as the browser would.
function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
    Object.defineProperty(document, "visibilityState", { configurable: true,
                                                         get: () => (hidden ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

await runPhoneTest(async (phone, server) => {
  const { page, cdp } = phone;
  await page.goto(server.url);
  await firstFrame(page);
  // The back gesture leaves the agreement card alone: the player answers it.
  await waitFor(page, () => Module.exitlaneState().menu?.current === "Consent", "the agreement card");
  await page.goBack();
  await frames(page, 30);
  check((await state(page)).menu.current === "Consent", "the back gesture leaves the agreement card");
  await answerAgreementCard(page);
  await waitFor(page, () => Module.exitlaneState().menu?.current === "Main", "the main menu");

  // The back gesture (the browser's back): on the main menu it asks whether to leave; again, it
  // closes the question.
  await page.goBack();
  await waitFor(page, () => Module.exitlaneState().menu?.current === "Exit", "the leave question");
  await page.goBack();
  await waitFor(page, () => Module.exitlaneState().menu?.current === "Main", "the question closed");
  check(true, "the back gesture opens and closes the leave question");

  // A rotation to landscape and back: the canvas takes the new size at the device pixel ratio and
  // the play button moves to the middle of the new bottom edge.
  const portraitPlay = await find(page, PLAY_GREEN, 0.6, 1, "the play button");
  await page.setViewportSize({ width: 915, height: 412 });
  await waitFor(page, () => Module.canvas.width === 1830 && Module.canvas.height === 824,
                "a landscape canvas");
  await shoot(phone, "web-landscape", []);
  const landscapePlay = await find(page, PLAY_GREEN, 0.5, 1, "the play button in landscape");
  check(Math.abs(landscapePlay[0] - 915 / 2) < 40 && landscapePlay[1] > 412 / 2,
        `the play button re-laid in landscape (${landscapePlay.map(Math.round)})`);
  await page.setViewportSize({ width: 412, height: 915 });
  await waitFor(page, () => Module.canvas.width === 824 && Module.canvas.height === 1830,
                "a portrait canvas again");
  const backPlay = await find(page, PLAY_GREEN, 0.6, 1, "the play button in portrait again");
  check(backPlay.every((v, i) => Math.abs(v - portraitPlay[i]) < 4),
        `the play button back in its place (${backPlay.map(Math.round)}), canvas ${await canvasSize(page)}`);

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
  await setHidden(page, false);
  await waitFor(page, () => Module.exitlaneState().paused === false, "play to resume when shown");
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
  const worker = await page.evaluate(async () => (await navigator.serviceWorker.ready).active?.state);
  check(worker === "activated", `the service worker active (${worker})`);
});
