// The page's keys and picture: the browser test's checks that keyboard keys typed into the page
// give the replay's picture of the same keys, that "Play again" starts afresh, that Alt+Enter
// toggles full screen, what bytes other keys hand the program, the pace of the slide-open, the
// modern keys, and what the idle page costs. page_test.mjs runs them.
import {
  expectEnded,
  expectPicture,
  kArrowUp,
  kKeypad,
  kKeypadOff,
  kKeypadPlus,
  kMainRowPlus,
  kShiftModifier,
  keypadOn,
  mainRow,
  openPage,
  pageText,
  press,
  pressShifted,
  replayRun,
  waitFor,
} from './page_support.mjs';

// Main-row digits, keypad digits with NumLock on and off, an arrow, then both "+" keys to leave.
export async function checkKeys(browser, origin, fontBytes) {
  const start = replayRun('start', '', fontBytes);
  const after = replayRun('after', '28525', fontBytes);
  const {page, cdp} = await openPage(browser, origin, '');
  await expectPicture(page, 'start', start.png);
  const timing = await page.evaluate(() => fieldmenuPage.state.firstPicture_ms);
  console.log(`first picture of the menu: ${timing.toFixed(0)} ms after the page began to load`);
  await measureIdleCpu(page, cdp);
  // Bars above and below, on a display with two device pixels to a CSS pixel.
  await page.setViewport({width: 500, height: 700, deviceScaleFactor: 2});
  await expectPicture(page, 'start', start.png);
  await checkFullscreenToggle(page, cdp);

  await press(cdp, mainRow('2')); // pointer down
  await press(cdp, keypadOn('8')); // "8": pointer up
  await press(cdp, kArrowUp); // 0, 72: no menu takes it
  await press(cdp, keypadOn('5')); // "5": open the item list
  await press(cdp, keypadOn('2')); // "2"
  await press(cdp, kKeypadOff[8]); // Up and a discarded key: neither acts
  await press(cdp, kKeypadOff[5]);
  await press(cdp, mainRow('5')); // use the item
  await expectPicture(page, 'after', after.png);

  await press(cdp, kKeypadPlus); // leave the list
  await pressShifted(cdp, kMainRowPlus); // quit
  await expectEnded(page, 0);
  const console_ = await pageText(page, 'console');
  if (console_ !== '') throw new Error(`the page printed ${JSON.stringify(console_)}`);
  await checkPlayAgain(page, cdp, start, after);
  await page.close();
}

// "Play again" starts the program afresh on the same page, without a reload: the start picture,
// the same keys giving the same picture, and its end shown again. Twice, so that nothing of an
// earlier run (its listeners, its keys) is left over.
async function checkPlayAgain(page, cdp, start, after) {
  await page.evaluate(() => {
    window.fieldmenuSamePage = true;
  });
  for (const run of [2, 3]) {
    await page.click('#again');
    await expectPicture(page, `start of run ${run}`, start.png);
    for (const key of ['2', '8', '5', '2', '5']) await press(cdp, mainRow(key));
    await expectPicture(page, `after in run ${run}`, after.png);
    await press(cdp, kKeypadPlus);
    await pressShifted(cdp, kMainRowPlus);
    await expectEnded(page, 0);
  }
  const same = await page.evaluate(() => window.fieldmenuSamePage === true);
  if (!same) throw new Error('"Play again" reloaded the page');
}

// Alt+Enter switches the page to full screen and back; the program never sees it.
async function checkFullscreenToggle(page, cdp) {
  const kAltModifier = 1;
  const altEnter = {key: 'Enter', code: 'Enter', vk: 13, modifiers: kAltModifier, text: '\r'};
  for (const wanted of [true, false]) {
    await press(cdp, altEnter);
    await waitFor(`Alt+Enter did not turn full screen ${wanted ? 'on' : 'off'}`, async () => {
      const on = await page.evaluate(() => document.fullscreenElement !== null);
      return {ok: on === wanted, why: `full screen is ${on ? 'on' : 'off'}`};
    });
  }
}

// What other keys give the program, as the page hands them over: Ctrl and Alt forms, the BIOS
// codes of extended keys, the keypad with NumLock off. The main menu ignores them all.
const kCtrl = 2,
  kAlt = 1;
const kKeyTexts = [
  {name: 'Ctrl+C', key: {key: 'c', code: 'KeyC', vk: 67, modifiers: kCtrl}, bytes: [3]},
  {name: 'Alt+Q', key: {key: 'q', code: 'KeyQ', vk: 81, modifiers: kAlt}, bytes: [0, 16]},
  {name: 'Alt+1', key: {key: '1', code: 'Digit1', vk: 49, modifiers: kAlt}, bytes: [0, 120]},
  {name: 'letter', key: {key: 'a', code: 'KeyA', vk: 65, text: 'a'}, bytes: [97]},
  {name: 'F6', key: {key: 'F6', code: 'F6', vk: 117}, bytes: [0, 64]},
  {
    name: 'Shift+F6',
    key: {key: 'F6', code: 'F6', vk: 117, modifiers: kShiftModifier},
    bytes: [0, 89],
  },
  {name: 'Ctrl+Home', key: {key: 'Home', code: 'Home', vk: 36, modifiers: kCtrl}, bytes: [0, 119]},
  // Escape means nothing to the menus with the PC keys: it shows the help, which the next key
  // only closes.
  {name: 'Escape (the help)', key: {key: 'Escape', code: 'Escape', vk: 27}, bytes: null},
  {
    name: 'keypad 7, NumLock off (closes the help)',
    key: {key: 'Home', code: 'Numpad7', vk: 36, location: kKeypad},
    bytes: null,
  },
  {
    name: 'keypad 7, NumLock off',
    key: {key: 'Home', code: 'Numpad7', vk: 36, location: kKeypad},
    bytes: [0, 71],
  },
  {name: 'keypad 5, NumLock off (discarded)', key: kKeypadOff[5], bytes: null},
  {name: 'keypad 9, NumLock on', key: keypadOn('9'), bytes: [57]},
];

