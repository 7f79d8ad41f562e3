/*
 * Sorts SDL events by type and hands them to the engine's input as pointer, key, text or pad
 * calls. Handle deals with mouse, touch, keyboard and text itself and leaves the rest to
 * HandlePad. Mouse positions go through Fraction and ToScreen, touches through ToScreen alone, so
 * both end in the game's screen pixels. One pad is in use at a time: OpenPad notes its instance
 * id, and button, axis and sensor events with another id are dropped. State kept between events
 * covers what one event cannot tell: the held mouse button, finger ids, the other stick axis and
 * pulled triggers.
 */
#include "desktop/DesktopInput.h"

#include <SDL.h>
#include <SDL_keyboard.h>
#include <SDL_touch.h>

#include "engine/Engine.h"
#include "engine/ScreenTurn.h"
#include "engine/UiSystem.h"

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
    // SDL's key codes for letters and digits are their ASCII characters, letters in lower case, so
    // the cast to char loses nothing.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return LetterKey(static_cast<char>(key));
    return Key::Unknown;
}

PadButton PadButtonFromSdl(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return PadButton::Unknown;
    }
}

namespace {

// A mouse position in window units as a share of the window, from its top-left.
glm::vec2 Fraction(int x, int y, glm::ivec2 windowSize) {
    // The floor of 1 keeps a window reported with zero width or height from dividing by zero.
    return glm::vec2(x, y) / glm::max(glm::vec2(windowSize), glm::vec2(1));
}

// A point given as a share of the window from its top-left, in the game's screen pixels:
// the one place a window's point becomes the game's, turned as the picture is.
glm::vec2 ToScreen(glm::vec2 fromTopLeft, glm::ivec2 drawableSize) {
    const glm::vec2 size(drawableSize);
    // Window shares count down from the top, the game's pixels up from the bottom, so y is flipped
    // here. On a 1280x720 drawable the share (0.25, 0.25) becomes (320, 540), before any turn.
    const glm::vec2 onWindow(fromTopLeft.x * size.x, size.y - fromTopLeft.y * size.y);
    return ScreenTurn::ForWindow(drawableSize).ToLogical(onWindow);
}

constexpr float kAxisFull = 32767.0f;
constexpr Sint16 kTriggerPulled = 16384;  // half way

}  // namespace

DesktopInput::DesktopInput(Engine& engine) : engine_(engine) {
    // Without the controller layer there are no pads; the rest works. Pads
    // connected before this come as device-added events too.
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // The listener holds `this` and reads pad_ when called, so it also works for a pad opened
    // later, and with no pad it switches nothing. The reset keeps a rotation rate from an earlier
    // spell of reading out of the first new sample.
    engine_.input().motion().SetWantedListener([this](bool wanted) {
        sensors_.Reset();
        SetMotionSensorsEnabled(pad_, wanted);
    });
}

