#pragma once
#include <glm/vec2.hpp>
#include <string>

namespace kw {

class GameObject;

// A modal dialog of the menus: `root`, a dimmed backdrop named `name` over the
// whole canvas (it takes every press, so nothing behind it can be used), holding
// `window`, centred, of `size`, with `title` along its top. Showing and hiding
// `root` opens and closes the dialog; the caller fills `window`.
struct Dialog {
    GameObject& root;
    GameObject& window;
};
Dialog MakeDialog(GameObject& parent, const std::string& name, glm::vec2 size, const std::string& title);

}  // namespace kw
