// Keeps the game for offline play: after one visit the page, the game and its data come from this worker's
// cache. The build names the version by the files' contents, so a new build is a new worker: the browser
// installs it on the next visit (fetching the new files), and it takes over and drops the caches of older
// versions. The player's saves live in IndexedDB, which the worker never touches.
'use strict';
const VERSION = '@LINKLIGHT_VERSION@';
const CACHE = 'linklight-' + VERSION;
const KEPT = '@LINKLIGHT_KEPT@'.split(' ');

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(KEPT)).then(() => self.skipWaiting()));
});

// What an older version kept beside the game's files (scripts named in addresses) stays for offline use;
// the rest of the older caches goes.
async function dropOlderVersions() {
  const cache = await caches.open(CACHE);
  for (const name of await caches.keys()) {
    if (!name.startsWith('linklight-') || name === CACHE) continue;
    const older = await caches.open(name);
    for (const request of await older.keys()) {
      const kept = !KEPT.includes(nameOf(request.url)) && !(await cache.match(request));
      if (kept) await cache.put(request, await older.match(request));
    }
    await caches.delete(name);
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil(dropOlderVersions().then(() => self.clients.claim()));
});

// A file's name in the worker's folder ('' for the folder itself or a file outside it).
function nameOf(address) {
  const path = new URL(address).pathname, scope = new URL(self.registration.scope).pathname;
  return path.startsWith(scope) ? path.slice(scope.length) : '';
}

// The game's own files from the cache (the page whatever its query: its options); anything else of this site
// (a script named in the address) from the network, kept for offline use, or from the cache when offline.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  let name = nameOf(request.url);
  if (name === '' && request.mode === 'navigate') name = 'index.html';
  if (KEPT.includes(name)) {
    event.respondWith(caches.open(CACHE)
      .then((cache) => cache.match(name))
      .then((kept) => kept || fetch(request)));
    return;
  }
  event.respondWith(fetch(request)
    .then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(request, copy));
      }
      return response;
    })
    .catch(() => caches.match(request).then((kept) => kept || Response.error())));
});
