// The page's load to its first picture beside an empty emscripten program's load to its main,
// both linked with the page's flags, in headless Chromium: alternating rounds, each load in a
// fresh browser context (nothing cached, no service worker), both served by the same server from
// 127.0.0.1 with the same headers. The first picture is the frame on the canvas when the program
// first looks for a key: the main menu drawn whole, not a part of it shown during a long start.
// The two take turns at going first, and one load of each before the rounds is not counted, so
// that neither meets the browser's first start alone.
//
//   node web_first_picture.mjs WEB_DIR EMPTY_DIR ROUNDS
//
// Prints one JSON line a round: {"page_ms": ..., "empty_ms": ...}, each from the navigation's
// start (performance.now()).
import {execFileSync} from 'node:child_process';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';
import {listenLocally, requestPath, sendFile} from '../scripts/serve_local.mjs';

const [webDir, emptyDir, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText || 5);
// The empty program's page: its script, and the moment its main has run (it returns at once, so
// its exit is that moment).
const kEmptyPage =
  '<!doctype html><script src="empty.js"></script><script>' +
  'createFieldmenu({onExit: () => { window.mainRan_ms = performance.now(); }});</script>';

function serve() {
  return listenLocally((request, response) => {
    const path = requestPath(request);
    if (path === '/empty/') {
      response.writeHead(200, {'Content-Type': 'text/html'});
      response.end(kEmptyPage);
      return;
    }
    sendFile(
      response,
      path.startsWith('/empty/') ? join(emptyDir, path.slice(7)) : join(webDir, path),
    );
  });
}

async function timeLoad(browser, url, moment) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 900, height: 600});
  await page.goto(url);
  const handle = await page.waitForFunction(moment, {timeout: 20000});
  const at_ms = await handle.jsonValue();
  await context.close();
  return at_ms;
}

async function main() {
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}`;
  const chromium =
    process.env.CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args});
  try {
    const empty = () => timeLoad(browser, origin + '/empty/', () => window.mainRan_ms);
    const page = () =>
      timeLoad(
        browser,
        origin + '/index.html',
        () => window.fieldmenuPage && window.fieldmenuPage.state.firstPicture_ms,
      );
    await empty();
    await page();
    for (let round = 0; round < rounds; ++round) {
      let page_ms, empty_ms;
      if (round % 2 === 0) {
        empty_ms = await empty();
        page_ms = await page();
      } else {
        page_ms = await page();
        empty_ms = await empty();
      }
      console.log(JSON.stringify({page_ms, empty_ms}));
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error('web_first_picture: ' + (error && error.message ? error.message : error));
  process.exitCode = 1;
});
