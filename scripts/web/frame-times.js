// Frame times of the game in Debian's headless chromium (SwiftShader's WebGL 2), as a
// phone shows it: the page at WIDTH×HEIGHT CSS px and a device pixel ratio, with touch.
// Once the game's script is done (or its first frame shown, without one) and a settle,
// it records every animation frame for a while and prints the p50 and p99 of the time
// between frames (what the player sees) and of the frame callbacks' own work. The GPU
// draws after the callback returns; with --finish each frame's work waits for its drawing
// too (a read of one pixel, which chromium answers only once the frame is drawn: its
// WebGL finish waits for nothing), so that work is the frame's whole cost, vsync or not.
// Usage: node --experimental-websocket frame-times.js URL [--size 390x844] [--dpr 3]
//          [--seconds 6] [--finish] [--settle 1.5] [--tap X,Y]... [--shot OUT.png]
// --settle waits that many seconds after the line; --tap then touches the page at X,Y (CSS
// px) before the recording, a second and a half apart.
'use strict';
const fs = require('node:fs');
const { Launch, ConsoleLine } = require('./chromium.js');

function Options(argv) {
  const o = { url: argv[0], size: '390x844', dpr: 3, seconds: 6, settle: 1.5, finish: false, taps: [], shot: '' };
  for (let i = 1; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (name === '--finish') {
      o.finish = true;
      --i;
    } else if (name === '--size') o.size = value;
    else if (name === '--dpr') o.dpr = Number(value);
    else if (name === '--seconds') o.seconds = Number(value);
    else if (name === '--settle') o.settle = Number(value);
    else if (name === '--tap') o.taps.push(value.split(',').map(Number));
    else if (name === '--shot') o.shot = value;
    else throw new Error('unknown option ' + name);
  }
  if (!o.url) throw new Error('usage: frame-times.js URL [--size WxH] [--dpr N] [--seconds S] [--finish] [--settle S] [--tap X,Y] [--shot F]');
  return o;
}

// In the page before its own scripts: every animation frame's start and the time its
// callbacks took, once recording is switched on.
const kRecorder = `
window.kwFrames = { on: false, finish: false, starts: [], work: [] };
const kwRequest = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (callback) => kwRequest((time) => {
  const begun = performance.now();
  callback(time);
  if (window.kwFrames.on) {
    // emscripten's current WebGL context, a global of its script.
    if (window.kwFrames.finish && typeof GLctx !== 'undefined' && GLctx) {
      GLctx.bindFramebuffer(GLctx.FRAMEBUFFER, null);
      GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, new Uint8Array(4));
    }
    window.kwFrames.starts.push(time);
    window.kwFrames.work.push(performance.now() - begun);
  }
});`;

function Percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function Tap(page, [x, y]) {
  const points = [{ x, y }];
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
  await sleep(80);
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function main() {
  const o = Options(process.argv.slice(2));
  const [width, height] = o.size.split('x').map(Number);
  const awaited = new URL(o.url).searchParams.get('script') ? '"done":true' : 'first frame shown';
  const browser = await Launch(width, height);
  try {
    const { page } = browser;
    let ready;
    const seen = new Promise((resolve) => { ready = resolve; });
    page.on((event) => {
      if (event.method === 'Runtime.exceptionThrown') {
        console.log('page exception: ' + (event.params.exceptionDetails.exception?.description ?? ''));
        return;
      }
      if (event.method !== 'Runtime.consoleAPICalled') return;
      const line = ConsoleLine(event);
      if (line.includes(awaited)) ready();
      if (line.startsWith('{') || /error|fail/i.test(line)) console.log('page: ' + line);
    });
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: kRecorder });
    await page.send('Emulation.setDeviceMetricsOverride',
      { width, height, deviceScaleFactor: o.dpr, mobile: o.dpr > 1, screenOrientation:
        { type: width < height ? 'portraitPrimary' : 'landscapePrimary', angle: width < height ? 0 : 90 } });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await page.send('Page.navigate', { url: o.url });
    const waited = await Promise.race([seen.then(() => true), sleep(120000).then(() => false)]);
    if (!waited) throw new Error(`no "${awaited}" line in 120 s`);
    await sleep(o.settle * 1000);
    for (const tap of o.taps) {
      await Tap(page, tap);
      await sleep(1500);
    }
    const canvas = await page.send('Runtime.evaluate', { expression:
      'JSON.stringify([document.getElementById("canvas").width, document.getElementById("canvas").height])' });
    await page.send('Runtime.evaluate', { expression: `window.kwFrames.finish = ${o.finish}; window.kwFrames.on = true` });
    await sleep(o.seconds * 1000);
    const got = await page.send('Runtime.evaluate',
      { expression: 'window.kwFrames.on = false; JSON.stringify(window.kwFrames)' });
    if (o.shot) {
      const shot = await page.send('Page.captureScreenshot', { format: 'png' });
      fs.writeFileSync(o.shot, Buffer.from(shot.result.data, 'base64'));
    }
    const { starts, work } = JSON.parse(got.result.result.value);
    const gaps = starts.slice(1).map((t, i) => t - starts[i]);
    if (gaps.length < 10) throw new Error(`only ${starts.length} frames in ${o.seconds} s`);
    const ms = (v) => v.toFixed(1);
    console.log(`frame-times: ${o.size} dpr ${o.dpr}, canvas ${JSON.parse(canvas.result.result.value).join('x')} px, ` +
      `${starts.length} frames in ${o.seconds} s${o.finish ? ', each waited for' : ''}`);
    console.log(`frame-times: between frames p50 ${ms(Percentile(gaps, 50))} ms, p99 ${ms(Percentile(gaps, 99))} ms`);
    console.log(`frame-times: frame work p50 ${ms(Percentile(work, 50))} ms, p99 ${ms(Percentile(work, 99))} ms`);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error('frame-times: ' + error.message);
  process.exit(1);
});
