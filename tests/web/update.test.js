// A browser that has kept one build takes the next one whole (scripts/web/update-check.js):
// the old build serves while its page is open, and the reload after starts the new one alone.
'use strict';
const path = require('node:path');
const { test } = require('node:test');
const { root, buildWeb, FreePort, RunCheck } = require('./harness');

test('a new build replaces the kept one', { timeout: 300000 }, async () => {
  RunCheck('update-check.js', 'node', ['--experimental-websocket', path.join(root, 'scripts/web/update-check.js'),
    path.join(buildWeb, 'site'), String(await FreePort())], /^FAIL|update-check: /);
});
