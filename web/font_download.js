// The page's font download, bounded as the desktop's reading of a font file is. The build writes
// it into the page's head, where web/page_start.js starts the first with the page; "Play again"
// downloads the font again through it.
//
// At most what the desktop program reads of a font file is kept (16 MiB), and the download stops
// there, so that an endless or huge answer costs neither memory nor time; the program then reports
// what the desktop would of the same bytes. A download still going after the time limit stops too:
// what arrived by then is the file, and none when no answer came at all.
var fieldmenuFontDownload = (function () {
  'use strict';
  const kFontCapBytes = 16 * 1024 * 1024;
  const kFontTimeLimit_ms = 10000;

  // The bytes of the font at `url`, or null when there is no file to be had.
  return async function (url) {
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), kFontTimeLimit_ms);
    const chunks = [];
    let size = 0; // bytes in chunks
    try {
      const response = await fetch(url, {signal: stop.signal});
      if (!response.ok) return null;
      const reader = response.body.getReader();
      try {
        while (size < kFontCapBytes) {
          const {done, value} = await reader.read();
          if (done) break;
          chunks.push(value);
          size += value.length;
        }
      } catch {
        // The time limit, or the connection lost, part way: the bytes so far are the file.
      }
      reader.cancel().catch(() => {});
    } catch {
      return null;
    } finally {
      clearTimeout(timer);
    }
    return new Uint8Array(await new Blob(chunks).arrayBuffer()).subarray(0, kFontCapBytes);
  };
})();
