// The service worker: keeps the page's files so that the game plays offline after the first
// visit. The files are named by their content and never change, so a kept copy is always
// right; the page itself is asked of the network first (a revalidation: a few hundred bytes)
// so that a new build reaches the player, and the kept copy answers when there is no network.
// web/make-site writes the build's version and files in.
'use strict';
const kVersion = '/*EK_VERSION*/';
const kFiles = /*EK_FILES*/[];
const kCache = `emberknight-${kVersion}`;
const kPage = new URL('./', self.location).href;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

// Older builds' copies go once this one is in charge.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('emberknight-') && k !== kCache).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

function isPage(request, url) {
  return request.mode === 'navigate' || url.href === kPage || url.pathname.endsWith('/index.html');
}

async function page(request) {
  const cache = await caches.open(kCache);
  try {
    const answer = await fetch(request);
    if (answer.ok) await cache.put(kPage, answer.clone());
    return answer;
  } catch (offline) {
    const kept = await cache.match(kPage);
    if (kept) return kept;
    throw offline;
  }
}

async function file(request) {
  const kept = await caches.match(request);
  return kept || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(isPage(request, url) ? page(request) : file(request));
});