export async function checkKeyTexts(browser, origin, fontBytes) {
  const start = replayRun('start-texts', '', fontBytes);
  const {page, cdp} = await openPage(browser, origin, '');
  await expectPicture(page, 'start', start.png);
  const wanted = [];
  for (const {key, bytes} of kKeyTexts) {
    await press(cdp, key);
    if (bytes) wanted.push(bytes);
  }
  await press(cdp, mainRow('8')); // a last key, so the list is complete once it is there
  wanted.push([56]);
  const taken = await waitFor('the program never took the last key', async () => {
    const keys = await page.evaluate(() => fieldmenuPage.state.keysTaken);
    const last = keys.length > 0 ? JSON.stringify(keys[keys.length - 1]) : '';
    return {ok: last === '[56]', why: `it took ${JSON.stringify(keys)}`, keys};
  });
  const names = kKeyTexts
    .filter((k) => k.bytes)
    .map((k) => k.name)
    .concat(['main-row 8']);
  const wrong = names.filter((_, i) => JSON.stringify(taken.keys[i]) !== JSON.stringify(wanted[i]));
  if (wrong.length > 0 || taken.keys.length !== wanted.length) {
    throw new Error(
      `keys gave other texts (${wrong.join(', ')}): the program took ` +
        `${JSON.stringify(taken.keys)}, expected ${JSON.stringify(wanted)}`,
    );
  }
  await page.close();
}

// The slide-open is paced: the page shows at least 20 distinct states of it, one per animation
// frame, ending in the replay's picture; with ?animation=instant it shows none of them. (Each
// state is a surface the program drew: the page only ever shows the surface as it is.)
export async function checkSlideOpenPace(browser, origin, fontBytes) {
  const start = replayRun('start-pace', '', fontBytes);
  const open = replayRun('items-open', '5', fontBytes);
  for (const {query, fewest, most} of [
    {query: '', fewest: 20, most: 40},
    {query: '?animation=instant', fewest: 1, most: 2},
  ]) {
    const {page, cdp} = await openPage(browser, origin, query);
    await expectPicture(page, 'start', start.png);
    // Every present from here on is recorded by a digest of its pixels.
    await page.evaluate(() => {
      const show = fieldmenuPage.show;
      window.shownStates = new Set();
      fieldmenuPage.show = (rgba, ...rect) => {
        const words = new Uint32Array(rgba.slice().buffer);
        let digest = 2166136261;
        for (let i = 0; i < words.length; ++i) digest = Math.imul(digest ^ words[i], 16777619);
        window.shownStates.add(digest);
        show(rgba, ...rect);
      };
    });
    await press(cdp, mainRow('5'));
    await expectPicture(page, 'items-open', open.png);
    const states = await page.evaluate(() => window.shownStates.size);
    console.log(`slide-open${query}: ${states} distinct states shown`);
    if (states < fewest || states > most) {
      throw new Error(
        `the slide-open${query} showed ${states} distinct states, expected ` +
          `${fewest} to ${most}`,
      );
    }
    await page.close();
  }
}

// ?keys=modern: the arrows, Enter and Escape give the menu keys, as in the window.
export async function checkModernKeys(browser, origin, fontBytes) {
  const expected = replayRun('modern', '25', fontBytes);
  const {page, cdp} = await openPage(browser, origin, '?keys=modern');
  await expectPicture(page, 'start', replayRun('start-modern', '', fontBytes).png);
  await press(cdp, {key: 'ArrowDown', code: 'ArrowDown', vk: 40});
  await press(cdp, {key: 'Enter', code: 'Enter', vk: 13, text: '\r'});
  await expectPicture(page, 'modern', expected.png);
  await page.close();
}

// Prints what five idle seconds cost the page; nothing is drawn again in them, as nothing changed.
async function measureIdleCpu(page, cdp) {
  const presents = () => page.evaluate(() => fieldmenuPage.state.presents);
  const presentsBefore = await presents();
  await cdp.send('Performance.enable');
  const taskSeconds = async () => {
    const {metrics} = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const before = await taskSeconds();
  const started = Date.now();
  await new Promise((resolve) => setTimeout(resolve, 5000));
  const busy = (await taskSeconds()) - before;
  const seconds = (Date.now() - started) / 1000;
  console.log(
    `idle page: ${(busy * 1000).toFixed(1)} ms of main-thread tasks in ` +
      `${seconds.toFixed(1)} s, ${((100 * busy) / seconds).toFixed(2)} % of a core`,
  );
  const redrawn = (await presents()) - presentsBefore;
  if (redrawn !== 0) throw new Error(`the idle page was drawn again ${redrawn} times`);
}
