#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "engine/Color32.h"
#include "engine/Text.h"

namespace kw {

class Button;
class GameObject;
class Image;
class InputField;
class Scene;
class Slider;
class Toggle;

// Where a widget sits in its parent, in canvas units (the reference canvas is
// 1280×720, origin at the parent's anchor point).
struct Place {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};

    // `size` centred at `position` from the parent's centre.
    static Place Centered(glm::vec2 position, glm::vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
    // `size` at `position` from an anchor point of the parent (0..1 each way).
    static Place At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) { return {anchor, anchor, position, size, anchor}; }
    // Fills the parent, less `inset` on every side.
    static Place Fill(float inset = 0) { return {{0, 0}, {1, 1}, {0, 0}, {-2 * inset, -2 * inset}}; }
};

namespace ui {
inline constexpr Color32 kPanel{24, 32, 44, 230};
inline constexpr Color32 kDialog{34, 46, 62, 245};
inline constexpr Color32 kButton{242, 140, 40, 255};
inline constexpr Color32 kButtonAlt{70, 130, 180, 255};
inline constexpr Color32 kTextLight{255, 255, 255, 255};
inline constexpr Color32 kTextDark{30, 30, 30, 255};
// Money and what it buys, wherever the player sees their cash.
inline constexpr Color32 kCash{255, 214, 90, 255};
}  // namespace ui

// A screen-space canvas at the root of the scene.
GameObject& MakeCanvas(Scene& scene, const std::string& name, int sortingOrder);
// A canvas over the game that, while anything on it shows, keeps the frame's
// key and pad presses for its own controls (a break, a video).
GameObject& MakeModalCanvas(Scene& scene, const std::string& name, int sortingOrder);
// Hides `object` (a dialog or panel that opens later) and hands it back.
GameObject& Hidden(GameObject& object);
// A widget with only a layout (a group).
GameObject& MakeGroup(GameObject& parent, const std::string& name, const Place& place);
// A coloured rectangle.
Image& MakePanel(GameObject& parent, const std::string& name, const Place& place, Color32 color);
Text& MakeLabel(GameObject& parent, const std::string& name, const Place& place, const std::string& text,
                int fontSize = 28, Color32 color = ui::kTextLight, TextAnchor alignment = TextAnchor::MiddleCenter);
// A button with its label on a child named "Text"; `onClick` is its listener.
Button& MakeButton(GameObject& parent, const std::string& name, const Place& place, const std::string& label,
                   std::function<void()> onClick, Color32 color = ui::kButton, int fontSize = 28);
// The back key (Escape, a phone's back, the pad's B) presses `button` while it
// can be reached, and the focus never lands on it by itself: a break's Skip.
void BackKeyCloses(Button& button);
// A control that spends a reward (a video, a one-off offer): the focus reaches
// it only when the player moves it there.
Button& PassedOverByFocus(Button& button);
// A toggle with a check mark child shown while on, and its label.
Toggle& MakeToggle(GameObject& parent, const std::string& name, const Place& place, const std::string& label,
                   bool isOn);
Slider& MakeSlider(GameObject& parent, const std::string& name, const Place& place, float value);
// A one-line input field with its text label on a child named "Text" and a hint.
InputField& MakeInputField(GameObject& parent, const std::string& name, const Place& place,
                           const std::string& hint, int characterLimit);

}  // namespace kw
