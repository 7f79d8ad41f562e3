// What the browser tests share: the site served on 127.0.0.1 (a free port, stopped
// whatever happens), Debian's chromium headless on SwiftShader's WebGL 2, the game's
// console lines read as the desktop program's output lines, and presses on the game's
// controls where the game says they are.
'use strict';
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const path = require('node:path');
const { after, before } = require('node:test');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '../..');
const buildWeb = process.env.KW_BUILD_WEB || path.join(root, 'build-web');
const site = path.join(buildWeb, 'site');
const kStartMs = 60000;
const kSteadyMs = 250;

// Every child this process started, killed on the way out even if a test throws.
const children = new Set();
process.on('exit', () => {
  for (const child of children) child.kill('SIGKILL');
});

// Serves the built site (scripts/web/serve.py) on a port the system picks; resolves to
// { url, stop() } once the server says where it listens.
async function Serve() {
  if (!fs.existsSync(path.join(site, 'kettlewick.js'))) {
    throw new Error(`no web build in ${site} (bash scripts/web.sh --build makes it)`);
  }
  // Its request log (stderr) is left out: the game's own lines tell what a test needs.
  const server = spawn('python3', [path.join(root, 'scripts/web/serve.py'), site, '0'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  children.add(server);
  const stop = async () => {
    if (server.exitCode !== null || server.signalCode !== null) return;
    const ended = new Promise((resolve) => server.once('exit', resolve));
    server.kill();
    await ended;
    children.delete(server);
  };
  let timer;
  try {
    const url = await new Promise((resolve, reject) => {
      let said = '';
      server.stdout.on('data', (chunk) => {
        said += chunk;
        const found = said.match(/http:\/\/127\.0\.0\.1:\d+\//);
        if (found) resolve(found[0]);
      });
      server.once('exit', (code) => reject(new Error(`serve.py ended (${code}) before it listened: ${said}`)));
      timer = setTimeout(() => reject(new Error(`serve.py said no address in ${kStartMs} ms`)), kStartMs);
    });
    return { url, stop };
  } catch (error) {
    await stop();
    throw error;
  } finally {
    clearTimeout(timer);
  }
}

async function LaunchBrowser() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // No sandbox: chromium refuses one as root, and CI runs as root.
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required'],
  });
}

// The two players the play-through is for.
const kDesktop = { name: 'desktop', viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };
const kPhone = {
  name: 'phone', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
};

function Sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// One page of the game. Its console lines are kept in order, as a desktop test keeps the
// program's output; waits fail naming what they waited for and the last lines seen.
class Game {
  constructor(context, page, player, shots) {
    this.context = context;
    this.page = page;
    this.player = player;
    this.shots = shots;
    this.lines = [];
    this.seen = 0;  // lines before this one are behind the last wait that matched
    this.watchers = new Set();
    page.on('console', (message) => this.Add(message.text()));
    page.on('pageerror', (error) => this.Add('page exception: ' + error.message));
  }

  Add(line) {
    this.lines.push(line);
    for (const watch of this.watchers) watch();
  }

  Tail(count = 15) {
    return this.lines.slice(-count).map((line) => '  | ' + line).join('\n');
  }

  // Resolves to the first line from the last match on that `test` accepts (a RegExp or a
  // function), and moves past it.
  WaitForLine(test, what, timeoutMs = kStartMs) {
    const accepts = typeof test === 'function' ? test : (line) => test.test(line);
    return new Promise((resolve, reject) => {
      const look = () => {
        for (; this.seen < this.lines.length; ++this.seen) {
          const line = this.lines[this.seen];
          if (accepts(line)) {
            ++this.seen;
            this.watchers.delete(look);
            clearTimeout(timer);
            resolve(line);
            return;
          }
        }
      };
      const timer = setTimeout(() => {
        this.watchers.delete(look);
        reject(new Error(`${this.player.name}: no ${what} in ${timeoutMs / 1000} s; the last lines:\n${this.Tail()}`));
      }, timeoutMs);
      this.watchers.add(look);
      look();
    });
  }

  WaitForFirstFrame() {
    return this.WaitForLine(/first frame shown/, '"first frame shown"');
  }

  // Where the game would have a player press that control, in the page's CSS pixels; null
  // when it does not show. The game gives it in the canvas's pixels, drawn into the canvas
  // element scaled to fit (object-fit: contain).
  async Place(name) {
    return this.page.evaluate((control) => {
      const answer = Module.ccall('kw_control_place', 'string', ['string'], [control]);
      if (!answer) return null;
      const place = JSON.parse(answer);
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      const scale = Math.min(box.width / canvas.width, box.height / canvas.height);
      const left = box.left + (box.width - canvas.width * scale) / 2;
      const top = box.top + (box.height - canvas.height * scale) / 2;
      return {
        x: left + place.left * scale, y: top + place.top * scale, width: place.width * scale, height: place.height * scale,
      };
    }, name);
  }

