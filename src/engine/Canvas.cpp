/*
 * Works out how a canvas scales to the screen and which canvases are drawn in what order. Canvases
 * enter and leave the UI system's list as they are enabled and disabled, and InDrawOrder filters
 * and sorts a copy of that list.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UiSystem.h"

namespace kw {

float Canvas::ScaleFactor(glm::ivec2 screenSize) const {
    // Sizes that are not positive have no usable logarithm or ratio, so the canvas falls back to
    // one pixel per unit.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1.0f;
    // Blend in log space so that a match of 0.5 treats a too-wide and a too-tall
    // screen alike.
    const float byWidth = std::log2(static_cast<float>(screenSize.x) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screenSize.y) / referenceResolution.y);
    if (expand) return std::exp2(std::min(byWidth, byHeight));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 1280x720 reference on a 2560x720 screen, byWidth is 1 and byHeight is 0. A match of
    // 0.5 gives 2^0.5, about 1.41, while expand would give 1.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

glm::vec2 Canvas::Size(glm::ivec2 screenSize) const { return glm::vec2(screenSize) / ScaleFactor(screenSize); }

// The walk doesn't stop at the first canvas: each one higher up replaces it, so the top-most
// remains. Null when there is none.
Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
    return root;
}

void Canvas::OnEnable() { engine().system<UiSystem>().AddCanvas(*this); }

void Canvas::OnDisable() { engine().system<UiSystem>().RemoveCanvas(*this); }

std::vector<Canvas*> Canvas::InDrawOrder(Engine& engine) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : engine.system<UiSystem>().canvases())
        if (!canvas->gameObject().destroyRequested() && RootOf(canvas->gameObject()) == canvas) canvases.push_back(canvas);
    // The sort must be stable, so that canvases of equal sortingOrder keep the order of the UI
    // system's list.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

}  // namespace kw
