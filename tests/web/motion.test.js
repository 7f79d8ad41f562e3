// Move-along mode on a phone's motion sensors in the browser (scripts/web/motion-check.sh):
// chromium's sensor readings of fast squats win level 1 at the squat station.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { root, buildWeb, FreePort, RunCheck } = require('./harness');

test('squats read from the motion sensors win level 1', { timeout: 300000 }, async () => {
  const shots = path.join(buildWeb, 'browser-tests', 'motion');
  fs.mkdirSync(shots, { recursive: true });
  RunCheck('motion-check.sh', 'bash', [path.join(root, 'scripts/web/motion-check.sh'), path.join(shots, 'won.png')],
    /FAIL|motion-check: /, { KW_WEB_PORT: String(await FreePort()) });
});
