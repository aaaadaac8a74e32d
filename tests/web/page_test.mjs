// The page in a real browser: Debian's chromium, headless, driven over the DevTools protocol. It
// types real key events into the page and compares the canvas with fieldmenu-replay's picture of
// the same keys, checks what a font failure shows, reads the narration from the live region and
// the accessibility tree, and prints the page's idle CPU and the time from page load to the menu's
// first picture. The checks live in the page_*.mjs beside it, by concern; this runs them all in
// one browser, whose start is the costly part.
//
//   node page_test.mjs WEB_DIR REPLAY FONT HELP_PICTURE
//
// Exits 0 when every check passes, 1 otherwise. CHROMIUM names the browser (default: chromium on
// PATH).
import {readFileSync, writeFileSync} from 'node:fs';
import {join, resolve} from 'node:path';

import {
  checkEndlessFontStarts,
  checkFontFailure,
  checkInstallable,
  checkPictureOptions,
  checkRefusedAddresses,
} from './page_address.mjs';
import {
  checkKeyTexts,
  checkKeys,
  checkModernKeys,
  checkSlideOpenPace,
} from './page_keys_picture.mjs';
import {checkHelpAndSpeechKeys, checkNarration} from './page_narration.mjs';
import {checkGamepad, checkTouchButtons} from './page_pad_touch.mjs';
import {checkOffline, checkPhoneLayouts} from './page_phone_offline.mjs';
import {checkSelfVoicing} from './page_self_voicing.mjs';
import {
  expectEnded,
  expectPicture,
  mainRow,
  openBrowser,
  press,
  replayRun,
  replayWords,
  rig,
  startRun,
  waitFor,
} from './page_support.mjs';

async function main() {
  const [webDir, replay, font, helpPicture] = process.argv.slice(2);
  startRun(webDir, replay, helpPicture);
  const fontBytes = readFileSync(resolve(font));
  writeFileSync(join(rig.work, 'short.fnt'), fontBytes.subarray(0, 600));
  const {browser, origin, close} = await openBrowser(fontBytes);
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
      readFileSync(join(rig.work, png.slice('/expected/'.length))).toString('base64');
    const helpers = {expectPicture, expectEnded, press, mainRow, pictureData};
    await checkPhoneLayouts(
      browser,
      origin,
      helpers,
      replayRun('start-phone', '', fontBytes),
      join(rig.webDir, '..', 'web-test-shots'),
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
    if (rig.missing.length > 0) throw new Error('requests failed: ' + rig.missing.join(', '));
    console.log('web page: passed');
  } finally {
    await close();
  }
}

main().catch((error) => {
  console.log('web page: ' + (error && error.message ? error.message : error));
  process.exitCode = 1;
});
