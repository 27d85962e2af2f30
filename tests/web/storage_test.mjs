// The player's saves in headless Chromium on a phone's screen. A save IndexedDB does not take
// (its storage full, its database cleared under the page) puts the save notice on screen while
// the game plays on; the notice goes once a later copy succeeds, and what was played meanwhile is
// there after a reload. The progress code carries a won level and its coins from one browser to
// another with a fresh profile. Screenshots land in OUT (default build/web-test/).
//   node tests/web/storage_test.mjs WEB_FOLDER [OUT]
import { PLAY_GREEN, answerAgreementCard, check, find, firstFrame, frames, openPhone, shoot, state,
         swipe, waitFor, runPhoneTest } from "./browser.mjs";

const NOTICE = "Progress not saved — will retry";
const CAR_ORANGE = [255, 167, 79];
const BUTTON_BLUE = [33, 102, 217];
const PINK = [209, 46, 84];
const SETTINGS = [370, 101];  // the gear, at the top right
const MUSIC = [303, 423];     // its switch in Settings

const waitForMenu = (page, name, seconds = 60) =>
  waitFor(page, (name) => Module.exitlaneState().menu?.current === name, `the ${name} menu`, seconds, name);
const noticeIs = (page, shown, what) =>
  waitFor(page, (shown) => Module.exitlaneState().saveNotice === shown, what, 30, shown);

/// Opens the game on a new player's first visit and answers the agreement card.
async function openGame(page, url) {
  await page.goto(url);
  await firstFrame(page);
  await answerAgreementCard(page);
  await frames(page, 30);  // the main menu slides in
}

async function openSettings(page) {
  await page.touchscreen.tap(...SETTINGS);
  await waitForMenu(page, "Setting");
}

/// Taps one of Settings' two blue code buttons: SAVE CODE on the left, ENTER CODE on the right.
async function tapCodeButton(page, right) {
  const [x, y] = await find(page, BUTTON_BLUE, 0.56, 0.61, "the code buttons");
  await page.touchscreen.tap(x + (right ? 65 : -65), y);
}

/// Plays level 1 from the main menu: start, then its one car swiped out to the right.
async function winLevel1(page, cdp) {
  await page.touchscreen.tap(...(await find(page, PLAY_GREEN, 0.6, 1, "the play button")));
  await waitFor(page, () => Module.exitlaneState().playing === true, "play to start");
  // A swipe that comes while the level is still being laid out for play moves nothing; on a
  // loaded machine it is swiped again.
  for (let tries = 1; ; tries++) {
    const car = await find(page, CAR_ORANGE, 0.4, 0.47, "the orange car in the lot");
    await swipe(cdp, car, [car[0] + 150, car[1]]);
    try {
      await waitForMenu(page, "CompleteStageMenu", 10);
      return;
    } catch (e) {
      if (tries === 3) throw e;
    }
  }
}

/// Has IndexedDB refuse the page's writes as a full storage does (`full`), or take them again.
/// Chromium does not hold IndexedDB to a quota DevTools sets (Storage.overrideQuotaForOrigin), so
/// the page's put is made to refuse.
const fillStorage = (page, full) => page.evaluate((full) => {
  if (!window.exitlanePut) {
    window.exitlanePut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.exitlaneFull) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      return window.exitlanePut.apply(this, args);
    };
  }
  window.exitlaneFull = full;
}, full);

await runPhoneTest(async (phone, server) => {
  const { page, cdp, context } = phone;
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.url });
  const logged = [];
  page.on("console", (m) => logged.push(m.text()));
  await openGame(page, server.url);
  check((await state(page)).saveNotice === null, "no notice while the saves are kept");

  // 1. Storage full while the player wins level 1: the notice shows over the level-complete card
  // and the game plays on; once the storage takes writes again the retry keeps the win.
  await fillStorage(page, true);
  await winLevel1(page, cdp);
  await noticeIs(page, NOTICE, "the notice while the storage is full");
  await shoot(phone, "web-save-notice", []);
  const won = await state(page);
  check(won.level.human === 2 && won.coins === 100,
        `the game plays on: level 2 next, 100 coins (${won.level.human}, ${won.coins})`);
  check(logged.some((line) => /did not reach the browser's storage: QuotaExceededError/.test(line)),
        "the log says why the save was not kept");
  await fillStorage(page, false);
  await noticeIs(page, null, "the notice gone once the storage takes the save");
  await page.reload();
  await firstFrame(page);
  await waitFor(page, () => Module.exitlaneState().level?.human === 2, "level 2 after the reload");
  check((await state(page)).coins === 100, "the win played while the storage was full is kept");

  // 2. The site's IndexedDB cleared while the page plays (as the browser's settings do): the
  // copy of a change of a setting fails on the closed database, and the retry writes every file
  // into a new one, the win before it too.
  await frames(page, 30);
  await openSettings(page);
  await cdp.send("Storage.clearDataForOrigin", { origin: server.url.replace(/\/$/, ""),
                                                 storageTypes: "indexeddb" });
  await page.touchscreen.tap(...MUSIC);
  await noticeIs(page, NOTICE, "the notice once the database is gone");
  await noticeIs(page, null, "the notice gone once a new database takes the save");
  await page.reload();
  await firstFrame(page);
  await frames(page, 30);
  const kept = await state(page);
  check(kept.level.human === 2 && kept.coins === 100,
        `level 2 and the coins written again (${kept.level.human}, ${kept.coins})`);
  await openSettings(page);
  const pictures = (await state(page)).menu.pictures;
  check(pictures[pictures.indexOf("music") + 1] === "toggle_off",
        `the music switched off over the cleared database is kept (${pictures})`);

  // 3. The progress code: shown and copied on this page ...
  await tapCodeButton(page, false);
  await waitForMenu(page, "SaveCode");
  const shown = (await state(page)).menu.texts.find((text) => /^el\d/.test(text));
  const code = await page.evaluate(() => navigator.clipboard.readText());
  check(code && code === shown, `the code on the screen and on the clipboard (${code})`);

  // ... entered on a browser with a fresh profile, where level 2 and the coins arrive.
  const other = await openPhone();
  try {
    const fresh = other.page;
    await openGame(fresh, server.url);
    check((await state(fresh)).level.human === 1, "the fresh profile starts on level 1");
    await openSettings(fresh);
    await tapCodeButton(fresh, true);
    await waitForMenu(fresh, "EnterCode");
    fresh.once("dialog", (dialog) => dialog.accept(code));
    await fresh.touchscreen.tap(...(await find(fresh, BUTTON_BLUE, 0.55, 0.75, "the paste button")));
    const replace = await find(fresh, PINK, 0.5, 0.75, "the replace button");
    await fresh.touchscreen.tap(...replace);
    await waitFor(fresh, () => Module.exitlaneState().level?.human === 2, "level 2 from the code");
    const arrived = await state(fresh);
    check(arrived.coins === 100, `the code's coins arrive (${arrived.coins})`);
    await fresh.reload();
    await firstFrame(fresh);
    await waitFor(fresh, () => Module.exitlaneState().level?.human === 2, "level 2 after a reload");
    check((await state(fresh)).coins === 100, "the code's progress kept over a reload");
  } finally {
    await other.close();
  }
});
