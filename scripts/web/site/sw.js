// Keeps every file of one build for playing offline, and adds to what it serves the two
// headers the game's threads need (shared memory wants a cross-origin isolated page), so
// that a static host that cannot send them still runs the game.
'use strict';
const kBuild = null;
const kCachePrefix = 'kettlewick-';
const kCache = kCachePrefix + kBuild.version;

async function Sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// A file of this build: taken from an older build's cache when it is the same, else from
// the server, checked against its hash either way (a host half-way through an upload
// would otherwise give a mix of two builds).
async function Keep(cache, name, { sha256 }) {
  const known = await caches.match(name);
  if (known && (await Sha256(await known.clone().arrayBuffer())) === sha256) return cache.put(name, known);
  const response = await fetch(name, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  if ((await Sha256(await response.clone().arrayBuffer())) !== sha256) throw new Error(`${name} is of another build`);
  return cache.put(name, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) =>
    Promise.all(Object.entries(kBuild.files).map(([name, entry]) => Keep(cache, name, entry)))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith(kCachePrefix) && n !== kCache).map((n) => caches.delete(n)))));
});

// A page that has not started the game yet may ask the waiting worker of a newer build to
// take over; it does only when that page is the build's last one, so that no other page of
// the old build gets the new build's files.
self.addEventListener('message', (event) => {
  if (event.data !== 'take-over') return;
  event.waitUntil(self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then((pages) => {
    const alone = pages.length <= 1;
    event.ports[0]?.postMessage(alone);
    return alone && self.skipWaiting();
  }));
});

// A response the host already isolated goes out as kept, with no copy made of it.
function Isolated(response) {
  if (response.type === 'opaque' || response.type === 'opaqueredirect') return response;
  const headers = response.headers;
  if (headers.get('Cross-Origin-Opener-Policy') === 'same-origin' &&
      headers.get('Cross-Origin-Embedder-Policy') === 'require-corp') return response;
  const isolated = new Headers(headers);
  isolated.set('Cross-Origin-Opener-Policy', 'same-origin');
  isolated.set('Cross-Origin-Embedder-Policy', 'require-corp');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers: isolated });
}

// The page at any query (?script=, ?data=) is index.html.
function CachedName(request) {
  const path = new URL(request.url).pathname.slice(new URL(self.registration.scope).pathname.length);
  if (request.mode === 'navigate' && (path === '' || path === 'index.html')) return 'index.html';
  return decodeURIComponent(path);
}

async function Serve(request) {
  const cache = await caches.open(kCache);
  const cached = await cache.match(CachedName(request));
  return Isolated(cached ?? (await fetch(request)));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(Serve(request));
});
