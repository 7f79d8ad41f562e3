// A new member's level 1 in the browser, pressed as a player presses: with the mouse at
// 1280x720 in English and with a finger on a 390x844 phone (3 device pixels a CSS pixel)
// in Chinese, from the launch through the story, the intake form and the walk to the
// squat rack, the TAP buttons tapped in turn until the countdown ends, to the result;
// then a reload keeps the cash, the unlocked level and the journal's set, as the game
// itself reads them back.
'use strict';
const assert = require('node:assert/strict');
const { describe, test } = require('node:test');
const h = require('./harness');

const kReward = 500;       // level 1's
const kNewMemberCash = 1000;
const kTapEveryMs = 100;   // five rounds of the two buttons a second, a quick player's pace
const kCountdownMs = 60000;

const players = [
  { player: h.kDesktop, channel: 'overseas', lang: 'en', exercise: 'Squat' },
  { player: h.kPhone, channel: 'hw', lang: 'zh', exercise: '深蹲' },
];

// The walk-me-there aid shows the pin where the way's end is in view, else the arrow:
// a press on either walks the runner there.
const kWalkMeThere = ['DestinationImage', 'arrowImage'];

// From the launch to the squat rack: the main menu, the level panel, the gym owner's
// table, the story, the intake form and the objective.
async function ToTheStation(game, shot) {
  await game.WaitForFirstFrame();
  const play = await game.WaitForSteadyPlace('PlayButton_OnClick', 30000);
  await shot('menu');
  await game.PressAt(play);
  await game.Press('closeBtn');
  await game.Press('levelButton[0]');
  await game.Press('StartButton_OnClick');
  await game.Press(kWalkMeThere);
  for (let page = 0; page < 4; ++page) await game.Press('Story_Img_NextButton', 30000);
  await game.Press('Playbt');
  const answers = ['Sam', '70', '180', '30'];
  for (const [field, answer] of answers.entries()) {
    await game.Press(`userInputPannel/#${field}`);
    await h.Sleep(300);  // the field takes the focus on the game's next frame
    await game.page.keyboard.type(answer, { delay: 60 });
  }
  await game.Press('UserInputPannelOkButton');
  await game.Press('OkObjectiveButton_OnClick', 10000);
  await game.Press(kWalkMeThere);
}

// Taps the two TAP buttons in turn, `taps` times or (with none given) until the
// countdown's verdict shows; the number of taps.
async function Tap(game, taps = Infinity) {
  const sides = [await game.WaitForPlace('IncrementTextButtonLeft', 40000), await game.WaitForPlace('IncrementTextButtonRight')];
  const until = Date.now() + 2 * kCountdownMs;
  let tapped = 0;
  while (tapped < taps && !(await game.Place('gameOver_Dialog'))) {
    assert.ok(Date.now() < until, `${game.player.name}: no verdict after ${tapped} taps in ${2 * kCountdownMs / 1000} s`);
    await game.PressAt(sides[tapped % 2]);
    ++tapped;
    await h.Sleep(kTapEveryMs);
  }
  return tapped;
}

// What the game reads back after the reload, as its own script: the saved values and
// the set at the top of the progress screen.
function KeptScript(want) {
  return [
    `expect-pref cash ${want.cash}`,
    `expect-pref unlocklevel ${want.unlocklevel}`,
    'scene MainMenu',
    'click ProgressButton_OnClick',
    'wait-writes',
    'frames 2',
    'expect-text progressSets/value 1',
    `expect-text progressRecent[0]/exercise ${want.exercise}`,
    '',
  ].join('\n');
}

// One player at a time: two pages drawing side by side on two cores tap too slowly to win.
describe('level 1 in the browser', () => {
  const session = h.UseBrowser('playthrough');

  for (const { player, channel, lang, exercise } of players) {
    test(`won with ${player.hasTouch ? 'taps' : 'clicks'} at ${player.viewport.width}x${player.viewport.height} in ${lang}, kept after a reload`,
      { timeout: 300000 }, async () => {
        const { server, browser, shots } = session;
        const game = await h.OpenGame(browser, server.url, player, shots, `?data=fresh&channel=${channel}`);
        const shot = (name) => game.Shot(`${name}-${lang}`);
        try {
          await ToTheStation(game, shot);
          await Tap(game, 20);  // a few repetitions in, the runner down in the squat
          await shot('station');
          const taps = 20 + await Tap(game);
          await game.WaitForPlace('next_Button', 5000, `the way on to level 2: a won level, after ${taps} taps`);
          await game.Press('RateUs_No');
          await h.Sleep(1000);  // the result's cash counts up
          await shot('result');

          const saved = JSON.parse(await game.ReadData('preferences.json'));
          const want = { cash: kNewMemberCash + kReward, unlocklevel: 2, exercise };
          assert.deepEqual({ cash: saved.cash, unlocklevel: saved.unlocklevel }, { cash: want.cash, unlocklevel: want.unlocklevel },
            `${player.name}: the saved values after the win`);
          const kept = await game.PlayScript(server.url, `channel=${channel}`, 'kept-after-reload', KeptScript(want));
          assert.ok(kept.ok, `${player.name}: after the reload, ${kept.report}`);
        } catch (error) {
          await shot('failed').catch(() => {});
          throw error;
        } finally {
          await game.Close();
        }
      });
  }
});
