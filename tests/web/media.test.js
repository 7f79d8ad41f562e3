// What a player moves by hand in the browser, in both languages (scripts/web/media-check.sh):
// mp3 files and a folder picked into the music panel and played, with its rules for what is
// listed, and a selfie and the journal's CSV downloaded after a reload.
'use strict';
const path = require('node:path');
const { test } = require('node:test');
const { root, buildWeb, FreePort, RunCheck } = require('./harness');

test('picked music plays, and a selfie and the journal download', { timeout: 600000 }, async () => {
  const shots = path.join(buildWeb, 'browser-tests', 'media');
  RunCheck('media-check.sh', 'bash', [path.join(root, 'scripts/web/media-check.sh'), shots], /^FAILED/,
    { KW_WEB_PORT: String(await FreePort()) });
});
