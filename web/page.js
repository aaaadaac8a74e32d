// The page around the program: its canvas, its keys and buttons, the font's file, what the
// program prints and its end; the gamepads are in page_pads.js, the keys' codes in page_keys.js. Built into fieldmenu.js ahead of the program;
// the page backend (web/*.cpp) calls the functions of `fieldmenuPage`.
// Also the page's global, for its browser test to look at.
var fieldmenuPage = (window.fieldmenuPage = (function () {
  'use strict';
  const kWidth = 320;
  const kHeight = 200;
  const params = new URLSearchParams(location.search);

  // Keys the browser keeps for itself: reload, its own full screen, its developer tools.
  const kBrowserKeys = new Set(['F5', 'F11', 'F12']);

  const state = {
    canvas: null,
    context: null,
    picture: null, // the 320 x 200 picture, scaled onto the canvas at each present
    keys: [],
    resized: false,
    wake: null,
    consoleText: '',
    presents: 0,
    // The first picture: the frame shown when the program first looks for a key, its menu drawn
    // whole (a long start may have shown a part of it before).
    firstPicture_ms: null,
    lastPresent_ms: null,
    exitStatus: null,
    failure: '', // the failure's own line, once the program has shown one
    keysTaken: [], // the bytes of the last keys the program took, oldest first
    starts: 1, // this page's runs of the program, counting this one
    listening: [], // [target, type, handler] of every listener, removed when the program ends
    shown: null, // where the last present put the picture on the canvas: {x, y, width, height}
  };
  const kKeysKept = 32;
  const pads = fieldmenuPads(queueKey, () => state.exitStatus === null);

  function element(id) {
    return document.getElementById(id);
  }

  // The page comes with "Loading…" already laid out, so the first start changes nothing here
  // and lays out no text before the program's first picture.
  function setStatus(text) {
    const status = element('status');
    if (!status || (status.textContent === text && status.hidden === (text === ''))) return;
    status.textContent = text;
    status.hidden = text === '';
  }

  function listen(target, type, handler) {
    target.addEventListener(type, handler);
    state.listening.push([target, type, handler]);
  }

  function wakeProgram() {
    const wake = state.wake;
    state.wake = null;
    if (wake) wake();
  }

  // ---- The canvas ----

  // The canvas covers the page in device pixels, so the picture is scaled exactly once.
  function fitCanvas() {
    const canvas = state.canvas;
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width === width && canvas.height === height) return;
    canvas.width = width; // wipes the canvas, so the program presents again
    canvas.height = height;
    state.resized = true;
    wakeProgram();
  }

  function open(padRepeatDelay_ms, padRepeatInterval_ms) {
    pads.setRepeat(padRepeatDelay_ms, padRepeatInterval_ms);
    state.canvas = element('screen');
    state.context = state.canvas && state.canvas.getContext('2d', {alpha: false});
    if (!state.context) return false;
    state.picture = document.createElement('canvas');
    state.picture.width = kWidth;
    state.picture.height = kHeight;
    fitCanvas();
    state.resized = false;
    listen(window, 'resize', fitCanvas);
    setStatus(''); // loaded: the program has its display, even if its font then fails
    return true;
  }

  function show(rgba, x, y, width, height) {
    const pixels = new ImageData(
      new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length),
      kWidth,
      kHeight,
    );
    state.picture.getContext('2d').putImageData(pixels, 0, 0);
    const context = state.context;
    context.fillStyle = '#000';
    context.fillRect(0, 0, state.canvas.width, state.canvas.height);
    context.imageSmoothingEnabled = false;
    context.drawImage(state.picture, 0, 0, kWidth, kHeight, x, y, width, height);
    state.shown = {x, y, width, height};
    state.lastPresent_ms = performance.now();
    ++state.presents;
  }

  function takeResize() {
    const resized = state.resized;
    state.resized = false;
    return resized;
  }

  // The start-up display comes back: a black page.
  function close() {
    const context = state.context;
    if (!context) return;
    context.fillStyle = '#000';
    context.fillRect(0, 0, state.canvas.width, state.canvas.height);
  }

  // ---- Keys ----

  function queueKey(usage, modifiers, layoutChar, text, padButton = -1) {
    state.keys.push({usage, modifiers, layoutChar, text, padButton});
    wakeProgram();
  }

  // Writes the oldest key into the program's PageKey at `address`.
  // Once visited, the page starts without the network (web/service_worker.js). The worker is
  // registered once the program shows its first picture or ends, so that its start and its
  // downloads come after the program's own; once a page, though "Play again" runs this script again.
  function keepPageOffline() {
    if (window.fieldmenuOffline || !('serviceWorker' in navigator)) return;
    window.fieldmenuOffline = navigator.serviceWorker
      .register('service_worker.js')
      .catch(() => null);
  }

  function takeKey(address) {
    if (state.firstPicture_ms === null && state.presents > 0) {
      state.firstPicture_ms = state.lastPresent_ms;
      keepPageOffline();
    }
    const key = state.keys.shift();
    if (!key) return false;
    HEAPU16[address >> 1] = key.usage;
    HEAPU8[address + 2] = key.modifiers;
    HEAPU8[address + 3] = key.layoutChar;
    stringToUTF8(key.text, address + 4, 8);
    HEAP16[(address + 12) >> 1] = key.padButton;
    return true;
  }

  function isAltEnter(event) {
    return (event.code === 'Enter' || event.code === 'NumpadEnter') && event.altKey;
  }

  function onKeyDown(event) {
    if (event.isComposing) return;
    if (isAltEnter(event)) {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    if (!event.ctrlKey && !event.metaKey && !kBrowserKeys.has(event.code)) event.preventDefault();
    const key = fieldmenuKeyOf(event);
    queueKey(key.usage, key.modifiers, key.layoutChar, key.text);
  }

  // An on-screen button types its key as the keyboard would.
  function onButton(event) {
    const button = event.target.closest('button[data-code]');
    if (!button) return;
    event.preventDefault();
    queueKey(fieldmenuUsageOfCode(button.dataset.code), 0, 0, button.dataset.text);
  }

  // ?speech=self: the page speaks itself, through the browser's speech, for a player without a
  // screen reader; the live region is then silent to one, so nothing is said twice.
  const selfVoicing =
    new URLSearchParams(location.search).get('speech') === 'self' &&
    typeof speechSynthesis !== 'undefined' &&
    typeof SpeechSynthesisUtterance !== 'undefined';

  // Each announcement cuts off the one still being spoken, as in the window.
  function speak(text) {
    speechSynthesis.cancel();
    speechSynthesis.speak(new SpeechSynthesisUtterance(text));
  }

  // The narration: each announcement replaces the live region's text. The same text twice in a
  // row gets a blank of its own, so that a screen reader hears a change and says it again.
  function say(text) {
    if (selfVoicing) speak(text);
    const region = element('said');
    if (!region) return;
    if (selfVoicing) region.setAttribute('aria-live', 'off');
    region.textContent = region.textContent === text ? text + '\u00a0' : text;
  }

  function keyTaken(bytes) {
    state.keysTaken.push(bytes);
    if (state.keysTaken.length > kKeysKept) state.keysTaken.shift();
  }

  // ---- Full screen ----

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  // ---- Waiting ----

  function nextEvent() {
    if (state.keys.length > 0 || state.resized) return Promise.resolve();
    return new Promise((resolve) => {
      state.wake = resolve;
    });
  }

  function nextFrame() {
    return new Promise((resolve) => requestAnimationFrame(() => resolve()));
  }

  // ---- What the program prints ----

  // Standard output is the page's console: each byte as it is written, not line by line, so that
  // a prompt that ends no line shows while the program waits for its key.
  function write(byte) {
    if (byte === 0 || byte === 13) return;
    state.consoleText += String.fromCharCode(byte);
    const text = element('console');
    if (!text) return;
    text.textContent = state.consoleText.replace(/^\n+/, '');
    text.hidden = false;
  }

  // The program has ended: its picture and buttons go, and the end says so in a player's words,
  // with the failure's own line when there was one, on the page and to a screen reader. "Play
  // again" starts it afresh on the same page: this run's listeners go, the program's script runs
  // again and makes a new program, with a page state of its own.
  function onExit(status) {
    state.exitStatus = status;
    keepPageOffline();
    // Emscripten's optimizer reads no destructuring in a for-of.
    for (const listener of state.listening)
      listener[0].removeEventListener(listener[1], listener[2]);
    state.listening = [];
    setStatus('');
    const words = ['The menu has ended.', state.failure].filter((line) => line !== '');
    const ended = element('ended');
    if (!ended) return;
    document.body.classList.add('ended');
    element('ended-words').textContent = words.join('\n');
    say(words.join(' '));
    ended.hidden = false;
    const again = element('again');
    again.focus();
    again.onclick = () => {
      again.onclick = null;
      ended.hidden = true;
      document.body.classList.remove('ended');
      again.blur();
      playAgain(state.starts + 1);
    };
  }

  // The program's script is built as a factory of programs (MODULARIZE): each call makes one
  // afresh, with memory, files and a page state of its own.
  function playAgain(starts) {
    const text = element('console');
    if (text) {
      text.textContent = '';
      text.hidden = true;
    }
    window.fieldmenuStarts = starts;
    window.createFieldmenu(); // inside the factory its own name stands for this program
  }

  // A refused address parameter: why, for the end to say.
  function refused(text) {
    state.failure = text;
  }

  // The failure's report line, as the program shows it over the picture elsewhere.
  function failure(text) {
    state.failure = text.trim();
  }

  // ---- Start-up ----

  // The font is the page's one file, handed to the program in memory (web/page_file.cpp) before it
  // starts, so that its reading never waits; when it cannot be fetched there is no file, and the
  // program reports that as it would on any other system. The download is bounded in size and
  // time (web/font_download.js). The page's head started it, beside the program's compilation
  // (web/page_start.js); the runtime waits for the program before its pre-run steps, and they wait
  // for the font.
  const fontDownload = fieldmenuStart.takeFont();
  const files = new Map(); // the page's files by name, each a Uint8Array

  // The program the page's head compiled, instantiated with this run's imports.
  function instantiateProgram(imports, receiveInstance) {
    fieldmenuStart.program
      .then((module) =>
        WebAssembly.instantiate(module, imports).then((instance) =>
          receiveInstance(instance, module),
        ),
      )
      .catch((error) => abort('the program could not be loaded: ' + error));
    return {}; // the exports come to receiveInstance
  }

  function fetchFont() {
    addRunDependency('font');
    fontDownload.then((bytes) => {
      if (bytes) files.set('scr13.fnt', bytes);
      removeRunDependency('font');
    });
  }

  // Without a file system, the runtime writes standard output and error through SYSCALLS.printChar,
  // a byte at a time, and that keeps each line for the browser's console until the line ends.
  // Standard output is the page's terminal instead: each byte goes to write() as it comes, so that
  // the fatal prompt, which ends no line, shows while the program waits for its key. Standard error
  // stays the console's. Standard input is never read: the page's keys come through the display.
  function connectTerminal() {
    const printChar = SYSCALLS.printChar;
    SYSCALLS.printChar = (stream, byte) => (stream === 1 ? write(byte) : printChar(stream, byte));
  }

  function start() {
    state.starts = window.fieldmenuStarts || 1;
    setStatus('Loading…');
    listen(window, 'keydown', onKeyDown);
    listen(window, 'gamepadconnected', pads.onConnected);
    const buttons = element('buttons');
    if (buttons) listen(buttons, 'pointerdown', onButton);
    const fullscreen = element('fullscreen');
    if (fullscreen) {
      listen(fullscreen, 'click', () => {
        fullscreen.blur(); // so that Space or Enter, keys for the program, do not press it again
        toggleFullscreen();
      });
    }
    // The game area holds the focus, so a screen reader's application mode starts there.
    const screen = element('screen');
    if (screen) screen.focus({preventScroll: true});
    const touch = params.get('touch');
    if (touch === '1' || (touch !== '0' && matchMedia('(pointer: coarse)').matches)) {
      document.body.classList.add('touch');
    }
  }

  Module.instantiateWasm = instantiateProgram;
  Module.preRun = (Module.preRun || []).concat([connectTerminal, fetchFont]);
  Module.onExit = onExit;
  // The program's end, reached after a wait for the page, unwinds as an ExitStatus that nothing
  // is left to catch, and a failure leaves its stack as an 'unwind' (web/failure_box.cpp); neither
  // is an error. They come after the program's end, so this listener stays, one for every run.
  if (!window.fieldmenuQuietExits) {
    window.fieldmenuQuietExits = true;
    window.addEventListener('unhandledrejection', (event) => {
      const reason = event.reason;
      if (reason === 'unwind' || (reason && reason.name === 'ExitStatus')) event.preventDefault();
    });
  }
  Module.onAbort = (what) => setStatus('fieldmenu stopped: ' + what);
  start();

  return {
    open,
    show,
    takeResize,
    close,
    takeKey,
    keyTaken,
    refused,
    failure,
    fileSize: (name) => (files.has(name) ? files.get(name).length : -1),
    readFile: (name, offset, address, count) =>
      HEAPU8.set(files.get(name).subarray(offset, offset + count), address),
    say,
    hasGamepad: pads.polling,
    nextEvent,
    nextFrame,
    padRepeat: pads.repeat,
    canvasWidth: () => state.canvas.width,
    canvasHeight: () => state.canvas.height,
    state,
  };
})());
