// Input that is not a keyboard: the browser test's checks of a gamepad (its buttons, stick and
// held d-pad) and of the on-screen buttons of a touch screen. page_test.mjs runs them.
import {readFileSync} from 'node:fs';

import {expectPicture, kViewport, openPage, replayRun} from './page_support.mjs';

// A gamepad in the browsers' standard layout, standing in for the Gamepad API: the south button,
// the d-pad and the left stick give "5", "2" and "2", as the window's controller does.
export async function checkGamepad(browser, origin, fontBytes) {
  const expected = replayRun('gamepad', '5225', fontBytes);
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  await page.evaluateOnNewDocument(() => {
    const buttons = Array.from({length: 17}, () => ({pressed: false, value: 0}));
    window.fakePad = {
      id: 'test pad',
      index: 0,
      connected: true,
      mapping: 'standard',
      buttons,
      axes: [0, 0, 0, 0],
    };
    navigator.getGamepads = () => [window.fakePad];
  });
  await page.goto(origin + '/index.html');
  await expectPicture(page, 'start', replayRun('start-pad', '', fontBytes).png);
  await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
  const hold = async (change) => {
    await page.evaluate(change, true);
    await new Promise((resolve) => setTimeout(resolve, 100));
    await page.evaluate(change, false);
    await new Promise((resolve) => setTimeout(resolve, 100));
  };
  await hold((on) => {
    window.fakePad.buttons[0].pressed = on;
  }); // south: "5"
  await new Promise((resolve) => setTimeout(resolve, 500)); // the slide-open
  await hold((on) => {
    window.fakePad.buttons[13].pressed = on;
  }); // d-pad down: "2"
  await hold((on) => {
    window.fakePad.axes[1] = on ? 1 : 0;
  }); // stick down: "2"
  await hold((on) => {
    window.fakePad.buttons[0].pressed = on;
  }); // south: "5"
  await expectPicture(page, 'gamepad', expected.png);
  await checkPadRepeat(page);
  await page.close();
}

// A held d-pad direction repeats at the window's pace, the one in the shared pad table: held for
// the delay and two and a half intervals it gives its text once, then three repeats.
async function checkPadRepeat(page) {
  const table = readFileSync(new URL('../../platform/input/pad_keys.h', import.meta.url), 'utf8');
  const constant = (name) => Number(new RegExp(`${name} = (\\d+);`).exec(table)[1]);
  const delay_ms = constant('kPadRepeatDelay_ms');
  const interval_ms = constant('kPadRepeatInterval_ms');
  const before = await page.evaluate(() => fieldmenuPage.state.keysTaken.length);
  await page.evaluate(() => {
    window.fakePad.buttons[13].pressed = true;
  }); // d-pad down
  await new Promise((resolve) => setTimeout(resolve, delay_ms + 2.5 * interval_ms));
  await page.evaluate(() => {
    window.fakePad.buttons[13].pressed = false;
  });
  await new Promise((resolve) => setTimeout(resolve, 100));
  const taken = await page.evaluate(() => fieldmenuPage.state.keysTaken.length);
  if (taken - before !== 4) {
    throw new Error(
      `a d-pad held for ${delay_ms + 2.5 * interval_ms} ms gave ` +
        `${taken - before} keys, expected 4 (repeat ${delay_ms}/${interval_ms} ms)`,
    );
  }
  console.log(`gamepad: a held direction repeats after ${delay_ms} ms every ${interval_ms} ms`);
}

// The on-screen buttons of a touch screen type their keys.
export async function checkTouchButtons(browser, origin, fontBytes) {
  const expected = replayRun('buttons', '52', fontBytes);
  const {page} = await openPage(browser, origin, '?touch=1');
  await expectPicture(page, 'start', replayRun('start-touch', '', fontBytes).png);
  for (const text of ['5', '2']) await (await page.$(`#buttons [data-text="${text}"]`)).tap();
  await expectPicture(page, 'buttons', expected.png);
  await page.close();
}
