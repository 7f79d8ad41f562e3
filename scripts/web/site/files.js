// The page's side of the files a player moves by hand (src/web/BrowserFiles.cpp): music
// picked with the browser's file picker is copied into the folder the game's music player
// searches, and a picture or the journal's CSV is handed to the browser as a download.
'use strict';

// The picked music is held in memory, outside the saved data folder: a few albums would
// take much of the site's storage quota, and the player's files are still there to pick
// again after a reload.
const musicPick = { written: [] };

function MusicPicker() {
  let input = document.getElementById('musicPick');
  if (input) return input;
  input = document.createElement('input');
  input.id = 'musicPick';
  input.type = 'file';
  input.multiple = true;
  input.accept = '.mp3,audio/mpeg';
  input.hidden = true;
  document.body.appendChild(input);
  return input;
}

// The game's "pick music": files, or a whole folder (the browser lists its files, sub-folders
// included). A cancelled picker changes nothing.
function KettlewickPickMusic(folder, wholeFolder) {
  const input = MusicPicker();
  input.webkitdirectory = wholeFolder;
  input.onchange = () => {
    CopyPickedMusic(folder, Array.from(input.files))
      .catch((e) => console.error('kettlewick: the picked music could not be copied: ' + e))
      .finally(() => { input.value = ''; });
  };
  input.click();
}

// The pick stands in place of the one before. A folder's files keep the folders under it,
// so the search walks them as it walks a desktop's music folder; only mp3 files are copied,
// the only ones it lists.
async function CopyPickedMusic(folder, files) {
  if (files.length === 0) return;
  for (const path of musicPick.written) {
    try { FS.unlink(path); } catch (e) { /* already gone */ }
  }
  musicPick.written = [];
  for (const file of files) {
    const parts = (file.webkitRelativePath || file.name).split('/').filter((p) => p && p !== '.' && p !== '..');
    if (parts.length === 0 || !/\.mp3$/i.test(parts[parts.length - 1])) continue;
    const path = folder + '/' + parts.join('/');
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
    musicPick.written.push(path);
  }
  console.log('kettlewick: picked ' + musicPick.written.length + ' mp3 file(s) into ' + folder);
  Module._kw_web_MusicPicked();
}

const kDownloadTypes = [[/\.png$/i, 'image/png'], [/\.jpe?g$/i, 'image/jpeg'], [/\.csv$/i, 'text/csv']];

// The browser saves a copy of the file under `name`, as it saves any download.
function KettlewickDownload(path, name) {
  let bytes;
  try {
    bytes = FS.readFile(path);
  } catch (e) {
    console.error('kettlewick: ' + path + ' could not be read for the download: ' + e);
    return;
  }
  const type = (kDownloadTypes.find(([pattern]) => pattern.test(name)) || [null, 'application/octet-stream'])[1];
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  // The browser reads the blob after the click has returned.
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}
