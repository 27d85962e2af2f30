// The browser build played in headless Chromium on a phone's screen: the agreement card is
// answered and the main menu appears; a tap on start and a touch swipe win level 1; the
// level-complete card shows and the page asks for persistent storage; a reload resumes on
// level 2 with the coins kept; a second tab says the game is open in the first and takes it
// over with its progress, and the first takes it back; with the network cut off the page still
// plays from its offline copy. Each step's screenshot is checked for the colours that must be
// where they are, and kept in OUT (default build/web-test/).
//   node tests/web/play_test.mjs WEB_FOLDER [OUT]
import { GRASS, PLAY_GREEN, answerAgreementCard, check, find, firstFrame, frames, near, runPhoneTest,
         setHidden, shoot, state, swipe, waitFor } from "./browser.mjs";

// The lot's level 1 has one car, across its bay beside the exit; swiped to the right it drives
// straight onto the road and out.
const OPEN_GRASS = [[412, 373]];  // above the lot, between the buttons, under no tree
const CAR_ORANGE = [255, 167, 79];
const CARD_CENTRE = [[412, 915]];

await runPhoneTest(async (phone, server) => {
  const { page, context, cdp } = phone;

  // 1. The main menu. The test profile lets the page keep its storage, as a browser does for a
  // page added to the home screen.
  await cdp.send("Browser.grantPermissions", { origin: server.url.replace(/\/$/, ""),
                                               permissions: ["durableStorage"] });
  // Counts the page's requests for it.
  await page.addInitScript(() => {
    const persist = navigator.storage.persist.bind(navigator.storage);
    window.exitlanePersistAsked = 0;
    navigator.storage.persist = () => {
      ++window.exitlanePersistAsked;
      return persist();
    };
  });
  await page.goto(server.url);
  const shown = await firstFrame(page);
  console.log(`figure: first frame ${Math.round(shown)} ms after navigation`);
  await answerAgreementCard(page);
  await waitFor(page, () => Module.exitlaneState().menu?.current === "Main", "the main menu");
  const menu = await shoot(phone, "web-main-menu", OPEN_GRASS);
  check(near(menu[0], GRASS), `the lot's grass behind the main menu (${menu[0]})`);

  check(await page.evaluate(() => window.exitlanePersistAsked === 0),
        "no persistent storage asked for before a win");

  // 2. A tap on start, then a swipe of the level's one car to the right.
  const start = await find(page, PLAY_GREEN, 0.6, 1, "the play button");
  await page.touchscreen.tap(...start);
  await waitFor(page, () => Module.exitlaneState().playing === true, "play to start");
  const playing = await shoot(phone, "web-level", OPEN_GRASS);
  check(near(playing[0], GRASS), `the lot in play (${playing[0]})`);
  // A narrow band through the car: the lot's fences are of its orange too.
  const car = await find(page, CAR_ORANGE, 0.4, 0.47, "the orange car in the lot");
  await swipe(cdp, car, [car[0] + 150, car[1]]);

  // 3. The level-complete card.
  await waitFor(page, () => Module.exitlaneState().menu?.current === "CompleteStageMenu",
                "the level-complete card");
  const card = await shoot(phone, "web-level-complete", CARD_CENTRE);
  check(!near(card[0], GRASS), `the card over the lot (${card[0]})`);
  const won = await state(page);
  check(won.level.human === 2 && won.coins === 100,
        `level 2 next, 100 coins (${JSON.stringify(won.level)}, ${won.coins})`);
  // The win has the page ask the browser to keep its storage; the game plays on either way.
  await waitFor(page, () => Module.exitlaneStoragePersisted !== undefined,
                "the persistent storage asked for");
  check(await page.evaluate(() => Module.exitlaneStoragePersisted === true),
        "the persistent storage granted to the test profile");
  check(await page.evaluate(() => navigator.storage.persisted()), "the browser keeps the page's storage");
  check(await page.evaluate(() => window.exitlanePersistAsked === 1), "asked for once");

  // 4. A reload resumes on level 2 with the coins kept.
  await page.reload();
  await firstFrame(page);
  await waitFor(page, () => Module.exitlaneState().level?.human === 2, "level 2 after the reload");
  const again = await state(page);
  check(again.coins === 100, `the coins kept over the reload (${again.coins})`);

  // 5. A second tab: the game is open in the first. Playing here moves the game, with its
  // progress, and the first tab says where it went; its own button takes it back.
  const heading = (tab, text) =>
    waitFor(tab, (text) => document.querySelector("#status h1")?.textContent === text, `"${text}"`, 60, text);
  const second = await context.newPage();
  await second.goto(server.url);
  await heading(second, "Exit Lane is open in another tab");
  await second.screenshot({ path: `${phone.outFolder}/web-tab-busy.png` });
  await second.click("#status button");
  await heading(page, "The game moved to another tab");
  await page.screenshot({ path: `${phone.outFolder}/web-tab-moved.png` });
  await firstFrame(second);
  await waitFor(second, () => Module.exitlaneState().level?.human === 2, "level 2 in the second tab");
  const there = await state(second);
  check(there.coins === 100, `the second tab plays on with the first's progress (level 2, ${there.coins} coins)`);
  await Promise.all([page.waitForEvent("load"), page.click("#status button")]);
  await heading(second, "The game moved to another tab");
  await firstFrame(page);
  await waitFor(page, () => Module.exitlaneState().level?.human === 2, "level 2 back in the first tab");
  const back = await state(page);
  check(back.coins === 100, `the first tab takes the game back (level 2, ${back.coins} coins)`);
  // The tab the game left, with its older copy of the save, writes nothing when hidden or closed.
  await second.evaluate(() => {
    window.exitlaneWrites = 0;
    const open = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
      if (mode === "readwrite") ++window.exitlaneWrites;
      return open.call(this, stores, mode, ...rest);
    };
  });
  await setHidden(second, true);
  await frames(second, 30);
  const writes = await second.evaluate(() => window.exitlaneWrites);
  check(writes === 0, `the hidden tab the game left writes nothing to the save (${writes} writes)`);
  await second.close();

  // 6. Offline: the service worker's copy serves the page.
  await waitFor(page, () => navigator.serviceWorker.controller !== null, "the offline copy");
  server.stop();
  await context.setOffline(true);
  await page.reload();
  await firstFrame(page);
  await waitFor(page, () => Module.exitlaneState().level?.human === 2, "the game offline");
  const offline = await shoot(phone, "web-offline", OPEN_GRASS);
  check(near(offline[0], GRASS), `the lot drawn offline (${offline[0]})`);
});
