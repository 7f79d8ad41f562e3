// The browser's check of the files a player moves by hand, in Debian's chromium: mp3 files
// picked with the page's file picker (reached with the keys, as a player's own press opens
// it) are listed by the music panel with its rules and played; after a reload the selfie
// kept in the gym is in the gallery and downloads; the progress screen's export downloads
// the journal's CSV. Downloads go to a folder of the check's own. Screenshots go to OUT-DIR.
// Usage: node --experimental-websocket media-check.js SITE-URL OUT-DIR LANG LONG.mp3 SHORT.mp3 FOLDER
// (LANG en plays on the "overseas" channel, zh on none; LONG is over 30 s, SHORT is not, and
// FOLDER holds mp3 files over 30 s in it and below it, and a file of another kind).
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Launch, ConsoleLine } = require('./chromium.js');

const [site, outDir, lang, longMp3, shortMp3, folder] = process.argv.slice(2);
const kWaitMs = 60000;
const kMusicFolder = '/home/web_user/Music';
const kCsvHeader = 'started_at,local_date,level,exercise,target,reps,verdict,active_seconds,taps,weight_kg,kcal,played';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page's console and its other events, with a wait for the first that matches.
function Watch(page) {
  const lines = [];
  const events = [];
  const waiters = [];
  const offer = () => {
    for (const waiter of [...waiters]) {
      const found = waiter.from.find(waiter.match);
      if (found !== undefined) {
        waiters.splice(waiters.indexOf(waiter), 1);
        waiter.resolve(found);
      }
    }
  };
  page.on((event) => {
    if (event.method === 'Runtime.consoleAPICalled') {
      const line = ConsoleLine(event);
      console.log('  page: ' + line);
      lines.push(line);
    } else if (event.method === 'Runtime.exceptionThrown') {
      lines.push('page exception: ' + (event.params.exceptionDetails.exception?.description ?? ''));
      console.log('  ' + lines[lines.length - 1]);
    } else {
      events.push(event);
    }
    offer();
  });
  const waitIn = (from, match, what) => new Promise((resolve, reject) => {
    const waiter = { from, match, resolve };
    waiters.push(waiter);
    offer();
    setTimeout(() => {
      if (waiters.includes(waiter)) reject(new Error('waited in vain for ' + what));
    }, kWaitMs);
  });
  return {
    lines,
    forLine: (match, what) => waitIn(lines, match, what),
    forEvent: (method, what) => waitIn(events, (e) => e.method === method, what),
    clear() { lines.length = 0; events.length = 0; },
  };
}

async function Key(page, type, key, code, keyCode, modifiers = 0) {
  await page.send('Input.dispatchKeyEvent', { type, key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, modifiers });
  await sleep(120);  // a frame or more between the two, as a finger takes
}

async function Press(page, key, code, keyCode, modifiers = 0) {
  await Key(page, 'keyDown', key, code, keyCode, modifiers);
  await Key(page, 'keyUp', key, code, keyCode, modifiers);
}

// Moves the game's focus along its controls, with Tab forward or Shift+Tab back, from the
// one at `from` to `name`, and presses Return there. From none (-1) the first Tab lands on
// the second control.
async function PressWithKeys(page, controls, from, name) {
  const at = controls.indexOf(name);
  if (at < 0) throw new Error(`${name} is not among the controls ${controls}`);
  const steps = at - Math.max(from, 0);
  const kShift = 8;
  if (steps < 0) await Key(page, 'keyDown', 'Shift', 'ShiftLeft', 16, kShift);
  for (let left = Math.abs(steps); left > 0; --left) await Press(page, 'Tab', 'Tab', 9, steps < 0 ? kShift : 0);
  if (steps < 0) await Key(page, 'keyUp', 'Shift', 'ShiftLeft', 16);
  await Press(page, 'Enter', 'Enter', 13);
  return at;
}

async function Play(page, watch, query, script) {
  watch.clear();
  await page.send('Page.navigate', { url: `${site}?${query}${query ? '&' : ''}script=${script}` });
  const done = JSON.parse(await watch.forLine((l) => l.startsWith('{"done"'), `${script} to end`));
  if (!done.ok) throw new Error(`${script} did not hold: ${watch.lines.filter((l) => l.includes('"ok":false')).join(' ')}`);
  // The page's frames take over from the script a moment later: keys before that are not seen.
  await sleep(1000);
}

async function Screenshot(page, name) {
  await sleep(800);
  const shot = await page.send('Page.captureScreenshot', { format: 'png' });
  const file = path.join(outDir, `${name}-${lang}.png`);
  fs.writeFileSync(file, Buffer.from(shot.result.data, 'base64'));
  console.log(`  saved ${file}`);
}

