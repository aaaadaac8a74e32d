// What the page's browser test and its benchmark both serve the page with: a server on a free
// port of the loopback, each file typed as a browser needs it (a streaming compile takes only
// application/wasm), 404 for a file that is not there.
import {readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, normalize} from 'node:path';

const kTypes = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The request's path, decoded and normalised, so that no ".." leaves the served folders.
export function requestPath(request) {
  return normalize(decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname));
}

// Answers with the file, or 404 when it cannot be read.
export function sendFile(response, file) {
  try {
    const body = readFileSync(file);
    response.writeHead(200, {'Content-Type': kTypes[extname(file)] || 'application/octet-stream'});
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
}

// Starts a server answering with `handler`; resolves with it once it listens.
export function listenLocally(handler) {
  const server = createServer(handler);
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}
