// Keeps the game playable without a network: the first visit stores every file of the page, and
// later visits are served from that store. The cache is named after the contents of every file it
// holds (scripts/stamp-web-cache), so a build that changes any of them comes with a new name; the
// old cache goes when the new worker takes over. The list is every file of the build.
const CACHE = "exitlane-@VERSION@";
const FILES = ["./", @FILES@];

self.addEventListener("install", (event) => {
  // Fresh from the server: the browser's HTTP cache may still hold an older build's page,
  // manifest or icons. A file named by its content (exitlane.HASH.wasm) cannot be stale, so the
  // copy the page has just downloaded serves.
  const contentNamed = /\.[0-9a-f]{12}\.[a-z]+$/;
  const fresh = FILES.map((file) => new Request(file, {cache: contentNamed.test(file) ? "default" : "reload"}));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request))));
});
