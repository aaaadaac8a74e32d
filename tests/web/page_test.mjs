// The page in a real browser: Debian's chromium, headless, driven over the DevTools protocol. It
// types real key events into the page and compares the canvas with fieldmenu-replay's picture of
// the same keys, checks what a font failure shows, reads the narration from the live region and
// the accessibility tree, and prints the page's idle CPU and the time from page load to the menu's
// first picture.
//
//   node page_test.mjs WEB_DIR REPLAY FONT HELP_PICTURE
//
// Exits 0 when every check passes, 1 otherwise. CHROMIUM names the browser (default: chromium on
// PATH).
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {dirname, extname, join, normalize, resolve} from 'node:path';
import puppeteer from 'puppeteer-core';

import {checkOffline, checkPhoneLayouts} from './page_phone_offline.mjs';
import {checkSelfVoicing} from './page_self_voicing.mjs';

const [webDir, replay, font, helpPicture] = process.argv.slice(2).map((path) => resolve(path));
const work = mkdtempSync(join(tmpdir(), 'fieldmenu-web-'));
const kWait_ms = 10000;
const missing = []; // requests of the page that found no file
// Not 4:3, so the picture is letter-boxed: 800 x 600 with bars of 50 pixels left and right.
const kViewport = {width: 900, height: 600, deviceScaleFactor: 1};

// ---- The replay's side ----

// The replay tool's picture and standard output after `keys`, with `fontBytes` as scr13.fnt (none
// when null).
function replayRun(name, keys, fontBytes) {
  const dir = mkdtempSync(join(work, name + '-'));
  if (fontBytes !== null) writeFileSync(join(dir, 'scr13.fnt'), fontBytes);
  const run = spawnSync(replay, [join(work, name + '.png')], {cwd: dir, input: keys});
  if (run.error) throw run.error;
  if (run.status !== 0 && run.status !== 1) {
    throw new Error(`fieldmenu-replay failed for '${name}': ${run.stderr.toString()}`);
  }
  return {png: '/expected/' + name + '.png', stdout: run.stdout.toString('latin1')};
}

// The replay's --narration transcript of `keys`, its words only, one an element.
function replayWords(name, keys, fontBytes, level, extra = []) {
  const dir = mkdtempSync(join(work, name + '-'));
  writeFileSync(join(dir, 'scr13.fnt'), fontBytes);
  const args = [
    '--narration',
    join(dir, 'said.tsv'),
    '--speech=' + level,
    ...extra,
    join(dir, 'out.png'),
  ];
  const run = spawnSync(replay, args, {cwd: dir, input: keys});
  if (run.error || run.status !== 0)
    throw new Error(`fieldmenu-replay --narration failed: ${name}`);
  return readFileSync(join(dir, 'said.tsv'), 'utf8')
    .split('\n')
    .filter((line) => line !== '')
    .map((line) => line.slice(line.indexOf('\t') + 1));
}

// The page's help over the replay's picture of no key, and the words it says.
function helpRun(name) {
  const png = join(work, name + '.png');
  const run = spawnSync(helpPicture, [png, '', 'page']);
  if (run.error || run.status !== 0) throw new Error('help-picture failed');
  return {png: '/expected/' + name + '.png', words: run.stdout.toString().trim()};
}

// ---- A server on 127.0.0.1: the page, and the replay's pictures and fonts under /expected/ ----

const kTypes = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Fonts that never end: /stream/blanks sends blanks for ever, /stream/font-then-blanks the font
// and then blanks for ever, both as fast as they are taken; /stream/silent never answers. The
// page must stop each of them itself.
const kBlanks = Buffer.alloc(64 * 1024, ' ');

function streamFor(path, response, fontBytes) {
  if (path === '/stream/silent') return;
  response.writeHead(200, {'Content-Type': 'application/octet-stream'});
  if (path === '/stream/font-then-blanks') response.write(fontBytes);
  const more = () => {
    while (response.write(kBlanks)) {
      // until the socket's buffer is full; 'drain' says when to go on
    }
  };
  response.on('drain', more);
  more();
}

