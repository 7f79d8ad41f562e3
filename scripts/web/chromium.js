// Debian's chromium, headless on SwiftShader's WebGL 2, driven over the DevTools protocol
// with nothing but node (run with --experimental-websocket): shared by the page's checks.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const kStartMs = 60000;

async function DevToolsAddress(profile) {
  const file = path.join(profile, 'DevToolsActivePort');
  for (let waited = 0; waited < kStartMs; waited += 100) {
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

// Chromium's helpers go on writing to the profile for a while after the browser has ended.
async function RemoveProfile(profile) {
  for (let tries = 1; ; ++tries) {
    try {
      fs.rmSync(profile, { recursive: true, force: true });
      return;
    } catch (error) {
      if (tries === 50) return console.error(`chromium: ${profile} left behind: ${error.message}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
}

// Starts chromium at WIDTHxHEIGHT and opens a session on its page; close() ends it all.
async function Launch(width, height) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kettlewick-chromium-'));
  const flags = ['--headless=new', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`,
    '--remote-debugging-port=0', `--window-size=${width},${height}`, 'about:blank'];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) flags.unshift('--no-sandbox');
  const browser = spawn(process.env.CHROMIUM || 'chromium', flags, { stdio: 'ignore' });
  const close = async (page) => {
    page?.close();
    const exited = new Promise((r) => browser.once('exit', r));
    browser.kill();
    await exited;
    await RemoveProfile(profile);
  };
  try {
    const address = await DevToolsAddress(profile);
    const targets = await (await fetch(`${address}/json/list`)).json();
    const page = Session(targets.find((t) => t.type === 'page').webSocketDebuggerUrl);
    await page.opened;
    return { page, close: () => close(page) };
  } catch (error) {
    await close();
    throw error;
  }
}

// The text of a console call, its arguments joined as the console shows them.
function ConsoleLine(event) { return event.params.args.map((a) => a.value ?? a.description ?? '').join(' '); }

// Resolves with the time a console line containing `text` arrives, or rejects after `ms`.
function WaitForLine(page, text, ms) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no "${text}" in ${ms / 1000} s`)), ms);
    page.on((event) => {
      if (event.method === 'Runtime.consoleAPICalled' && ConsoleLine(event).includes(text)) {
        clearTimeout(timer);
        resolve(Date.now());
      }
    });
  });
}

module.exports = { Launch, ConsoleLine, WaitForLine };
