// The offline copy of the game: every file of this version in one cache, served from it first
// (each one revalidated with the server when it is put in, so the browser's copy of an unchanged
// file is not downloaded twice);
// a new version (a new list below, written by the build) installs beside the old one and
// replaces it whole once it is complete. The responses carry the headers that make the page
// cross-origin isolated, so the game's threads run on a host that cannot send them itself.
'use strict';
const VERSION = '@VERSION@';
const FILES = [@FILES@];
const CACHE = 'chess-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('chess-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

function isolated(response) {
  if (!response || response.status === 0 || response.type === 'opaque') return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const url = new URL(request.url);
  // The page itself, whatever its query: index.html of this version.
  const key = request.mode === 'navigate' ? new URL('./', self.location).href : url.origin + url.pathname;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key, { ignoreSearch: true })
    .then((cached) => cached || fetch(request))
    .then(isolated)));
});
