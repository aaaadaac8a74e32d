// The page speaking for itself (?speech=self): the browser test's check of the self-voicing
// through a stub of speechSynthesis. page_test.mjs runs it with its helpers in `t`.

// ?speech=self: the page speaks for itself through the browser's speechSynthesis (a stub that
// keeps what it is given), each text cutting off the last, the same words as the replay's
// transcript of the same keys, F3 and F4 from their touch buttons among them; the live region is
// then silent to a screen reader, and the game area holds the focus.
export async function checkSelfVoicing(browser, origin, t, fontBytes) {
  const page = await browser.newPage();
  await page.setViewport({width: 900, height: 600, deviceScaleFactor: 1});
  await page.evaluateOnNewDocument(() => {
    window.spoken = [];
    window.cancels = 0;
    window.SpeechSynthesisUtterance = class {
      constructor(text) {
        this.text = text;
      }
    };
    Object.defineProperty(window, 'speechSynthesis', {
      value: {
        speak: (utterance) => window.spoken.push(utterance.text),
        cancel: () => {
          window.cancels += 1;
        },
      },
    });
  });
  await page.goto(origin + '/index.html?touch=1&speech=self');
  const cdp = await page.createCDPSession();
  const tap = async (code) => (await page.$(`#buttons [data-code="${code}"]`)).tap();
  const spoken = () => page.evaluate(() => window.spoken);
  const keys = '2525';
  await t.waitFor('the start was not spoken', async () => ({ok: (await spoken()).length === 1}));
  const expectSpoken = (wanted) =>
    t.waitFor('the page did not speak ' + JSON.stringify(wanted), async () => {
      const texts = await spoken();
      return {ok: JSON.stringify(texts) === JSON.stringify(wanted), why: JSON.stringify(texts)};
    });
  for (const key of keys) await t.press(cdp, t.mainRow(key));
  // The window's keys act at once, before keys typed ahead of them reach the menu.
  await expectSpoken(t.replayWords('self-keys', keys, fontBytes, 'brief'));
  await tap('F4');
  await tap('F3');
  const wanted = t.replayWords('self', keys + '\0>\0=', fontBytes, 'brief', ['--window-keys']);
  await expectSpoken(wanted);
  const state = await page.evaluate(() => ({
    cancels: window.cancels,
    live: document.getElementById('said').getAttribute('aria-live'),
    focused: document.activeElement && document.activeElement.id,
  }));
  if (state.cancels !== wanted.length) {
    throw new Error('not each text cut the last off: ' + state.cancels);
  }
  if (state.live !== 'off') throw new Error('the live region still speaks: ' + state.live);
  if (state.focused !== 'screen') throw new Error('the focus is on ' + state.focused);
  console.log(`self-voicing: ${wanted.length} texts spoken, F3 and F4 from their buttons`);
  await page.close();
}
