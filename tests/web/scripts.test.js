// Every scripted-play file played by the web build under node, as the desktop suite plays
// them with the desktop program (scripts/web-scripts.sh); a failure names each script
// that failed and its first failed check.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { root, buildWeb, RunCheck } = require('./harness');

test('the scripted-play files pass under node', { timeout: 1200000 }, () => {
  const said = RunCheck('web-scripts.sh', 'bash', [path.join(root, 'scripts/web-scripts.sh'), buildWeb], /^FAIL /);
  // Every file played and passed: a folder the script no longer finds would pass with none.
  const passed = new Set(said.split('\n').filter((line) => line.startsWith('pass ')).map((line) => line.slice(5)));
  const named = (folder, prefix) => fs.readdirSync(path.join(root, folder)).filter((name) => name.endsWith('.kws'))
    .map((name) => prefix + path.basename(name, '.kws'));
  const unplayed = [...named('tests/scripts', ''), ...named('tests/scripts/host-none', 'host-none.')]
    .filter((name) => !passed.has(name));
  assert.deepEqual(unplayed, [], 'scripted-play files not played under node');
});
