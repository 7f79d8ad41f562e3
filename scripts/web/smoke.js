// The page's smoke check: Debian's chromium, headless on SwiftShader's WebGL 2, loads the
// served site, waits for the game's first frame (its console line), lets it run a little
// and saves a screenshot; the page's console goes to this program's output. It talks to
// chromium over the DevTools protocol, with nothing but node (run with --experimental-websocket).
// Usage: node --experimental-websocket smoke.js URL OUT.png [WIDTHxHEIGHT] [SETTLE-MS]
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const [url, out, size = '1280x720', settle = '3000'] = process.argv.slice(2);
const [width, height] = size.split('x').map(Number);
const kTimeoutMs = 60000;

async function DevToolsAddress(profile) {
  const file = path.join(profile, 'DevToolsActivePort');
  for (let waited = 0; waited < kTimeoutMs; waited += 100) {
    if (fs.existsSync(file)) {
      const [port] = fs.readFileSync(file, 'utf8').split('\n');
      if (port) return `http://127.0.0.1:${port}`;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('chromium did not start');
}

function Session(socketUrl) {
  const socket = new WebSocket(socketUrl);
  let next = 0;
  const waiting = new Map();
  const listeners = [];
  socket.onmessage = (message) => {
    const data = JSON.parse(message.data);
    if (data.id !== undefined && waiting.has(data.id)) {
      waiting.get(data.id)(data);
      waiting.delete(data.id);
    } else {
      for (const listen of listeners) listen(data);
    }
  };
  return {
    opened: new Promise((resolve, reject) => { socket.onopen = resolve; socket.onerror = reject; }),
    send(method, params = {}) {
      const id = ++next;
      socket.send(JSON.stringify({ id, method, params }));
      return new Promise((resolve) => waiting.set(id, resolve));
    },
    on(listen) { listeners.push(listen); },
    close() { socket.close(); },
  };
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kettlewick-smoke-'));
  const flags = ['--headless=new', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`,
    '--remote-debugging-port=0', `--window-size=${width},${height}`, 'about:blank'];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) flags.unshift('--no-sandbox');
  const browser = spawn(process.env.CHROMIUM || 'chromium', flags, { stdio: 'ignore' });
  let status = 1;
  try {
    const address = await DevToolsAddress(profile);
    const targets = await (await fetch(`${address}/json/list`)).json();
    const page = Session(targets.find((t) => t.type === 'page').webSocketDebuggerUrl);
    await page.opened;
    let firstFrame;
    const shown = new Promise((resolve) => { firstFrame = resolve; });
    page.on((event) => {
      if (event.method === 'Runtime.consoleAPICalled') {
        const line = event.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        console.log(line);
        if (line.includes('first frame shown')) firstFrame();
      } else if (event.method === 'Runtime.exceptionThrown') {
        console.log('page exception: ' + JSON.stringify(event.params.exceptionDetails.exception?.description ?? ''));
      }
    });
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
    const started = Date.now();
    await page.send('Page.navigate', { url });
    const timedOut = new Promise((resolve) => setTimeout(() => resolve('timeout'), kTimeoutMs));
    if ((await Promise.race([shown, timedOut])) === 'timeout') throw new Error('no first frame in 60 s');
    console.log(`smoke: first frame after ${Date.now() - started} ms`);
    await new Promise((r) => setTimeout(r, Number(settle)));
    const shot = await page.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(out, Buffer.from(shot.result.data, 'base64'));
    console.log(`smoke: saved ${out}`);
    page.close();
    status = 0;
  } catch (error) {
    console.error('smoke: ' + error.message);
  } finally {
    browser.kill();
    await new Promise((r) => browser.once('exit', r));
    // Chromium's helpers may still be writing to the profile as the browser ends.
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  }
  process.exit(status);
}

main();
