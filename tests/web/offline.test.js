// After one visit the game starts with the network off: the service worker serves the
// build, and the data folder the page keeps in IndexedDB is still there.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const h = require('./harness');

const session = h.UseBrowser('offline');

test('a reload with the network off starts the game with its data', { timeout: 120000 }, async () => {
  const { server, browser, shots } = session;
  const game = await h.OpenGame(browser, server.url, h.kPhone, shots, '?data=fresh&lang=en');
  try {
    await game.WaitForFirstFrame();
    await game.WaitForPlace('PlayButton_OnClick', 30000, 'the main menu');
    // The worker is active once it has kept every file of the build.
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    const saved = await game.ReadData('preferences.json');
    assert.ok(saved, 'the launch saved no preferences to keep');

    await game.context.setOffline(true);
    await game.page.reload();
    await game.WaitForFirstFrame();
    await game.WaitForPlace('PlayButton_OnClick', 30000, 'the main menu, offline');
    await game.Shot('menu-offline');
    assert.equal(await game.ReadData('preferences.json'), saved, 'the preferences after the offline reload');
  } catch (error) {
    await game.Shot('failed').catch(() => {});
    throw error;
  } finally {
    await game.Close();
  }
});