function serve(fontBytes) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname));
    if (path.startsWith('/stream/')) {
      streamFor(path, response, fontBytes);
      return;
    }
    const file = path.startsWith('/expected/') ? join(work, path.slice(10)) : join(webDir, path);
    try {
      const body = readFileSync(path === '/' ? join(webDir, 'index.html') : file);
      response.writeHead(200, {
        'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- Keys, as the browser's own input pipeline gets them from a keyboard ----

// One key press: a keyDown (with its text when it types one) and a keyUp.
async function press(cdp, key) {
  const base = {
    key: key.key,
    code: key.code,
    windowsVirtualKeyCode: key.vk,
    location: key.location || 0,
    modifiers: key.modifiers || 0,
  };
  if (key.text) {
    await cdp.send('Input.dispatchKeyEvent', {
      type: 'keyDown',
      ...base,
      text: key.text,
      unmodifiedText: key.text,
    });
  } else {
    await cdp.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...base});
  }
  await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...base});
}

const kShiftModifier = 8;
const kKeypad = 3;
const mainRow = (d) => ({key: d, code: 'Digit' + d, vk: 48 + Number(d), text: d});
const keypadOn = (d) => ({
  key: d,
  code: 'Numpad' + d,
  vk: 96 + Number(d),
  text: d,
  location: kKeypad,
});
// With NumLock off the keypad's keys are named by their movement and type nothing.
const kKeypadOff = {
  8: {key: 'ArrowUp', code: 'Numpad8', vk: 38, location: kKeypad},
  5: {key: 'Clear', code: 'Numpad5', vk: 12, location: kKeypad},
};
const kArrowUp = {key: 'ArrowUp', code: 'ArrowUp', vk: 38};
const kKeypadPlus = {key: '+', code: 'NumpadAdd', vk: 107, text: '+', location: kKeypad};
const kMainRowPlus = {key: '+', code: 'Equal', vk: 187, text: '+', modifiers: kShiftModifier};

async function pressShifted(cdp, key) {
  await cdp.send('Input.dispatchKeyEvent', {
    type: 'rawKeyDown',
    key: 'Shift',
    code: 'ShiftLeft',
    windowsVirtualKeyCode: 16,
    location: 1,
    modifiers: kShiftModifier,
  });
  await press(cdp, key);
  await cdp.send('Input.dispatchKeyEvent', {
    type: 'keyUp',
    key: 'Shift',
    code: 'ShiftLeft',
    windowsVirtualKeyCode: 16,
    location: 1,
  });
}

// ---- Looking at the page ----

// Compares the canvas with the picture at `url`: every picture pixel sampled at its centre inside
// the largest rectangle of the shape `across`:`down` (4:3 unless given) of the canvas, every pixel
// outside it black. The rectangle is worked out here on its own, so that a mistake in the page's
// shows up as a difference; `rect` gives it instead.
function compareCanvas(url, across = 4, down = 3, rect = null) {
  return (async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const expectedCanvas = new OffscreenCanvas(320, 200);
    const expectedContext = expectedCanvas.getContext('2d');
    expectedContext.drawImage(image, 0, 0);
    const expected = expectedContext.getImageData(0, 0, 320, 200).data;
    const canvas = document.getElementById('screen');
    const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const fitsWidth = canvas.width * down <= canvas.height * across;
    const width = rect
      ? rect.width
      : fitsWidth
        ? canvas.width
        : Math.floor((canvas.height * across) / down);
    const height = rect
      ? rect.height
      : fitsWidth
        ? Math.floor((canvas.width * down) / across)
        : canvas.height;
    const left = Math.floor((canvas.width - width) / 2);
    const top = Math.floor((canvas.height - height) / 2);
    const differences = [];
    const rgbAt = (data, stride, x, y) => {
      const i = (y * stride + x) * 4;
      return [data[i], data[i + 1], data[i + 2]].join(',');
    };
    for (let y = 0; y < 200 && differences.length < 5; ++y) {
      for (let x = 0; x < 320 && differences.length < 5; ++x) {
        const sx = left + Math.floor(((x + 0.5) * width) / 320);
        const sy = top + Math.floor(((y + 0.5) * height) / 200);
        const want = rgbAt(expected, 320, x, y);
        const got = rgbAt(shown, canvas.width, sx, sy);
        if (want !== got) differences.push(`pixel (${x}, ${y}): ${got}, expected ${want}`);
      }
    }
    for (let y = 0; y < canvas.height && differences.length < 5; ++y) {
      for (let x = 0; x < canvas.width; ++x) {
        const inside = x >= left && x < left + width && y >= top && y < top + height;
        if (!inside && rgbAt(shown, canvas.width, x, y) !== '0,0,0') {
          differences.push(`bar pixel (${x}, ${y}) is not black`);
          break;
        }
      }
    }
    return differences;
  })(url);
}

