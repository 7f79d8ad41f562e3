// The page's smoke check: Debian's chromium, headless on SwiftShader's WebGL 2, loads the
// served site, waits for the game's first frame (its console line), lets it run a little
// and saves a screenshot; the page's console goes to this program's output.
// Usage: node --experimental-websocket smoke.js URL OUT.png [WIDTHxHEIGHT] [SETTLE-MS]
'use strict';
const fs = require('node:fs');
const { Launch, ConsoleLine } = require('./chromium.js');

const [url, out, size = '1280x720', settle = '3000'] = process.argv.slice(2);
const [width, height] = size.split('x').map(Number);
const kTimeoutMs = 60000;

async function main() {
  let status = 1;
  let chromium;
  try {
    chromium = await Launch(width, height);
    const { page } = chromium;
    let firstFrame;
    const shown = new Promise((resolve) => { firstFrame = resolve; });
    page.on((event) => {
      if (event.method === 'Runtime.consoleAPICalled') {
        const line = ConsoleLine(event);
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
    status = 0;
  } catch (error) {
    console.error('smoke: ' + error.message);
  } finally {
    await chromium?.close();
  }
  process.exit(status);
}

main();
