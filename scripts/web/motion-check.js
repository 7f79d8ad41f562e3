// The browser's motion path: chromium, headless, loads the served page with the script
// scripts/web/motion/motion_level1.kws, which takes the player to the squat station in
// move-along mode and ends there (the game plays on). Then, after a tap that lets the
// page ask for the sensors, it sets the phone's sensor
// readings (chromium's sensor overrides: accelerometer, linear acceleration, gravity and
// gyroscope, all four, or no devicemotion event comes) from a motion recording in real
// time, as a phone in the hand would give them, and passes when the saved preferences
// show level 1 won (its cash paid, level 2 open) from the readings alone.
// Usage: node --experimental-websocket motion-check.js URL RECORDING.csv OUT.png
'use strict';
const fs = require('node:fs');
const { Launch, ConsoleLine } = require('./chromium.js');

const [url, recording, out] = process.argv.slice(2);
const kTimeoutMs = 180000;
const kStepMs = 10;
const kSettleMs = 60000;  // after the last reading: the rest of the countdown, the verdict and the write

function ReadRecording(file) {
  return fs.readFileSync(file, 'utf8').split('\n').filter((line) => /^[0-9]/.test(line))
    .map((line) => line.split(',').map(Number));
}

// One row of the recording as the four sensors' readings; the gravity sensor's is the
// acceleration's direction at 9.81, which none of the game's reading depends on.
function SetReadings(page, [, ax, ay, az, gx, gy, gz]) {
  const g = Math.hypot(ax, ay, az) || 1;
  const gravity = [ax, ay, az].map((v) => (v * 9.81) / g);
  const set = (type, [x, y, z]) => page.send('Emulation.setSensorOverrideReadings', { type, reading: { xyz: { x, y, z } } });
  set('accelerometer', [ax, ay, az]);
  set('gravity', gravity);
  set('linear-acceleration', [ax - gravity[0], ay - gravity[1], az - gravity[2]]);
  return set('gyroscope', [gx, gy, gz]);
}

// A phone has its sensors from the start: a page that listens to devicemotion before the
// sensors are there gets one event without readings and no more.
async function PhoneAtRest(page, rows) {
  for (const type of ['accelerometer', 'linear-acceleration', 'gravity', 'gyroscope']) {
    const answer = await page.send('Emulation.setSensorOverrideEnabled', { enabled: true, type });
    if (answer.error) throw new Error(`no ${type} override: ${answer.error.message}`);
  }
  await SetReadings(page, rows[0]);
}

// A click on the scene, clear of the buttons: where the browser asks for leave to read
// the sensors (this chromium does, as iOS does), the page asks on a tap.
async function Tap(page, x, y) {
  for (const type of ['mousePressed', 'mouseReleased'])
    await page.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
}

// The rows in real time from now, each once its time has come.
async function Play(page, rows) {
  const first = rows[0][0];
  const started = Date.now();
  let next = 0;
  while (next < rows.length) {
    const now = (Date.now() - started) / 1000;
    let row = null;
    for (; next < rows.length && rows[next][0] - first <= now; ++next) row = rows[next];
    if (row) await SetReadings(page, row);
    await new Promise((r) => setTimeout(r, kStepMs));
  }
}

// The preferences the game saved, once they show the level's verdict: the writer runs
// on a thread of its own, a moment after the level ends.
async function SavedPreferences(page) {
  const expression = "JSON.parse(new TextDecoder().decode(FS.readFile('/data/preferences.json')))";
  let prefs = {};
  for (let waited = 0; waited < kSettleMs; waited += 500) {
    const answer = await page.send('Runtime.evaluate', { expression, returnByValue: true });
    prefs = answer.result?.result?.value ?? prefs;
    if (prefs.unlocklevel === 2) break;
    await new Promise((r) => setTimeout(r, 500));
  }
  return prefs;
}

async function main() {
  const rows = ReadRecording(recording);
  let status = 1;
  let chromium;
  try {
    chromium = await Launch(1280, 720);
    const { page } = chromium;
    let scriptEnded;
    const ended = new Promise((resolve) => { scriptEnded = resolve; });
    page.on((event) => {
      if (event.method !== 'Runtime.consoleAPICalled') return;
      const line = ConsoleLine(event);
      console.log(line);
      if (line.includes('"done":true')) scriptEnded(line);
    });
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false });
    await PhoneAtRest(page, rows);
    await page.send('Page.navigate', { url });
    const timedOut = new Promise((resolve) => setTimeout(() => resolve('timeout'), kTimeoutMs));
    const script = await Promise.race([ended, timedOut]);
    if (script === 'timeout' || !script.includes('"ok":true')) throw new Error('the script did not reach the station');
    await Tap(page, 640, 300);
    console.log(`motion-check: playing ${rows.length} readings of ${recording}`);
    await Play(page, rows);
    const prefs = await SavedPreferences(page);
    console.log('motion-check: saved preferences ' + JSON.stringify(prefs));
    const shot = await page.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(out, Buffer.from(shot.result.data, 'base64'));
    if (prefs.cash !== 500 || prefs.unlocklevel !== 2) throw new Error('level 1 was not won');
    console.log(`motion-check: level 1 was won from the readings; saved ${out}`);
    status = 0;
  } catch (error) {
    console.error('motion-check: ' + error.message);
  } finally {
    await chromium?.close();
  }
  process.exit(status);
}

main();
