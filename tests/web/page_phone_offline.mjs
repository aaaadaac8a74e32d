// The page on a phone and without the network: the browser test's checks of the touch layouts
// upright and on its side (no element over another, the picture as large as fits), of the end
// screen there, and of a visited page started again offline. page_test.mjs runs them with its
// helpers in `t`.
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';

// The boxes of the page's visible elements, in CSS pixels.
function visibleBoxes(page) {
  return page.evaluate(() => {
    const boxes = [];
    for (const element of document.querySelectorAll(
      '#screen, #fullscreen, #buttons button, ' + '#ended, #status, #console',
    )) {
      const box = element.getBoundingClientRect();
      if (box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== 'hidden') {
        boxes.push({
          name: element.id || element.getAttribute('aria-label'),
          left: box.left,
          top: box.top,
          right: box.right,
          bottom: box.bottom,
        });
      }
    }
    return {boxes, width: innerWidth, height: innerHeight};
  });
}

// No two boxes share any area, and each lies inside the viewport.
function overlaps({boxes, width, height}) {
  const faults = [];
  for (const [i, a] of boxes.entries()) {
    if (a.left < 0 || a.top < 0 || a.right > width + 0.5 || a.bottom > height + 0.5) {
      faults.push(`${a.name} leaves the viewport`);
    }
    for (const b of boxes.slice(i + 1)) {
      const across = Math.min(a.right, b.right) - Math.max(a.left, b.left);
      const down = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
      if (across > 0.5 && down > 0.5) faults.push(`${a.name} and ${b.name} overlap`);
    }
  }
  return faults;
}

const kPhones = [
  {name: 'portrait', width: 390, height: 844},
  {name: 'landscape', width: 844, height: 390},
];

// A phone's viewport with touch, upright and on its side: the page finds the touch screen itself,
// the picture is the replay's, as large as the screen's width (upright) or height (on its side)
// allows at 4:3, no element covers another, and the end screen after "+" covers nothing either.
// The screenshots are kept in `shots` to be looked at.
export async function checkPhoneLayouts(browser, origin, t, start, shots) {
  mkdirSync(shots, {recursive: true});
  for (const phone of kPhones) {
    const page = await browser.newPage();
    await page.setViewport({
      width: phone.width,
      height: phone.height,
      deviceScaleFactor: 3,
      isMobile: true,
      hasTouch: true,
    });
    await page.goto(origin + '/index.html');
    await t.expectPicture(page, `start, ${phone.name}`, start.png);
    const touch = await page.evaluate(() => document.body.classList.contains('touch'));
    if (!touch) throw new Error(`${phone.name}: the page did not take the screen for a touch one`);
    const layout = await visibleBoxes(page);
    const faults = overlaps(layout);
    // The picture, full screen, the six menu buttons and the four window keys.
    if (layout.boxes.length !== 12) faults.push(`${layout.boxes.length} elements shown, not 12`);
    const shown = await page.evaluate(() => {
      const ratio = window.devicePixelRatio;
      const rect = fieldmenuPage.state.shown;
      return {width: rect.width / ratio, height: rect.height / ratio};
    });
    const fullSide =
      phone.width < phone.height ? shown.width / phone.width : shown.height / phone.height;
    if (fullSide < 0.999) {
      faults.push(`the picture is ${shown.width} x ${shown.height}, not as large as fits`);
    }
    await page.screenshot({path: join(shots, `phone-${phone.name}.png`)});
    await (await page.$('#buttons [data-text="+"]')).tap(); // leaves the menu
    await t.expectEnded(page, 0);
    const end = await visibleBoxes(page);
    faults.push(...overlaps(end));
    if (end.boxes.length !== 1) faults.push(`the end shows ${end.boxes.map((b) => b.name)}`);
    await page.screenshot({path: join(shots, `phone-${phone.name}-end.png`)});
    if (faults.length > 0) throw new Error(`${phone.name}: ${faults.join('; ')}`);
    console.log(
      `phone ${phone.name}: picture ${shown.width} x ${shown.height} CSS pixels, ` +
        `${layout.boxes.length} elements apart`,
    );
    await page.close();
  }
}

// A page visited once starts again with the network gone, and plays: its service worker has
// kept the page, the program and the font. In a browser context of its own, so that the worker
// serves no other check.
export async function checkOffline(browser, origin, t, start, moved) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(origin + '/index.html');
  await t.expectPicture(page, 'start, online', start.png);
  await page.waitForFunction(
    async () =>
      navigator.serviceWorker.controller !== null &&
      (await (await caches.open('fieldmenu')).keys()).length === 9,
    {timeout: 10000},
  );
  await page.setOfflineMode(true);
  await page.reload();
  await t.expectPicture(page, 'start, offline', t.pictureData(start.png));
  const cdp = await page.createCDPSession();
  await t.press(cdp, t.mainRow('2'));
  await t.expectPicture(page, 'a key played offline', t.pictureData(moved.png));
  await context.close();
  console.log('offline: the visited page started and played with the network gone');
}
