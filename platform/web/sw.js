// Keeps the game for offline play: after one visit the page, the game and its data come from this worker's
// cache. The build names the version by the files' contents, so a new build is a new worker: the browser
// installs it on the next visit (fetching the new files), and it takes over and drops the caches of older
// versions. The player's saves live in IndexedDB, which the worker never touches.
'use strict';
const VERSION = '@LINKLIGHT_VERSION@';
const CACHE = 'linklight-' + VERSION;
const KEPT = [@LINKLIGHT_KEPT@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(KEPT)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('linklight-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The game's own files from the cache (the page whatever its query: its options); anything else of this site
// (a script named in the address) from the network, kept for offline use, or from the cache when offline.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : '';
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
    .catch(() => caches.open(CACHE).then((cache) => cache.match(request))
      .then((kept) => kept || Response.error())));
});
