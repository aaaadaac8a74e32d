// The browser test's shared parts: the replay tool's pictures and transcripts of the same keys,
// the server that hands the page and them to the browser, the browser itself, key presses as a
// keyboard makes them, and the comparisons of the canvas and the page's texts with the replay's.
// page_test.mjs sets them up with startRun and runs the checks of the page_*.mjs beside it.
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import puppeteer from 'puppeteer-core';
import {listenLocally, requestPath, sendFile} from '../../scripts/serve_local.mjs';

// What the run works in: the page's folder, the replay and help-picture tools, a folder of its own
// for their pictures, and the requests of the page that found no file.
export const rig = {webDir: '', replay: '', helpPicture: '', work: '', missing: []};

export function startRun(webDir, replay, helpPicture) {
  rig.webDir = resolve(webDir);
  rig.replay = resolve(replay);
  rig.helpPicture = resolve(helpPicture);
  rig.work = mkdtempSync(join(tmpdir(), 'fieldmenu-web-'));
  rig.missing = [];
}

export const kWait_ms = 10000;
// Not 4:3, so the picture is letter-boxed: 800 x 600 with bars of 50 pixels left and right.
export const kViewport = {width: 900, height: 600, deviceScaleFactor: 1};

// ---- The replay's side ----

// The replay tool's picture and standard output after `keys`, with `fontBytes` as scr13.fnt (none
// when null).
export function replayRun(name, keys, fontBytes) {
  const dir = mkdtempSync(join(rig.work, name + '-'));
  if (fontBytes !== null) writeFileSync(join(dir, 'scr13.fnt'), fontBytes);
  const run = spawnSync(rig.replay, [join(rig.work, name + '.png')], {cwd: dir, input: keys});
  if (run.error) throw run.error;
  if (run.status !== 0 && run.status !== 1) {
    throw new Error(`fieldmenu-replay failed for '${name}': ${run.stderr.toString()}`);
  }
  return {png: '/expected/' + name + '.png', stdout: run.stdout.toString('latin1')};
}

// The replay's --narration transcript of `keys`, its words only, one an element.
export function replayWords(name, keys, fontBytes, level, extra = []) {
  const dir = mkdtempSync(join(rig.work, name + '-'));
  writeFileSync(join(dir, 'scr13.fnt'), fontBytes);
  const args = [
    '--narration',
    join(dir, 'said.tsv'),
    '--speech=' + level,
    ...extra,
    join(dir, 'out.png'),
  ];
  const run = spawnSync(rig.replay, args, {cwd: dir, input: keys});
  if (run.error || run.status !== 0)
    throw new Error(`fieldmenu-replay --narration failed: ${name}`);
  return readFileSync(join(dir, 'said.tsv'), 'utf8')
    .split('\n')
    .filter((line) => line !== '')
    .map((line) => line.slice(line.indexOf('\t') + 1));
}

// The page's help over the replay's picture of no key, and the words it says.
export function helpRun(name) {
  const png = join(rig.work, name + '.png');
  const run = spawnSync(rig.helpPicture, [png, '', 'page']);
  if (run.error || run.status !== 0) throw new Error('help-picture failed');
  return {png: '/expected/' + name + '.png', words: run.stdout.toString().trim()};
}

// ---- A server on 127.0.0.1: the page, and the replay's pictures and fonts under /expected/ ----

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
  return listenLocally((request, response) => {
    const path = requestPath(request);
    if (path.startsWith('/stream/')) {
      streamFor(path, response, fontBytes);
      return;
    }
    if (path === '/') sendFile(response, join(rig.webDir, 'index.html'));
    else if (path.startsWith('/expected/')) sendFile(response, join(rig.work, path.slice(10)));
    else sendFile(response, join(rig.webDir, path));
  });
}

// ---- Keys, as the browser's own input pipeline gets them from a keyboard ----

// One key press: a keyDown (with its text when it types one) and a keyUp.
export async function press(cdp, key) {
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

export const kShiftModifier = 8;
export const kKeypad = 3;
export const mainRow = (d) => ({key: d, code: 'Digit' + d, vk: 48 + Number(d), text: d});
export const keypadOn = (d) => ({
  key: d,
  code: 'Numpad' + d,
  vk: 96 + Number(d),
  text: d,
  location: kKeypad,
});
// With NumLock off the keypad's keys are named by their movement and type nothing.
export const kKeypadOff = {
  8: {key: 'ArrowUp', code: 'Numpad8', vk: 38, location: kKeypad},
  5: {key: 'Clear', code: 'Numpad5', vk: 12, location: kKeypad},
};
export const kArrowUp = {key: 'ArrowUp', code: 'ArrowUp', vk: 38};
export const kKeypadPlus = {key: '+', code: 'NumpadAdd', vk: 107, text: '+', location: kKeypad};
export const kMainRowPlus = {
  key: '+',
  code: 'Equal',
  vk: 187,
  text: '+',
  modifiers: kShiftModifier,
};

export async function pressShifted(cdp, key) {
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

export async function waitFor(what, check, limit_ms = kWait_ms) {
  const deadline = Date.now() + limit_ms;
  let last;
  for (;;) {
    last = await check();
    if (last.ok) return last;
    if (Date.now() > deadline) throw new Error(`${what}: ${last.why}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export async function expectPicture(page, name, png, across = 4, down = 3, rect = null) {
  return waitFor(`the canvas never showed the picture '${name}'`, async () => {
    const differences = await page.evaluate(compareCanvas, png, across, down, rect);
    return {ok: differences.length === 0, why: differences.join('; ')};
  });
}

export const pageText = (page, id) => page.$eval('#' + id, (e) => (e.hidden ? '' : e.textContent));

export async function expectText(page, id, wanted, limit_ms = kWait_ms) {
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
export async function expectEnded(page, status, why = '') {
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

// Every request the page makes must find its file (no favicon.ico it lacks, say).
export async function openPage(browser, origin, query) {
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  page.on('pageerror', (error) => console.log('page error:', error.message));
  page.on('response', (response) => {
    if (response.status() >= 400 && !response.url().includes('nothing-here')) {
      rig.missing.push(`${response.status()} for ${response.url()}`);
    }
  });
  await page.goto(origin + '/index.html' + query);
  return {page, cdp: await page.createCDPSession()};
}

// ---- The browser ----

function browserPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

// The server and a headless browser for the checks; `close` ends both and removes the run's folder.
export async function openBrowser(fontBytes) {
  const server = await serve(fontBytes);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const args = ['--window-size=900,700'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: browserPath(), headless: true, args});
  const close = async () => {
    await browser.close();
    server.close();
    rmSync(rig.work, {recursive: true, force: true});
  };
  return {browser, origin, close};
}