async function Downloaded(folder, name) {
  for (let waited = 0; waited < kWaitMs; waited += 100) {
    const found = fs.readdirSync(folder).find((f) => name.test(f) && !f.endsWith('.crdownload'));
    if (found) return fs.readFileSync(path.join(folder, found));
    await sleep(100);
  }
  throw new Error(`no download named ${name} arrived`);
}

const checks = {
  async 'picked music is listed with the panel\'s rules and played, a picked folder in its place'(page, watch) {
    await Play(page, watch, `data=fresh${lang === 'en' ? '&channel=overseas' : ''}`, 'media_gym');
    const controls = JSON.parse(watch.lines.find((l) => l.includes('"controls"'))).controls;
    const pick = async (from, button, files, count) => {
      const chooser = watch.forEvent('Page.fileChooserOpened', 'the file picker');
      const at = await PressWithKeys(page, controls, from, button);
      await page.send('DOM.setFileInputFiles', { files, backendNodeId: (await chooser).params.backendNodeId });
      await watch.forLine((l) => l.includes(`picked ${count} mp3 file(s)`), `${count} picked files copied in`);
      // The panel's worker measures the files one at a time: a moment for the last.
      await sleep(1500);
      return at;
    };
    const picked = await pick(-1, 'PickMusicFiles', [longMp3, shortMp3], 2);
    // Next from the first track: with the short one listed too it would play that.
    const playing = `Music: playing ${kMusicFolder}/${path.basename(longMp3)}`;
    const next = await PressWithKeys(page, controls, picked, 'NextSong');
    await watch.forLine((l) => l.endsWith(playing), 'next to play the one track listed');
    const streamed = watch.lines.filter((l) => l.includes('Cannot stream'));
    if (streamed.length) throw new Error('the track did not open: ' + streamed[0]);
    const audio = await page.send('Runtime.evaluate', { expression: 'Module.SDL2.audioContext.state', returnByValue: true });
    if (audio.result.result.value !== 'running') throw new Error('the sound is ' + JSON.stringify(audio.result));

    // The folder's two tracks, one in a folder of its own, stand in place of the files picked before.
    const folderPicked = await pick(next, 'PickMusicFolder', [folder], 2);
    const before = watch.lines.length;
    await PressWithKeys(page, controls, folderPicked, 'PlayButton');
    const inFolder = `Music: playing ${kMusicFolder}/${path.basename(folder)}/`;
    await watch.forLine((l) => watch.lines.indexOf(l) >= before && l.includes(inFolder), 'play to play a track of the folder');
    const gone = await page.send('Runtime.evaluate', { expression: `FS.analyzePath(${JSON.stringify(`${kMusicFolder}/${path.basename(longMp3)}`)}).exists`, returnByValue: true });
    if (gone.result.result.value !== false) throw new Error('the files picked before are still there');
    await Screenshot(page, 'music');
  },

  async 'the kept selfie is in the gallery after a reload and downloads'(page, watch, downloads) {
    await Play(page, watch, lang === 'en' ? 'channel=overseas' : '', 'media_gallery');
    const png = await Downloaded(downloads, /^screen_.*_0\.png$/);
    if (!png.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])))
      throw new Error('the downloaded selfie is no PNG');
    await Screenshot(page, 'gallery');
  },

  async 'the progress screen\'s export downloads the journal\'s CSV'(page, watch, downloads) {
    await Play(page, watch, lang === 'en' ? 'channel=overseas' : '', 'media_progress');
    const lines = (await Downloaded(downloads, /^kettlewick-journal\.csv$/)).toString().trim().split('\n');
    if (lines[0] !== kCsvHeader) throw new Error('the CSV starts ' + lines[0]);
    if (lines.length < 8) throw new Error(`a week of sets gave ${lines.length - 1} lines`);
    await Screenshot(page, 'progress');
  },
};

async function main() {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'kettlewick-downloads-'));
  let passed = 0, failed = 0;
  let chromium;
  try {
    chromium = await Launch(1280, 720);
    const { page } = chromium;
    const watch = Watch(page);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('DOM.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false });
    await page.send('Page.setInterceptFileChooserDialog', { enabled: true });
    await page.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    for (const [name, check] of Object.entries(checks)) {
      try {
        await check(page, watch, downloads);
        ++passed;
        console.log(`ok: ${name} (${lang})`);
      } catch (error) {
        ++failed;
        console.log(`FAILED: ${name} (${lang}): ${error.message}`);
      }
    }
  } catch (error) {
    ++failed;
    console.log('FAILED: chromium: ' + error.message);
  } finally {
    await chromium?.close();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
  console.log(`media: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main();
