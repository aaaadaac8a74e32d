// What the page starts with its first lines, before its own script has come: the program compiled
// as its bytes arrive, and the font's download (web/font_download.js), beside each other. The
// build writes this file and the font's download into the head of index.html; the program's
// script (web/page.js) takes what they give when it runs, by then ready or nearly.
var fieldmenuStart = (function () {
  'use strict';
  const kProgram = 'fieldmenu.wasm';
  const fontUrl = new URLSearchParams(location.search).get('font') || 'scr13.fnt';

  // A server that does not give the file WebAssembly's type has it refused by compileStreaming;
  // it is then fetched again and compiled whole.
  function compileProgram() {
    return WebAssembly.compileStreaming(fetch(kProgram, {credentials: 'same-origin'})).catch(() =>
      fetch(kProgram, {credentials: 'same-origin'})
        .then((answer) => {
          if (!answer.ok) throw new Error(`${kProgram}: ${answer.status} ${answer.statusText}`);
          return answer.arrayBuffer();
        })
        .then((bytes) => WebAssembly.compile(bytes)),
    );
  }

  const program = compileProgram();
  let font = fieldmenuFontDownload(fontUrl);

  return {
    // The compiled program, which every run of the page instantiates afresh.
    program,
    // The first run takes the font already on its way; each later one downloads it again.
    takeFont() {
      const download = font || fieldmenuFontDownload(fontUrl);
      font = null;
      return download;
    },
  };
})();
