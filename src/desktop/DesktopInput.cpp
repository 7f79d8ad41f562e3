#include "desktop/DesktopInput.h"

#include <SDL_keyboard.h>
#include <SDL_touch.h>

#include "platform/Engine.h"
#include "platform/UiSystem.h"

namespace kw {

Key KeyFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return Key::Shift;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: break;
    }
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return LetterKey(static_cast<char>(key));
    return Key::Unknown;
}

namespace {

// Each steering key and the axis it pushes.
glm::vec2 SteeringOf(Key key) {
    if (key == Key::Left || key == LetterKey('a')) return {-1, 0};
    if (key == Key::Right || key == LetterKey('d')) return {1, 0};
    if (key == Key::Up || key == LetterKey('w')) return {0, 1};
    if (key == Key::Down || key == LetterKey('s')) return {0, -1};
    return {0, 0};
}

}  // namespace

glm::vec2 DesktopInput::ToScreen(float x, float y, glm::ivec2 windowSize, glm::ivec2 drawableSize) const {
    const glm::vec2 ratio = glm::vec2(drawableSize) / glm::max(glm::vec2(windowSize), glm::vec2(1));
    return {x * ratio.x, static_cast<float>(drawableSize.y) - y * ratio.y};
}

int DesktopInput::PointerIdOf(SDL_FingerID finger) {
    auto it = touchIds_.find(finger);
    if (it != touchIds_.end()) return it->second;
    return touchIds_[finger] = nextTouchId_++;
}

bool DesktopInput::Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    Input& input = engine_.input();
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as touches too; their mouse echo would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (!down && !mouseDown_) break;
            mouseDown_ = down;
            input.QueuePointer({down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 0,
                                ToScreen(float(event.button.x), float(event.button.y), windowSize, drawableSize)});
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            input.QueuePointer({PointerEvent::Kind::Move, 0,
                                ToScreen(float(event.motion.x), float(event.motion.y), windowSize, drawableSize)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                              : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                           : PointerEvent::Kind::Move;
            // Touch positions are fractions of the window.
            const glm::vec2 at(event.tfinger.x * float(drawableSize.x), (1.0f - event.tfinger.y) * float(drawableSize.y));
            input.QueuePointer({kind, PointerIdOf(event.tfinger.fingerId), at});
            if (kind == PointerEvent::Kind::Up) touchIds_.erase(event.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = KeyFromSdl(event.key.keysym.sym);
            if (key == Key::Unknown) break;
            if (event.key.repeat) {
                // A held backspace goes on erasing; other keys went down once.
                if (key == Key::Backspace && event.type == SDL_KEYDOWN) engine_.system<UiSystem>().PressBackspace();
                break;
            }
            if (event.type == SDL_KEYDOWN) {
                input.QueueKeyDown(key);
                if (SteeringOf(key) != glm::vec2(0)) steering_.insert(key);
            } else {
                input.QueueKeyUp(key);
                steering_.erase(key);
            }
            break;
        }
        case SDL_TEXTINPUT:
            input.QueueText(event.text.text);
            break;
        default:
            break;
    }
    return true;
}

void DesktopInput::UpdateAxes() {
    glm::vec2 axes(0);
    if (!engine_.system<UiSystem>().focused())
        for (Key key : steering_) axes += SteeringOf(key);
    engine_.input().SetAxes(glm::clamp(axes, glm::vec2(-1), glm::vec2(1)));
}

}  // namespace kw
