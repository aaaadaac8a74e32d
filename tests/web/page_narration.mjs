// The page's narration: the browser test's checks that the live region says what the replay's
// transcript says, at each level of ?speech=, with the accessibility tree's names, and of the
// window's keys F1 (help), F2 (speech on and off) and F3 (say it again). page_test.mjs runs them.
import {
  expectPicture,
  helpRun,
  kKeypadPlus,
  kViewport,
  mainRow,
  press,
  replayRun,
  replayWords,
  waitFor,
} from './page_support.mjs';

// Every text the live region is given, from the page's start: each change as it is made, with the
// blank that sets a repeat apart taken off again. The whole document is watched from before it is
// parsed, since the program may speak before the page has finished loading.
async function recordLiveRegion(page) {
  await page.evaluateOnNewDocument(() => {
    window.saidTexts = [];
    new MutationObserver((records) => {
      for (const record of records) {
        if (record.target.id !== 'said') continue;
        for (const node of record.addedNodes) window.saidTexts.push(node.textContent.trim());
      }
    }).observe(document, {childList: true, subtree: true});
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
export async function checkNarration(browser, origin, fontBytes) {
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
export async function checkHelpAndSpeechKeys(browser, origin, fontBytes) {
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
