#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/Component.h"

namespace kw {

class Engine;
class GameObject;

// A screen-space canvas: its widgets are laid out in a reference resolution and
// the whole is scaled to the screen, matching the width (0), the height (1) or a
// blend between; or, expanding, by whichever keeps the whole reference area on
// the screen (the canvas then grows along the other axis). A higher sorting order draws over a lower one and takes the
// pointer first. Nested canvases are plain groups of their root canvas.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 1.0f;
    bool expand = false;  // the reference area always fits: matchWidthOrHeight is not used
    int sortingOrder = 0;
    // While anything on it shows (a full-screen break), the frame's key and pad
    // presses are its controls' alone: the game under it never sees them, then
    // or later.
    bool modal = false;

    // Screen pixels per canvas unit.
    float ScaleFactor(glm::ivec2 screenSize) const;
    // The canvas's size in its own units.
    glm::vec2 Size(glm::ivec2 screenSize) const;

    // The canvas that lays `object` out: the top-most canvas among it and its parents.
    static Canvas* RootOf(const GameObject& object);
    // Every live root canvas, the bottom-most first: by sorting order, then in
    // the order they were enabled (a scene's canvases in scene order), later
    // ones over earlier ones.
    static std::vector<Canvas*> InDrawOrder(Engine& engine);

    // Live canvases register with the UI system, so finding them costs no scan.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kw
