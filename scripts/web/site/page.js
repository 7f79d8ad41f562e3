// Starts the game in the page: the data folder on the browser's storage (IndexedDB),
// loaded before the game starts and written back after every change, without waiting;
// the game's output lines to the console, as the desktop program writes them to its own.
'use strict';
const kDataDir = '/data';
const query = new URLSearchParams(location.search);

// The command line a desktop player would give: ?data=fresh, ?channel=NAME, ?lang=en|zh, ?script=NAME.
function GameArguments() {
  const args = ['--data-dir', kDataDir];
  if (query.get('data') === 'fresh') args.push('--fresh-data');
  if (query.get('channel')) args.push('--channel', query.get('channel'));
  if (query.get('lang')) args.push('--lang', query.get('lang'));
  if (query.get('script')) args.push('--script', '/scripts/' + query.get('script') + '.kws');
  return args;
}

// One write-back at a time; a change during one asks for another after it. A write-back
// fails when a file it listed is gone before it is read (a temp file renamed meanwhile):
// the next one, a moment later, finds the folder as it then stands.
const storage = { dirty: false, syncing: false, failures: 0 };
const kRetryMs = 50;
function WriteBack() {
  if (storage.syncing || !storage.dirty) return;
  storage.dirty = false;
  storage.syncing = true;
  FS.syncfs(false, (error) => {
    storage.syncing = false;
    if (error) {
      if (++storage.failures % 20 === 0) console.error('kettlewick: saving to the browser keeps failing: ' + error);
      storage.dirty = true;
      setTimeout(WriteBack, kRetryMs);
      return;
    }
    storage.failures = 0;
    WriteBack();
  });
}
function Changed(path) {
  if (!path.startsWith(kDataDir + '/') || !KettlewickDataLock.mayWrite()) return;
  storage.dirty = true;
  setTimeout(WriteBack, 0);
}

// Every write, rename and removal under the data folder asks for a write-back (emscripten
// tells of them only in a debugging build, so its file system's calls are wrapped).
function WatchDataFolder() {
  const watch = (name, pathsOf) => {
    const call = FS[name];
    FS[name] = function (...args) {
      const result = call.apply(this, args);
      for (const p of pathsOf(...args)) if (typeof p === 'string') Changed(p);
      return result;
    };
  };
  watch('write', (stream) => [stream.path]);
  watch('ftruncate', (fd) => [FS.getStream(fd)?.path]);
  watch('rename', (from, to) => [from, to]);
  watch('unlink', (p) => [p]);
  watch('rmdir', (p) => [p]);
  watch('mkdir', (p) => [p]);
}

async function FetchScript(name) {
  // A name, not a path: the scripts are served beside the page.
  if (!/^[A-Za-z0-9_-]+$/.test(name)) throw new Error('no script ' + name);
  const response = await fetch('scripts/' + encodeURIComponent(name) + '.kws');
  if (!response.ok) throw new Error('no script ' + name);
  FS.mkdirTree('/scripts');
  FS.writeFile('/scripts/' + name + '.kws', new Uint8Array(await response.arrayBuffer()));
}

var Module = {
  canvas: document.getElementById('canvas'),
  print: (line) => console.log(line),
  printErr: (line) => console.error(line),
  noInitialRun: true,
  preRun: [() => {
    // The page's canvas, which SDL finds by this name (the game looks for a desktop otherwise).
    ENV.SDL_VIDEODRIVER = 'emscripten';
    FS.mkdir(kDataDir);
    FS.mount(IDBFS, {}, kDataDir);
    addRunDependency('data-lock');
    KettlewickDataLock.take(() => removeRunDependency('data-lock'));
    addRunDependency('data');
    FS.syncfs(true, (error) => {
      if (error) console.error('kettlewick: reading the saved data failed: ' + error);
      removeRunDependency('data');
    });
    if (query.get('script')) {
      addRunDependency('script');
      FetchScript(query.get('script')).catch((e) => console.error('kettlewick: ' + e.message))
        .finally(() => removeRunDependency('script'));
    }
  }],
  onRuntimeInitialized() {
    WatchDataFolder();
    callMain(GameArguments());
  },
};