async function waitFor(what, check, limit_ms = kWait_ms) {
  const deadline = Date.now() + limit_ms;
  let last;
  for (;;) {
    last = await check();
    if (last.ok) return last;
    if (Date.now() > deadline) throw new Error(`${what}: ${last.why}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

async function expectPicture(page, name, png, across = 4, down = 3, rect = null) {
  return waitFor(`the canvas never showed the picture '${name}'`, async () => {
    const differences = await page.evaluate(compareCanvas, png, across, down, rect);
    return {ok: differences.length === 0, why: differences.join('; ')};
  });
}

const pageText = (page, id) => page.$eval('#' + id, (e) => (e.hidden ? '' : e.textContent));

async function expectText(page, id, wanted, limit_ms = kWait_ms) {
  return waitFor(
    `#${id} never read ${JSON.stringify(wanted)}`,
    async () => {
      const text = await pageText(page, id);
      return {ok: text === wanted, why: `it read ${JSON.stringify(text)}`};
    },
    limit_ms,
  );
}

// The end: the program's exit status, and the page's words for it (with the failure's own line
// when there was one) on the page and in the live region.
async function expectEnded(page, status, why = '') {
  const words = ['The menu has ended.', why].filter((line) => line !== '');
  await expectText(page, 'ended-words', words.join('\n'));
  const ended = await page.evaluate(() => [
    fieldmenuPage.state.exitStatus,
    document.getElementById('said').textContent.trim(),
    document.getElementById('ended').hidden,
  ]);
  if (ended[0] !== status || ended[1] !== words.join(' ') || ended[2]) {
    throw new Error(
      `the end (status, said, hidden) was ${JSON.stringify(ended)}, expected ` +
        `${status} and ${JSON.stringify(words.join(' '))}`,
    );
  }
}

// ---- The checks ----

// Every request the page makes must find its file (no favicon.ico it lacks, say).
async function openPage(browser, origin, query) {
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  page.on('pageerror', (error) => console.log('page error:', error.message));
  page.on('response', (response) => {
    if (response.status() >= 400 && !response.url().includes('nothing-here')) {
      missing.push(`${response.status()} for ${response.url()}`);
    }
  });
  await page.goto(origin + '/index.html' + query);
  return {page, cdp: await page.createCDPSession()};
}

// Main-row digits, keypad digits with NumLock on and off, an arrow, then both "+" keys to leave.
async function checkKeys(browser, origin, fontBytes) {
  const start = replayRun('start', '', fontBytes);
  const after = replayRun('after', '28525', fontBytes);
  const {page, cdp} = await openPage(browser, origin, '');
  await expectPicture(page, 'start', start.png);
  const timing = await page.evaluate(() => fieldmenuPage.state.lastPresent_ms);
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

// The page is installable: its manifest names the program's icons, each drawn by the desktop's
// icon tool at its size, and the favicon is the 48 x 48 one, the same file the desktop installs.
async function checkInstallable(browser, origin) {
  const installed = readFileSync(
    join(dirname(replay), 'icons', 'hicolor', '48x48', 'apps', 'org.fieldmenu.fieldmenu.png'),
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
async function checkPictureOptions(browser, origin, fontBytes) {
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

async function checkRefusedAddresses(browser, origin) {
  for (const [query, why] of kRefusedAddresses) {
    const {page} = await openPage(browser, origin, query);
    await expectEnded(page, 2, `The page's address: ${why}.`);
    await page.close();
  }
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

async function checkKeyTexts(browser, origin, fontBytes) {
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
async function checkSlideOpenPace(browser, origin, fontBytes) {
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
async function checkModernKeys(browser, origin, fontBytes) {
  const expected = replayRun('modern', '25', fontBytes);
  const {page, cdp} = await openPage(browser, origin, '?keys=modern');
  await expectPicture(page, 'start', replayRun('start-modern', '', fontBytes).png);
  await press(cdp, {key: 'ArrowDown', code: 'ArrowDown', vk: 40});
  await press(cdp, {key: 'Enter', code: 'Enter', vk: 13, text: '\r'});
  await expectPicture(page, 'modern', expected.png);
  await page.close();
}

// A gamepad in the browsers' standard layout, standing in for the Gamepad API: the south button,
// the d-pad and the left stick give "5", "2" and "2", as the window's controller does.
async function checkGamepad(browser, origin, fontBytes) {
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
async function checkTouchButtons(browser, origin, fontBytes) {
  const expected = replayRun('buttons', '52', fontBytes);
  const {page} = await openPage(browser, origin, '?touch=1');
  await expectPicture(page, 'start', replayRun('start-touch', '', fontBytes).png);
  for (const text of ['5', '2']) await (await page.$(`#buttons [data-text="${text}"]`)).tap();
  await expectPicture(page, 'buttons', expected.png);
  await page.close();
}

// ---- Narration ----

// Every text the live region is given, from the page's start: each change as it is made, with the
// blank that sets a repeat apart taken off again.
async function recordLiveRegion(page) {
  await page.evaluateOnNewDocument(() => {
    window.saidTexts = [];
    document.addEventListener('DOMContentLoaded', () => {
      const region = document.getElementById('said');
      new MutationObserver((records) => {
        for (const record of records) {
          for (const node of record.addedNodes) window.saidTexts.push(node.textContent.trim());
        }
      }).observe(region, {childList: true});
    });
  });
}

const said = (page) => page.evaluate(() => window.saidTexts);

async function expectSaid(page, wanted) {
  return waitFor('the live region never said ' + JSON.stringify(wanted), async () => {
    const texts = await said(page);
    return {ok: JSON.stringify(texts) === JSON.stringify(wanted), why: JSON.stringify(texts)};
  });
}

// The accessibility tree as a screen reader gets it: every node's role, name and depth, depth
// first.
async function accessibleNodes(page) {
  const nodes = [];
  const walk = (node, depth) => {
    nodes.push({role: node.role, name: node.name || '', depth});
    for (const child of node.children || []) walk(child, depth + 1);
  };
  walk(await page.accessibility.snapshot(), 0);
  return nodes;
}

// The page's live region says what the replay's transcript says for the same keys, at each level
// of ?speech=, and the accessibility tree holds the last announcement in its status node; the
// canvas and the touch buttons have names that say what they are.
async function checkNarration(browser, origin, fontBytes) {
  // Through both lists: uses, a refusal, Pearl kept at full MP, a cast, the greyed spell refused.
  const keys = '52552556+252525845+225';
  for (const level of ['brief', 'full']) {
    const page = await browser.newPage();
    await page.setViewport(kViewport);
    await recordLiveRegion(page);
    await page.goto(origin + '/index.html?touch=1' + (level === 'full' ? '&speech=full' : ''));
    const cdp = await page.createCDPSession();
    await expectSaid(page, [level === 'full' ? 'Main menu, Items, 1 of 6' : 'Main menu, Items']);
    for (const key of keys) await press(cdp, key === '+' ? kKeypadPlus : mainRow(key));
    const wanted = replayWords('said-' + level, keys, fontBytes, level);
    await expectSaid(page, wanted);
    const nodes = await accessibleNodes(page);
    const status = nodes.findIndex((node) => node.role === 'status');
    const last = wanted[wanted.length - 1];
    let inStatus = status >= 0 && nodes[status].name.trim() === last;
    for (
      let i = status + 1;
      status >= 0 && i < nodes.length && nodes[i].depth > nodes[status].depth;
      ++i
    ) {
      inStatus = inStatus || nodes[i].name.trim() === last;
    }
    if (status < 0 || !inStatus) {
      throw new Error(
        `the accessibility tree has no status holding ${JSON.stringify(last)}: ` +
          JSON.stringify(nodes),
      );
    }
    const named = (role, name) => nodes.some((node) => node.role === role && node.name === name);
    if (
      !nodes.some((node) => node.role === 'application' && /^fieldmenu, .*F1.*F4/.test(node.name))
    ) {
      throw new Error('the game area is no named application: ' + JSON.stringify(nodes));
    }
    const unlabelled = [
      'up',
      'down',
      'left',
      'right',
      'choose',
      'back',
      'help',
      'speech on or off',
      'say it again',
      'the whole screen',
    ].filter((name) => !named('button', name));
    if (unlabelled.length > 0) throw new Error('no touch button named ' + unlabelled.join(', '));
    console.log(`narration (${level}): ${wanted.length} announcements in the live region`);
    await page.close();
  }
  const page = await browser.newPage();
  await recordLiveRegion(page);
  await page.goto(origin + '/index.html?speech=off');
  const cdp = await page.createCDPSession();
  await expectPicture(page, 'start', replayRun('start-silent', '', fontBytes).png);
  for (const key of '2525') await press(cdp, mainRow(key));
  await expectPicture(page, 'silent', replayRun('silent', '2525', fontBytes).png);
  const texts = await said(page);
  if (texts.length !== 0) throw new Error('?speech=off said ' + JSON.stringify(texts));
  await page.close();
}

// F1 shows the help over the picture and says it; the next key only closes it. F3 says the last
// announcement again in full; F2 turns speech off and on, saying so.
async function checkHelpAndSpeechKeys(browser, origin, fontBytes) {
  const help = helpRun('help');
  const start = replayRun('start-help', '', fontBytes);
  const moved = replayRun('moved', '2', fontBytes);
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  await recordLiveRegion(page);
  await page.goto(origin + '/index.html');
  const cdp = await page.createCDPSession();
  await expectPicture(page, 'start', start.png);
  const f = (n) => ({key: 'F' + n, code: 'F' + n, vk: 111 + n});
  await press(cdp, f(1));
  await expectPicture(page, 'help', help.png);
  await expectSaid(page, ['Main menu, Items', help.words]);
  await press(cdp, mainRow('2')); // closes the help, and no more
  await expectPicture(page, 'start', start.png);
  await press(cdp, mainRow('2'));
  await expectPicture(page, 'moved', moved.png);
  await press(cdp, f(3));
  await press(cdp, f(2));
  await press(cdp, mainRow('8')); // unheard
  await press(cdp, f(2));
  await expectSaid(page, [
    'Main menu, Items',
    help.words,
    'Magic',
    'Magic, 2 of 6',
    'Speech off',
    'Speech on',
  ]);
  await expectPicture(page, 'start', start.png);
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

// A font that cannot be loaded: the replay's report line, then the prompt, over the unchanged
// picture; a key ends the program with status 1. The report must come within `limit_ms`.
async function checkFontFailure(browser, origin, name, query, fontBytes, limit_ms = kWait_ms) {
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
async function checkEndlessFontStarts(browser, origin, fontBytes) {
  const start = replayRun('start-endless', '', fontBytes);
  const {page} = await openPage(browser, origin, '?font=stream/font-then-blanks');
  await expectPicture(page, 'start', start.png);
  await page.close();
  console.log('font-then-blanks: the menu started on the first 16 MiB');
}

function browserPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

async function main() {
  const fontBytes = readFileSync(font);
  writeFileSync(join(work, 'short.fnt'), fontBytes.subarray(0, 600));
  const server = await serve(fontBytes);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const args = ['--window-size=900,700'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: browserPath(), headless: true, args});
  try {
    await checkKeys(browser, origin, fontBytes);
    await checkInstallable(browser, origin);
    await checkPictureOptions(browser, origin, fontBytes);
    await checkRefusedAddresses(browser, origin);
    await checkKeyTexts(browser, origin, fontBytes);
    await checkTouchButtons(browser, origin, fontBytes);
    // The replay's pictures as data, for a page that cannot reach the server.
    const pictureData = (png) =>
      'data:image/png;base64,' +
      readFileSync(join(work, png.slice('/expected/'.length))).toString('base64');
    const helpers = {expectPicture, expectEnded, press, mainRow, pictureData};
    await checkPhoneLayouts(
      browser,
      origin,
      helpers,
      replayRun('start-phone', '', fontBytes),
      join(webDir, '..', 'web-test-shots'),
    );
    await checkOffline(
      browser,
      origin,
      helpers,
      replayRun('start-offline', '', fontBytes),
      replayRun('moved-offline', '2', fontBytes),
    );
    await checkSlideOpenPace(browser, origin, fontBytes);
    await checkModernKeys(browser, origin, fontBytes);
    await checkGamepad(browser, origin, fontBytes);
    await checkNarration(browser, origin, fontBytes);
    await checkSelfVoicing(browser, origin, {press, mainRow, waitFor, replayWords}, fontBytes);
    await checkHelpAndSpeechKeys(browser, origin, fontBytes);
    await checkFontFailure(browser, origin, 'missing-font', '?font=nothing-here.fnt', null);
    await checkFontFailure(
      browser,
      origin,
      'short-font',
      '?font=expected/short.fnt',
      fontBytes.subarray(0, 600),
    );
    // The desktop stops reading at 16 MiB: blanks to there are a font that ends too soon.
    await checkFontFailure(
      browser,
      origin,
      'endless-font',
      '?font=stream/blanks',
      Buffer.alloc(16 * 1024 * 1024, ' '),
    );
    await checkEndlessFontStarts(browser, origin, fontBytes);
    // No answer within the page's 10 s: no file, as on the desktop.
    await checkFontFailure(browser, origin, 'silent-font', '?font=stream/silent', null, 15000);
    if (missing.length > 0) throw new Error('requests failed: ' + missing.join(', '));
    console.log('web page: passed');
  } finally {
    await browser.close();
    server.close();
    rmSync(work, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.log('web page: ' + (error && error.message ? error.message : error));
  process.exitCode = 1;
});