DesktopInput::~DesktopInput() {
    // Taken out first: the listener points into this object and would otherwise reach a closed pad
    // or a destroyed object.
    engine_.input().motion().SetWantedListener(nullptr);
    if (pad_) SDL_GameControllerClose(pad_);
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopInput::OpenPad(int deviceIndex) {
    // The pad already in use stays in use; a second one connected meanwhile is passed over until
    // HandlePad looks for a successor.
    if (pad_ || !SDL_IsGameController(deviceIndex)) return;
    pad_ = SDL_GameControllerOpen(deviceIndex);
    if (!pad_) return;
    // A device index shifts as pads come and go, while the instance id stays with this pad for as
    // long as it is connected, and later events name it.
    padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
    sensors_.Reset();
    MotionFeed& motion = engine_.input().motion();
    motion.SetSensorPresent(HasMotionSensors(pad_));
    // The game may have asked for motion before this pad came, and the listener only hears
    // changes, so the present wish is applied here.
    SetMotionSensorsEnabled(pad_, motion.wanted());
}

void DesktopInput::Trigger(PadButton button, Sint16 value) {
    const bool pulled = value >= kTriggerPulled;
    // An axis reports many values during one pull, and only a crossing of the threshold counts.
    // The values 9000, 17000, 30000, 12000 queue one down at 17000 and one up at 12000.
    if (pulled == (triggersPulled_.count(button) > 0)) return;
    if (pulled) {
        triggersPulled_.insert(button);
        engine_.input().QueuePadDown(button);
    } else {
        triggersPulled_.erase(button);
        engine_.input().QueuePadUp(button);
    }
}

void DesktopInput::HandlePad(const SDL_Event& event) {
    Input& input = engine_.input();
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index; in the other controller events it is
            // the instance id.
            OpenPad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (!pad_ || event.cdevice.which != padId_) break;
            SDL_GameControllerClose(pad_);
            pad_ = nullptr;
            padId_ = -1;
            // Cleared so that the next pad's first report on one axis does not go out together
            // with the lost pad's value on the other.
            stick_ = glm::vec2(0.0f);
            triggersPulled_.clear();
            input.motion().SetSensorPresent(false);
            input.QueuePadLost();
            // Another pad still connected takes over.
            for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) OpenPad(i);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // With no pad open padId_ is -1, which no connected pad has as its id, so stray events
            // fall out here.
            if (event.cbutton.which != padId_) break;
            const PadButton button = PadButtonFromSdl(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            if (button == PadButton::Unknown) break;
            if (event.type == SDL_CONTROLLERBUTTONDOWN) input.QueuePadDown(button);
            else input.QueuePadUp(button);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.which != padId_) break;
            const float value = static_cast<float>(event.caxis.value) / kAxisFull;
            switch (event.caxis.axis) {
                // SDL's stick reads down as positive; the game's forward is up.
                case SDL_CONTROLLER_AXIS_LEFTX: stick_.x = value; break;
                case SDL_CONTROLLER_AXIS_LEFTY: stick_.y = -value; break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: Trigger(PadButton::LeftTrigger, event.caxis.value); break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: Trigger(PadButton::RightTrigger, event.caxis.value); break;
                default: break;
            }
            // SDL reports one axis at a time, so the stick goes out whole from the stored pair.
            // The clamp is for the lowest reading: -32768 / 32767 lies just beyond -1.
            input.SetPadStick(glm::clamp(stick_, glm::vec2(-1.0f), glm::vec2(1.0f)));
            break;
        }
        case SDL_CONTROLLERSENSORUPDATE:
            // Readings still queued from before the game stopped reading are no part of a set.
            if (event.csensor.which != padId_ || !input.motion().wanted()) break;
            // A gyroscope reading gives no sample, only an accelerometer reading does.
            if (auto sample = sensors_.Take(event.csensor)) input.motion().Queue(*sample);
            break;
        default:
            break;
    }
}

int DesktopInput::PointerIdOf(SDL_FingerID finger) {
    auto it = touchIds_.find(finger);
    if (it != touchIds_.end()) return it->second;
    // Finger ids start at 1 because the mouse is pointer 0, and a number is not handed out again:
    // a finger put down anew is a new pointer.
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
            // A release whose press was not seen here, such as one flushed while a prelude ran, is
            // not passed on as an up without a down.
            if (!down && !mouseDown_) break;
            mouseDown_ = down;
            input.QueuePointer({down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 0,
                                ToScreen(Fraction(event.button.x, event.button.y, windowSize), drawableSize)});
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 at = ToScreen(Fraction(event.motion.x, event.motion.y, windowSize), drawableSize);
            input.SetMousePosition(at);
            // The position above serves hovering and is set on every motion; a pointer move is
            // queued only during a press, as a drag.
            if (mouseDown_) input.QueuePointer({PointerEvent::Kind::Move, 0, at});
            break;
        }
        case SDL_WINDOWEVENT:
            // Outside the window there is no resting mouse, so nothing stays hovered at the last
            // position.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) input.SetMousePosition(std::nullopt);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                              : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                           : PointerEvent::Kind::Move;
            // Touch positions are fractions of the window already.
            const glm::vec2 at = ToScreen({event.tfinger.x, event.tfinger.y}, drawableSize);
            input.QueuePointer({kind, PointerIdOf(event.tfinger.fingerId), at});
            // Erased only after the up has been queued under the finger's id; before that, the
            // lookup would have given the up a fresh number.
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
            if (event.type == SDL_KEYDOWN) input.QueueKeyDown(key);
            else input.QueueKeyUp(key);
            break;
        }
        case SDL_TEXTINPUT:
            input.QueueText(event.text.text);
            break;
        default:
            HandlePad(event);
            break;
    }
    return true;
}

}  // namespace kw
