// On a phone the first touch asks for full screen, turned to landscape where the
// browser allows it; where it refuses, the game shows itself turned on the portrait
// screen instead, so a refusal is no fault and is left unsaid.
'use strict';
(() => {
  if (!window.matchMedia('(pointer: coarse)').matches) return;
  const root = document.documentElement;
  const goFullScreen = () => {
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation?.lock?.('landscape'))
      .catch(() => {});
  };
  // touchend, not touchstart: browsers take full screen only from an ended gesture.
  window.addEventListener('touchend', goFullScreen, { passive: true });
})();
