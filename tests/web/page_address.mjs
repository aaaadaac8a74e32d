// What the page's address and its files give it: the browser test's checks that the page is
// installable, of ?aspect= and ?integer-scale=, of the parameters the page refuses, and of fonts
// (?font=) that are missing, short, endless or never answer. page_test.mjs runs them.
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';

import {
  expectEnded,
  expectPicture,
  expectText,
  kWait_ms,
  mainRow,
  openPage,
  press,
  replayRun,
  rig,
  waitFor,
} from './page_support.mjs';

// The page is installable: its manifest names the program's icons, each drawn by the desktop's
// icon tool at its size, and the favicon is the 48 x 48 one, the same file the desktop installs.
export async function checkInstallable(browser, origin) {
  const installed = readFileSync(
    join(dirname(rig.replay), 'icons', 'hicolor', '48x48', 'apps', 'org.fieldmenu.fieldmenu.png'),
  );
  const {page} = await openPage(browser, origin, '');
  const found = await page.evaluate(async () => {
    const faults = [];
    const manifest = await (
      await fetch(document.querySelector('link[rel="manifest"]').href)
    ).json();
    if (manifest.display !== 'standalone' || !manifest.start_url) faults.push('not an app');
    for (const icon of manifest.icons) {
      const image = new Image();
      image.src = icon.src;
      await image.decode();
      if (`${image.naturalWidth}x${image.naturalHeight}` !== icon.sizes) {
        faults.push(`${icon.src} is ${image.naturalWidth}x${image.naturalHeight}`);
      }
    }
    const favicon = await (
      await fetch(document.querySelector('link[rel="icon"]').href)
    ).arrayBuffer();
    return {faults, favicon: Array.from(new Uint8Array(favicon))};
  });
  if (!Buffer.from(found.favicon).equals(installed)) found.faults.push('the favicon differs');
  if (found.faults.length > 0) throw new Error('not installable: ' + found.faults.join(', '));
  await page.close();
}

// ?aspect= and ?integer-scale= as the settings file's aspect and integer-scale: square pixels fill
// a 16:10 rectangle; whole multiples only give whole rows.
export async function checkPictureOptions(browser, origin, fontBytes) {
  const start = replayRun('start-options', '', fontBytes);
  let {page} = await openPage(browser, origin, '?aspect=square');
  await expectPicture(page, 'start, square pixels', start.png, 16, 10);
  await page.close();

  // Where the picture goes depends on the scaling mode; whatever it is, its rows are whole
  // multiples, it is centred, and outside it all is black.
  ({page} = await openPage(browser, origin, '?integer-scale=yes'));
  const shown = await waitFor('nothing was shown', async () => {
    const rect = await page.evaluate(() => fieldmenuPage.state.shown);
    return {ok: rect !== null, why: 'no present yet', rect};
  });
  if (shown.rect.height % 200 !== 0 || shown.rect.height === 0) {
    throw new Error(`rows not whole: ${JSON.stringify(shown.rect)}`);
  }
  await expectPicture(page, 'start, whole multiples', start.png, 4, 3, shown.rect);
  await page.close();
}

// Every address parameter goes through the settings file's rules: a value the file refuses is
// refused with the same words, on the page, and the program does not start.
const kRefusedAddresses = [
  ['?aspect=wide', "bad value 'wide' for --aspect (4:3|square)"],
  ['?speech=loud', "bad value 'loud' for --speech (off|brief|full)"],
  ['?animation=slow', "animation is paced or instant, not 'slow'"],
  ['?integer-scale=maybe', "integer-scale is yes or no or vertical|both, not 'maybe'"],
  ['?keys=pc&keys=modern', 'keys is given twice'],
  ['?scale=2', 'scale is a setting of the window, not of the page'],
  ['?colour=red', "unknown setting 'colour'"],
];

export async function checkRefusedAddresses(browser, origin) {
  for (const [query, why] of kRefusedAddresses) {
    const {page} = await openPage(browser, origin, query);
    await expectEnded(page, 2, `The page's address: ${why}.`);
    await page.close();
  }
}

// A font that cannot be loaded: the replay's report line, then the prompt, over the unchanged
// picture; a key ends the program with status 1. The report must come within `limit_ms`.
export async function checkFontFailure(
  browser,
  origin,
  name,
  query,
  fontBytes,
  limit_ms = kWait_ms,
) {
  const expected = replayRun(name, '', fontBytes);
  const report = expected.stdout.replace(/\r/g, '').replace(/^\n+/, '');
  if (!/ in module KELVAR {3}at address /.test(report)) {
    throw new Error(`${name}: the replay printed no report: ${JSON.stringify(expected.stdout)}`);
  }
  const {page, cdp} = await openPage(browser, origin, query);
  const prompt = report + '\nHit any key to return to system';
  const opened = Date.now();
  await expectText(page, 'console', prompt, limit_ms);
  const took_ms = Date.now() - opened;
  await expectPicture(page, name, expected.png);
  // Keys typed during the short pause before the prompt are discarded, so one is typed until the
  // program ends.
  await waitFor('no key answered the prompt', async () => {
    await press(cdp, mainRow('5'));
    await new Promise((resolve) => setTimeout(resolve, 100));
    const status = await page.evaluate(() => fieldmenuPage.state.exitStatus);
    return {ok: status === 1, why: `the exit status was ${status}`};
  });
  await expectEnded(page, 1, report.trim());
  await expectText(page, 'console', prompt + '\n');
  await page.close();
  console.log(
    `${name}: the page showed ${JSON.stringify(report.trim())} and the prompt ` +
      `after ${took_ms} ms`,
  );
}

// The font followed by blanks without end: the page keeps what the desktop would read and starts.
export async function checkEndlessFontStarts(browser, origin, fontBytes) {
  const start = replayRun('start-endless', '', fontBytes);
  const {page} = await openPage(browser, origin, '?font=stream/font-then-blanks');
  await expectPicture(page, 'start', start.png);
  await page.close();
  console.log('font-then-blanks: the menu started on the first 16 MiB');
}
