/*
 * Nests the dialog so one object governs it all: the backdrop fills the parent, the window is its
 * child, and the title parts are the window's children.
 */
#include "scenes/MenuDialogs.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {
constexpr Color32 kDim{0, 0, 0, 160};
constexpr float kTitleHeight = 80;
}  // namespace

Dialog MakeDialog(GameObject& parent, const std::string& name, glm::vec2 size, const std::string& title) {
    Image& backdrop = MakePanel(parent, name, Place::Fill(), kDim);
    Image& window = MakePanel(backdrop.gameObject(), "window", Place::Centered({0, 0}, size), ui::kDialog);
    MakePanel(window.gameObject(), "titleBar", Place::At({0.5f, 1}, {0, 0}, {size.x, kTitleHeight}), ui::kButton);
    // Narrower than the bar by 40: a 600-wide window gives the title 560.
    MakeLabel(window.gameObject(), "title", Place::At({0.5f, 1}, {0, 0}, {size.x - 40, kTitleHeight}), title, 38);
    return {backdrop.gameObject(), window.gameObject()};
}

}  // namespace kw
