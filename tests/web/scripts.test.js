// Every scripted-play file played by the web build under node, as the desktop suite plays
// them with the desktop program (scripts/web-scripts.sh); a failure names each script
// that failed and its first failed check.
'use strict';
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const path = require('node:path');
const { test } = require('node:test');
const { root, buildWeb } = require('./harness');

test('the scripted-play files pass under node', { timeout: 1200000 }, () => {
  const run = spawnSync('bash', [path.join(root, 'scripts/web-scripts.sh'), buildWeb], { encoding: 'utf8' });
  const said = run.stdout + run.stderr;
  const failed = said.split('\n').filter((line) => /^FAIL /.test(line));
  assert.equal(run.status, 0, `web-scripts.sh ended with ${run.status}:\n${failed.join('\n') || said}`);
  assert.match(said, /web: \d+ passed, 0 failed/);
});
