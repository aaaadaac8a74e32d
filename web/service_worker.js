// The page's service worker: it keeps the page, the program, the font and the icons, so that a page
// visited once starts again with the network gone. Each of them is asked of the network first, so
// that a new build is taken as soon as the server has it; the kept copy answers only when the
// network cannot. Every other request (a font named by ?font=, say) is left to the browser.
'use strict';
const kCache = 'fieldmenu';
const kKept = [
  './',
  'index.html',
  'fieldmenu.js',
  'fieldmenu.wasm',
  'scr13.fnt',
  'fieldmenu.webmanifest',
  'icons/48x48.png',
  'icons/192x192.png',
  'icons/512x512.png',
];
const kKeptPaths = new Set(kKept.map((file) => new URL(file, self.registration.scope).pathname));

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(kCache)
      .then((cache) => cache.addAll(kKept))
      .then(() => self.skipWaiting()),
  );
});

// The page that registered the worker is kept from then on, not only after its next load.
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

function isKept(request) {
  const url = new URL(request.url);
  return (
    request.method === 'GET' && url.origin === self.location.origin && kKeptPaths.has(url.pathname)
  );
}

async function fromNetworkOrKept(request) {
  try {
    const response = await fetch(request);
    if (response.ok) {
      const copy = response.clone();
      caches
        .open(kCache)
        .then((cache) => cache.put(request, copy))
        .catch(() => {});
    }
    return response;
  } catch (error) {
    // The page's address may carry settings (?speech=full): its one kept copy answers for all.
    const kept = await caches.match(request, {ignoreSearch: true});
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  if (isKept(event.request)) event.respondWith(fromNetworkOrKept(event.request));
});
