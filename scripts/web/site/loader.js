// Brings the game into the page: its program, WebAssembly and packed files are fetched side
// by side (the page asks for them as it starts, index.html) under a bar that counts their
// bytes as they arrive (emscripten counts whole files), the WebAssembly compiled while it
// downloads. Then the game is kept for offline play by a
// service worker, which on a host without the isolation headers is also what supplies them.
'use strict';
const kLoadingTexts = {
  en: { loading: 'Loading…', starting: 'Starting…', isolating: 'Getting the game ready for this browser: the page reloads once…',
    noIsolation: 'This browser cannot run the game from here: it needs HTTPS and a browser with service workers.',
    failed: 'The game could not be loaded. Check the connection and reload.' },
  zh: { loading: '加载中…', starting: '正在启动…', isolating: '正在为此浏览器准备游戏，页面将重新加载一次…',
    noIsolation: '此浏览器无法从这里运行游戏：需要 HTTPS 和支持 Service Worker 的浏览器。',
    failed: '游戏无法加载。请检查网络后重新加载。' },
};
// The game's own language is not known before it runs: the page's ?lang, else the browser's.
const kLoadingText = kLoadingTexts[(() => {
  const asked = new URLSearchParams(location.search).get('lang');
  if (asked in kLoadingTexts) return asked;
  return (navigator.language || '').toLowerCase().startsWith('zh') ? 'zh' : 'en';
})()];
const kReloadedForIsolation = 'kettlewick-reloaded-for-isolation';

function ShowLoading(text, done) {
  document.getElementById('status').textContent = text;
  if (done !== undefined) document.getElementById('done').style.width = (done * 100).toFixed(1) + '%';
}

// Tells `counted` the length of each piece of a body as it arrives.
async function Count(body, counted) {
  const reader = body.getReader();
  for (;;) {
    const { done, value } = await reader.read();
    if (done) return;
    counted(value.length);
  }
}

// The response itself goes on (a response of the file's own URL, which the browser keeps
// compiled WebAssembly for); a copy of it is counted.
async function Fetched(name, counted) {
  const response = await fetch(name);
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  Count(response.clone().body, counted).catch(() => {});
  return response;
}

function LoadGame() {
  const parts = ['kettlewick.js', 'kettlewick.worker.js', 'kettlewick.wasm', 'kettlewick.data'];
  const total = parts.reduce((sum, name) => sum + kBuild.files[name].size, 0);
  let received = 0;
  const counted = (bytes) => ShowLoading(kLoadingText.loading, (received += bytes) / total);
  const [program, worker, wasm, data] = parts.map((name) => Fetched(name, counted));
  const compiled = wasm.then((response) => WebAssembly.compileStreaming(response));
  const failed = (error) => {
    console.error('kettlewick: loading failed: ' + error);
    ShowLoading(kLoadingText.failed);
  };
  ShowLoading(kLoadingText.loading, 0);
  const asBlobUrl = (response) => response.blob().then((blob) => URL.createObjectURL(blob));
  Promise.all([program.then(asBlobUrl), worker.then(asBlobUrl), data.then((r) => r.arrayBuffer())])
    .then(([programUrl, workerUrl, packed]) => {
      // The game's threads start from the same program and worker, without asking the server again.
      Module.mainScriptUrlOrBlob = programUrl;
      Module.locateFile = (path) => (path === 'kettlewick.worker.js' ? workerUrl : path);
      Module.getPreloadedPackage = () => packed;
      Module.instantiateWasm = (imports, receive) => {
        compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
          .catch(failed);
        return {};
      };
      ShowLoading(kLoadingText.starting, 1);
      const script = document.createElement('script');
      script.src = programUrl;
      document.body.appendChild(script);
    })
    .catch(failed);
}

// Calls `then` once the game has drawn its first frame (it says so on its error output).
function OnFirstFrame(then) {
  const printErr = Module.printErr;
  let shown = false;
  Module.printErr = (line) => {
    printErr(line);
    if (!shown && line.includes('first frame shown')) {
      shown = true;
      then();
    }
  };
}

// The first screen draws from a cut of the font; the game moves to the whole font once this
// file is there (src/web/WebFont.cpp). Written under another name first, so that the game
// never opens part of it.
async function FetchWholeFont() {
  const kUrl = 'fonts/wqy-microhei.ttc', kPath = '/fonts/wqy-microhei.ttc';
  const response = await fetch(kUrl);
  if (!response.ok) throw new Error(`${kUrl}: ${response.status}`);
  const bytes = new Uint8Array(await response.arrayBuffer());
  FS.mkdirTree('/fonts');
  FS.writeFile(kPath + '.part', bytes);
  FS.rename(kPath + '.part', kPath);
}

function KeepForOffline() {
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.error('kettlewick: no offline play: ' + e));
  }
}

// A newer build's worker waits while a page of the old build is open, which a player who only
// ever reloads would never see. Before the game has started, the page can make way for it:
// true when the new worker took over and the page reloads from it.
async function MadeWayForNewBuild() {
  const registration = await navigator.serviceWorker?.getRegistration();
  if (!registration?.waiting || !navigator.serviceWorker.controller) return false;
  const answer = new MessageChannel();
  const tookOver = new Promise((resolve) => { answer.port1.onmessage = (event) => resolve(event.data === true); });
  registration.waiting.postMessage('take-over', [answer.port2]);
  if (!(await tookOver)) return false;
  navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
  return true;
}

// Shared memory needs the page cross-origin isolated. A host that does not send the headers
// gets them from the service worker: registered on the first visit, it serves the reload.
function IsolateThenReload() {
  if (!('serviceWorker' in navigator) || sessionStorage.getItem(kReloadedForIsolation)) {
    ShowLoading(kLoadingText.noIsolation);
    return;
  }
  ShowLoading(kLoadingText.isolating);
  navigator.serviceWorker.register('sw.js')
    .then(() => navigator.serviceWorker.ready)
    .then(() => {
      sessionStorage.setItem(kReloadedForIsolation, '1');
      location.reload();
    })
    .catch((e) => ShowLoading(kLoadingText.noIsolation + ' (' + e + ')'));
}

if (!crossOriginIsolated) {
  IsolateThenReload();
} else {
  sessionStorage.removeItem(kReloadedForIsolation);
  // What the first screen does not need waits for it, so as not to slow it down; the offline
  // copies come last, when the browser's cache holds every file already.
  OnFirstFrame(() => {
    document.getElementById('loading').style.display = 'none';
    FetchWholeFont()
      .catch((e) => console.error('kettlewick: the whole font did not arrive: ' + e))
      .finally(KeepForOffline);
  });
  MadeWayForNewBuild().catch(() => false).then((reloading) => reloading || LoadGame());
}
