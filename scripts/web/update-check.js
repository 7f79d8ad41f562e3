// Checks that a new build replaces the old one in a browser that has kept it: a copy of the
// site is served and visited (its service worker keeps it), then rebuilt with one file
// changed and stamped anew; a visit while the old page is open leaves the old build serving,
// and the reload after it must start the game from the new build alone (one cache left, the
// changed file served). Exits non-zero when it does not.
// Usage: node --experimental-websocket update-check.js SITE-DIR PORT
'use strict';
const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Launch, WaitForLine } = require('./chromium.js');

const [site, port] = process.argv.slice(2);
const kMark = '/* the next build */';
const kSettleMs = 8000;

async function Serve(folder) {
  const server = spawn('python3', [path.join(__dirname, 'serve.py'), folder, port], { stdio: ['ignore', 'pipe', 'ignore'] });
  await new Promise((resolve, reject) => {
    server.stdout.once('data', resolve);
    server.once('exit', () => reject(new Error('serve.py ended')));
  });
  return server;
}

// The site again as the next build would write it: page.css changed, the worker stamped anew.
function NextBuild(copy) {
  fs.appendFileSync(path.join(copy, 'page.css'), kMark + '\n');
  fs.copyFileSync(path.join(__dirname, 'site', 'sw.js'), path.join(copy, 'sw.js'));
  execFileSync('python3', [path.join(__dirname, 'stamp-site.py'), copy]);
}

async function main() {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'kettlewick-site-'));
  fs.cpSync(site, copy, { recursive: true });
  const server = await Serve(copy);
  const browser = await Launch(800, 600);
  let failures = 0;
  try {
    const { page } = browser;
    await page.send('Runtime.enable');
    const value = async (expression) =>
      (await page.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true })).result.result.value;
    const visit = async () => {
      const shown = WaitForLine(page, 'first frame shown', 60000);
      await page.send('Page.navigate', { url: `http://127.0.0.1:${port}/` });
      await shown;
      await new Promise((r) => setTimeout(r, kSettleMs));  // the worker installs meanwhile
      return {
        caches: await value('caches.keys()'),
        next: await value(`fetch('page.css').then((r) => r.text()).then((t) => t.includes(${JSON.stringify(kMark)}))`),
      };
    };
    const expect = (what, ok) => {
      console.log(`${ok ? 'pass' : 'FAIL'} ${what}`);
      failures += ok ? 0 : 1;
    };
    const first = await visit();
    expect('the first visit keeps one build', first.caches.length === 1 && !first.next);
    NextBuild(copy);
    const during = await visit();
    expect('the next build waits while a page of the old one is open', during.caches.length === 2 && !during.next);
    const after = await visit();
    expect('the reload starts from the next build alone',
      after.caches.length === 1 && after.caches[0] !== first.caches[0] && after.next);
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(copy, { recursive: true, force: true });
  }
  console.log(`update-check: ${failures ? 'failed' : 'passed'}`);
  process.exit(failures ? 1 : 0);
}

main().catch((error) => { console.error('update-check: ' + error.message); process.exit(1); });