  // `meaning` says in a failure what the control's showing stands for.
  async WaitForPlace(name, timeoutMs = 20000, meaning = '') {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const place = await this.Place(name);
      if (place) return place;
      if (Date.now() > until) {
        const what = meaning ? `${name} (${meaning})` : name;
        throw new Error(`${this.player.name}: ${what} did not show in ${timeoutMs / 1000} s; the last lines:\n${this.Tail()}`);
      }
      await Sleep(100);
    }
  }

  // A click with the mouse, or a tap with a finger on a touch screen, on the middle of a place.
  async PressAt(place) {
    const x = place.x + place.width / 2;
    const y = place.y + place.height / 2;
    if (this.player.hasTouch) await this.page.touchscreen.tap(x, y);
    else await this.page.mouse.click(x, y);
  }

  // The place of the first of `names` (one name, or several that take turns: the aid's pin
  // and arrow) that shows and stands still (a dialog slides in, the aid follows the camera),
  // as a player's finger waits for what it aims at.
  async WaitForSteadyPlace(names, timeoutMs = 20000) {
    const until = Date.now() + timeoutMs;
    for (const all = [names].flat(); ;) {
      for (const name of all) {
        const place = await this.Place(name);
        if (!place) continue;
        await Sleep(kSteadyMs);
        if (JSON.stringify(await this.Place(name)) === JSON.stringify(place)) return place;
      }
      if (Date.now() > until) {
        throw new Error(`${this.player.name}: ${all.join(' or ')} did not show and stand still in ${timeoutMs / 1000} s; ` +
          `the last lines:\n${this.Tail()}`);
      }
      await Sleep(100);
    }
  }

  async Press(names, timeoutMs) {
    await this.PressAt(await this.WaitForSteadyPlace(names, timeoutMs));
  }

  // Saves the page as it is now into the test's folder, as NAME-PLAYER.png, at one pixel a
  // CSS pixel (a phone's picture at its device pixels would be nine times the size); the path.
  async Shot(name) {
    const file = path.join(this.shots, `${name}-${this.player.name}.png`);
    await this.page.screenshot({ path: file, scale: 'css' });
    return file;
  }

  // Reloads the page to play `script` (its text, put beside the page's own scripts as
  // scripts/NAME.kws while it plays) as --script does, on the data the page keeps, and waits
  // for its end. Resolves to { ok, report }: the report names the check that failed, what it
  // expected and what the game saw.
  async PlayScript(url, query, name, script) {
    const file = path.join(site, 'scripts', `${name}.kws`);
    fs.writeFileSync(file, script);
    try {
      const from = this.lines.length;
      this.seen = from;
      await this.page.goto(`${url}?script=${name}${query ? '&' + query : ''}`);
      const end = await this.WaitForLine(EndsScript, `end of the script ${name}`);
      const result = JsonOf(end) ?? {};
      if (result.done && result.ok) return { ok: true, report: end };
      const lines = script.split('\n');
      if (result.line) {
        return { ok: false, report: `line ${result.line} (${lines[result.line - 1]}): seen ${JSON.stringify(result.seen)}` };
      }
      // A stop the game's script runner threw out of the page, its result line untold.
      const passed = this.lines.slice(from).map(JsonOf).filter((json) => json?.line).map((json) => json.line);
      const next = passed.length ? passed[passed.length - 1] + 1 : 1;
      return { ok: false, report: `stopped at line ${next} (${lines[next - 1]}) with ${end}` };
    } finally {
      fs.rmSync(file, { force: true });
    }
  }

  // A file of the game's data folder (IndexedDB at /data in the page), as text; null if none.
  ReadData(file) {
    return this.page.evaluate((name) => {
      try {
        return FS.readFile('/data/' + name, { encoding: 'utf8' });
      } catch {
        return null;
      }
    }, file);
  }

  async Close() {
    await this.context.close();
  }
}

// A line of the game's output as JSON (a script's lines), or undefined for a log line.
function JsonOf(line) {
  try {
    const json = JSON.parse(line);
    return json !== null && typeof json === 'object' ? json : undefined;
  } catch {
    return undefined;
  }
}

// The line that ends a script: its last, a failed check, or an exception out of the page.
function EndsScript(line) {
  const json = JsonOf(line);
  return line.startsWith('page exception: ') || json?.done === true || json?.ok === false;
}

// A new browser context for `player` (its own storage) with the game open at `query`
// (e.g. '?data=fresh'); the context's pages keep their storage across reloads. `shots`
// is the folder screenshots go to.
async function OpenGame(browser, url, player, shots, query = '') {
  const { name, ...options } = player;
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const game = new Game(context, page, player, shots);
  await page.goto(url + query);
  return game;
}

// The folder a test's screenshots go to, emptied: build-web/browser-tests/NAME/.
function ShotsFolder(name) {
  const folder = path.join(buildWeb, 'browser-tests', name);
  fs.rmSync(folder, { recursive: true, force: true });
  fs.mkdirSync(folder, { recursive: true });
  return folder;
}

// For the tests of one file (or suite): the site served and the browser started before
// them, both stopped after them however they end; the object holds { server, browser,
// shots } (the screenshots' folder, build-web/browser-tests/NAME/) while they run.
function UseBrowser(name) {
  const session = {};
  before(async () => {
    session.server = await Serve();
    session.browser = await LaunchBrowser();
    session.shots = ShotsFolder(name);
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.stop();
  });
  return session;
}

// A port of 127.0.0.1 free right now, for a check that serves the site itself.
function FreePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Runs one of the project's own checks, `name` (COMMAND ARGS...), to its end; the output.
// Throws when it fails, naming the lines of its output that `failure` takes (or all of it).
function RunCheck(name, command, args, failure, env = {}) {
  const run = spawnSync(command, args, { encoding: 'utf8', env: { ...process.env, ...env } });
  const said = (run.stdout ?? '') + (run.stderr ?? '');
  if (run.status === 0) return said;
  const failed = said.split('\n').filter((line) => failure.test(line));
  throw new Error(`${name} ended with ${run.status ?? run.signal}:\n${failed.join('\n') || said}`);
}

module.exports = { root, buildWeb, UseBrowser, OpenGame, FreePort, RunCheck, Sleep, kDesktop, kPhone };
