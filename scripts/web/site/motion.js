// The phone's motion sensors for move-along mode: the browser's devicemotion events go
// to the game while it reads them (a set played with Move along on), and the page
// listens to them only then. iOS asks the player first: DeviceMotionEvent.requestPermission
// must come from a tap, so it is asked on the first tap while the game wants the sensors.
'use strict';
(function () {
  const kFollowMs = 250;
  const asks = typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function';
  let permission = asks ? 'unasked' : 'granted';
  let listening = false;

  function Reading(event) {
    const a = event.accelerationIncludingGravity;
    const r = event.rotationRate;
    // A device without the sensors sends events with empty readings, or none at all.
    if (!a || !r || a.x === null || r.alpha === null) return;
    Module._kw_motion_reading(event.timeStamp / 1000, a.x, a.y, a.z, r.beta, r.gamma, r.alpha);
  }

  function Wanted() {
    return typeof Module !== 'undefined' && Module.calledRun && Module._kw_motion_wanted() === 1;
  }

  function Follow() {
    const listen = permission === 'granted' && Wanted();
    if (listen === listening) return;
    if (listen) window.addEventListener('devicemotion', Reading);
    else window.removeEventListener('devicemotion', Reading);
    listening = listen;
  }

  function AskOnTap() {
    if (permission !== 'unasked' || !Wanted()) return;
    permission = 'asking';
    DeviceMotionEvent.requestPermission()
      .then((answer) => { permission = answer === 'granted' ? 'granted' : 'refused'; })
      .catch(() => { permission = 'unasked'; });  // not taken as a tap's: the next tap asks again
  }

  setInterval(Follow, kFollowMs);
  if (asks) for (const type of ['touchend', 'click']) window.addEventListener(type, AskOnTap);
})();
