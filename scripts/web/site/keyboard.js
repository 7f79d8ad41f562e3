// The phone's keyboard for the game's text fields. SDL in a browser reads keys from the page
// and makes no text element, so a phone would never show its keyboard: while a field of the
// game is being typed in (the game calls show and hide), a hidden text input lies over it
// and has the focus, and what is typed there goes to the game as text, backspace and return.
// A composed word (Chinese through an input method) goes once it is composed.
'use strict';
const KettlewickKeyboard = (() => {
  // Kept in the input so that a backspace in an empty field still deletes something and so
  // is told of (a phone's keyboard sends no key for it, only the deletion).
  const kKeep = '\u200b';
  let input = null;

  const TypeChar = (code) => Module._kettlewick_type_char(code);
  const PressKey = (which) => Module._kettlewick_press_key(which);  // 0 backspace, 1 return

  function Reset() {
    input.value = kKeep;
    input.setSelectionRange(kKeep.length, kKeep.length);
  }

  // Whatever stands in the input now goes to the game, and the input starts again.
  function Deliver() {
    for (const ch of input.value.replaceAll(kKeep, '')) TypeChar(ch.codePointAt(0));
    Reset();
  }

  function Typed(event) {
    if (event.isComposing) return;  // the word goes once it is composed
    if (event.inputType === 'deleteContentBackward' && !input.value.includes(kKeep)) PressKey(0);
    Deliver();
  }

  function KeyDown(event) {
    if (event.isComposing || event.keyCode === 229) {  // the input method's key
      event.stopPropagation();
      return;
    }
    if (event.key === 'Backspace' || event.key === 'Enter') {
      event.preventDefault();
      event.stopPropagation();
      Deliver();
      PressKey(event.key === 'Enter' ? 1 : 0);
      return;
    }
    // A character's text comes with the input event; other keys (Escape, Tab, the arrows)
    // go on to the game as from the canvas.
    if (event.key.length === 1 || event.key === 'Unidentified') event.stopPropagation();
  }

  function Make() {
    input = document.createElement('input');
    input.id = 'kettlewick-keyboard';
    input.type = 'text';
    input.inputMode = 'text';
    input.autocomplete = 'off';
    input.spellcheck = false;
    input.setAttribute('autocapitalize', 'off');
    input.setAttribute('autocorrect', 'off');
    input.setAttribute('aria-hidden', 'true');
    // 16 px: a smaller font makes some phones zoom the page in on focus.
    Object.assign(input.style, {
      position: 'fixed', display: 'none', zIndex: '2', margin: '0', padding: '0', border: '0',
      outline: 'none', fontSize: '16px', opacity: '0', background: 'transparent', color: 'transparent',
      caretColor: 'transparent',
    });
    input.addEventListener('keydown', KeyDown);
    for (const name of ['keypress', 'keyup']) input.addEventListener(name, (event) => {
      if (event.key !== 'Escape' && event.key !== 'Tab' && !event.key.startsWith('Arrow')) event.stopPropagation();
    });
    input.addEventListener('input', Typed);
    input.addEventListener('compositionend', Typed);
    document.body.appendChild(input);
  }

  return {
    // A field at x, y (w by h) of the canvas, in CSS pixels, is being typed in.
    show(x, y, w, h) {
      if (!input) Make();
      const canvas = Module.canvas.getBoundingClientRect();
      Object.assign(input.style, { left: canvas.left + x + 'px', top: canvas.top + y + 'px', width: w + 'px', height: h + 'px',
        display: 'block' });
      Reset();
      input.focus({ preventScroll: true });
    },
    hide() {
      if (!input) return;
      if (document.activeElement === input) input.blur();
      input.style.display = 'none';
    },
  };
})();
