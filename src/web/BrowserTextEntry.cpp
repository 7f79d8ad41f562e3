// Typing in a browser: SDL's emscripten backend makes no text element, so a phone would show
// no keyboard. The page keeps a hidden text input (scripts/web/site/keyboard.js), which this
// places over the focused field and focuses; what is typed there, a composed Chinese word
// included, comes back through the two calls below as SDL's own text and key events.
#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "desktop/TextEntryArea.h"

namespace kw {

void ShowTextEntry(const WindowRect& area) {
    MAIN_THREAD_EM_ASM({
        if (typeof KettlewickKeyboard !== 'undefined') KettlewickKeyboard.show($0, $1, $2, $3);
    }, area.x, area.y, area.w, area.h);
}

void HideTextEntry() {
    MAIN_THREAD_EM_ASM({
        if (typeof KettlewickKeyboard !== 'undefined') KettlewickKeyboard.hide();
    });
}

namespace {

std::string Utf8Of(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    return out;
}

void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

}  // namespace
}  // namespace kw

// One character typed into the page's input, as a Unicode code point.
extern "C" EMSCRIPTEN_KEEPALIVE void kettlewick_type_char(int code) {
    if (code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return;
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    const std::string text = kw::Utf8Of(char32_t(code));
    text.copy(event.text.text, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}

// A key the page's input took for the game: 0 backspace, 1 return.
extern "C" EMSCRIPTEN_KEEPALIVE void kettlewick_press_key(int which) {
    kw::PushKey(which == 1 ? SDLK_RETURN : SDLK_BACKSPACE);
}
