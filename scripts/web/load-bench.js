// The first load of the page on an emulated phone: 390x844 at a device pixel ratio of 3,
// 9 Mbit/s down with 170 ms of latency, the CPU four times slower. Prints the time to the
// game's first frame, the bytes the page fetched for it (as sent, and each file's gzip -9
// size from the site folder), the time of a reload once the page has settled, and whether
// the game starts again with the server stopped and the network off. It serves the site
// itself (serve.py on 127.0.0.1:PORT) so that it can stop it. Saves a screenshot of each start.
// Usage: node --experimental-websocket load-bench.js SITE-DIR PORT OUT-DIR
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { Launch, WaitForLine } = require('./chromium.js');

const [site, port, outDir] = process.argv.slice(2);
const url = `http://127.0.0.1:${port}/?data=fresh`;
const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };
const kNetwork = { offline: false, latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };
const kStartTimeoutMs = 60000;
const kQuietMs = 1500;

// Every request of the page: its file and the bytes it took off the wire.
function WatchRequests(page) {
  const requests = new Map();
  page.on((event) => {
    const p = event.params;
    if (event.method === 'Network.requestWillBeSent' && p.request.url.startsWith('http')) {
      requests.set(p.requestId, { url: p.request.url, done: false, bytes: 0 });
    } else if (event.method === 'Network.responseReceived' && requests.has(p.requestId)) {
      requests.get(p.requestId).source = p.response.fromServiceWorker ? 'worker' : p.response.fromDiskCache ? 'cache' : 'net';
    } else if ((event.method === 'Network.loadingFinished' || event.method === 'Network.loadingFailed') && requests.has(p.requestId)) {
      Object.assign(requests.get(p.requestId), { done: true, bytes: p.encodedDataLength ?? 0 });
    }
  });
  return requests;
}

async function Quiet(requests) {
  for (let quietFor = 0, waited = 0; quietFor < kQuietMs && waited < 20000; waited += 100) {
    await new Promise((r) => setTimeout(r, 100));
    quietFor = [...requests.values()].some((r) => !r.done) ? 0 : quietFor + 100;
  }
}

function FileOf(requestUrl) {
  const name = decodeURIComponent(new URL(requestUrl).pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(site, name);
  return fs.existsSync(file) && fs.statSync(file).isFile() ? { name, file } : null;
}

function Report(label, requests) {
  let sent = 0, raw = 0, gzip = 0;
  const rows = [];
  for (const r of requests.values()) {
    if (!r.done) continue;
    sent += r.bytes;
    const found = FileOf(r.url);
    if (!found) continue;
    const bytes = fs.readFileSync(found.file);
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzip += packed;
    rows.push(`  ${found.name.padEnd(24)} ${String(bytes.length).padStart(9)} B, gzip -9 ${String(packed).padStart(9)} B, sent ${r.bytes} B (${r.source ?? '?'})`);
  }
  console.log(rows.sort().join('\n'));
  const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
  console.log(`${label}: files ${mb(raw)}, gzip -9 ${mb(gzip)}, sent over the network ${mb(sent)}`);
}

async function Start(page, action, label) {
  const requests = WatchRequests(page);
  const started = Date.now();
  const committed = new Promise((resolve) => page.on((event) => {
    if (event.method === 'Page.frameNavigated' && !event.params.frame.parentId) resolve(event.params.frame);
  }));
  await action();
  // The browser's own error page is not the game: an offline load without the worker ends there.
  if ((await committed).unreachableUrl) throw new Error('the browser showed its error page');
  const ms = (await WaitForLine(page, 'first frame shown', kStartTimeoutMs)) - started;
  const timeline = await page.send('Runtime.evaluate', { returnByValue: true, expression: `[Math.round(performance.now()),
    ...performance.getEntriesByType('resource').filter((e) => /kettlewick\\./.test(e.name))
      .map((e) => e.name.split('/').pop() + ' in at ' + Math.round(e.responseEnd))].join(', ')` });
  console.log(`${label}: first frame after ${ms} ms (page clock ${timeline.result.result.value} ms)`);
  const shot = await page.send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(path.join(outDir, `${label.replace(/ /g, '-')}.png`), Buffer.from(shot.result.data, 'base64'));
  return requests;
}

async function Serve() {
  const server = spawn('python3', [path.join(__dirname, 'serve.py'), site, port], { stdio: ['ignore', 'pipe', 'ignore'] });
  await new Promise((resolve, reject) => {
    server.stdout.once('data', resolve);
    server.once('exit', () => reject(new Error('serve.py ended')));
  });
  return server;
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const server = await Serve();
  const browser = await Launch(kPhone.width, kPhone.height);
  let status = 1;
  try {
    const { page } = browser;
    await page.send('Runtime.enable');
    await page.send('Network.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', kPhone);
    await page.send('Network.emulateNetworkConditions', kNetwork);
    await page.send('Emulation.setCPUThrottlingRate', { rate: 4 });

    const first = await Start(page, () => page.send('Page.navigate', { url }), 'first load');
    const atFirstFrame = new Map([...first].filter(([, r]) => r.done));
    Report('first load', atFirstFrame);
    await Quiet(first);

    const reload = await Start(page, () => page.send('Page.reload'), 'reload');
    await Quiet(reload);
    Report('reload', reload);

    // Only what the page keeps for itself counts: a phone may empty the browser's cache at any time.
    server.kill();
    await page.send('Network.clearBrowserCache');
    await page.send('Network.emulateNetworkConditions', { ...kNetwork, offline: true });
    try {
      await Start(page, () => page.send('Page.reload'), 'offline reload');
    } catch (error) {
      console.log(`offline reload: the game did not start (${error.message})`);
    }
    status = 0;
  } finally {
    await browser.close();
    server.kill();
  }
  process.exit(status);
}

main().catch((error) => { console.error('load-bench: ' + error.message); process.exit(1); });
