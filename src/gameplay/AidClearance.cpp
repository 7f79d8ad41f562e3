#include "gameplay/AidClearance.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <optional>

#include "gameplay/IntelligentDistanceCalculator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"

namespace kw {

namespace {

constexpr float kChin = 1.45f, kCrown = 1.95f;  // metres above the runner's feet

bool Meet(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

UiRect Moved(const UiRect& r, glm::vec2 d) { return {r.min + d, r.max + d}; }

UiRect Union(const UiRect& a, const UiRect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

// Into the screen, as far as the rectangle fits.
glm::vec2 IntoScreen(const UiRect& r, const UiRect& screen) {
    glm::vec2 d(0.0f);
    for (int i = 0; i < 2; ++i) {
        if (r.min[i] < screen.min[i]) d[i] = screen.min[i] - r.min[i];
        else if (r.max[i] > screen.max[i]) d[i] = std::max(screen.max[i] - r.max[i], screen.min[i] - r.min[i]);
    }
    return d;
}

int Hits(const UiRect& r, const std::vector<UiRect>& obstacles) {
    return static_cast<int>(std::count_if(obstacles.begin(), obstacles.end(), [&](const UiRect& o) { return Meet(r, o); }));
}

// Calls `visit` on each shown object at or under `root` with an enabled
// control (a selectable or the joystick) on it, once for each such control.
template <class Visit>
void ForEachControlUnder(const GameObject& root, Visit&& visit) {
    if (!root.activeInHierarchy()) return;
    if (!root.destroyRequested())
        for (const auto& c : root.components())
            if (c->enabled() && (dynamic_cast<Selectable*>(c.get()) || dynamic_cast<Joystick*>(c.get()))) visit(root);
    for (const Transform* child : root.transform().children()) ForEachControlUnder(child->gameObject(), visit);
}

}  // namespace

glm::vec2 ClearingMove(const UiRect& rect, const UiRect& screen, const std::vector<UiRect>& obstacles) {
    // Candidates: into the screen, then off each side of each obstacle from
    // there, and off two obstacles in turn; the best is the one that clears the
    // most and, among those, moves the least.
    const glm::vec2 base = IntoScreen(rect, screen);
    std::vector<glm::vec2> moves{base};
    const auto offSides = [&](glm::vec2 from) {
        std::vector<glm::vec2> out;
        const UiRect r = Moved(rect, from);
        for (const UiRect& o : obstacles) {
            if (!Meet(r, o)) continue;
            for (glm::vec2 d : {glm::vec2(o.min.x - r.max.x, 0), glm::vec2(o.max.x - r.min.x, 0),
                                glm::vec2(0, o.min.y - r.max.y), glm::vec2(0, o.max.y - r.min.y)})
                out.push_back(from + d);
        }
        return out;
    };
    for (glm::vec2 first : offSides(base)) {
        moves.push_back(first);
        for (glm::vec2 second : offSides(first)) moves.push_back(second);
    }
    glm::vec2 best = base;
    int bestHits = Hits(Moved(rect, base), obstacles);
    for (glm::vec2 d : moves) {
        const UiRect r = Moved(rect, d);
        if (r.min.x < screen.min.x - 0.5f || r.max.x > screen.max.x + 0.5f || r.min.y < screen.min.y - 0.5f ||
            r.max.y > screen.max.y + 0.5f)
            continue;
        const int hits = Hits(r, obstacles);
        if (hits < bestHits || (hits == bestHits && glm::length(d) < glm::length(best))) best = d, bestHits = hits;
    }
    return best;
}

std::vector<UiRect> AidClearance::Obstacles(const GameObject& aidWidget) const {
    const Canvas* canvas = Canvas::RootOf(aidWidget);
    std::vector<UiRect> out;
    // With its shown children: a station button's cue arrow stands out of the button.
    const auto add = [&](const GameObject& o) {
        if (auto r = Footprint(o)) out.push_back({r->min - gap, r->max + gap});
    };
    // The controls are all under the aid's canvas: only that part of the scene
    // is walked, not every object of the gym.
    if (canvas) ForEachControlUnder(canvas->gameObject(), add);
    for (const GameObject* o : keepClearOf)
        if (o && o->activeInHierarchy()) add(*o);
    // The runner's head, seen from the aid's camera.
    if (runner && aid && aid->playerCamera)
        if (const auto* camera = aid->playerCamera->gameObject().GetComponent<Camera>()) {
            const glm::vec3 chin = camera->WorldToScreenPoint(runner->position() + glm::vec3(0, kChin, 0));
            const glm::vec3 crown = camera->WorldToScreenPoint(runner->position() + glm::vec3(0, kCrown, 0));
            if (chin.z > 0 && crown.z > 0) {
                const float half = std::abs(crown.y - chin.y) * 0.5f;
                out.push_back({{chin.x - half - gap, std::min(chin.y, crown.y) - gap},
                               {chin.x + half + gap, std::max(chin.y, crown.y) + gap}});
            }
        }
    return out;
}

// The widget and its shown children (its distance, its hint), in screen pixels.
std::optional<UiRect> AidClearance::Footprint(const GameObject& widget) const {
    const glm::ivec2 screen = engine().screenSize();
    std::optional<UiRect> whole = ScreenRectOf(widget, screen);
    if (!whole) return std::nullopt;
    const Transform& t = widget.transform();
    for (size_t i = 0; i < t.childCount(); ++i)
        if (const GameObject& part = t.GetChild(i)->gameObject(); part.activeInHierarchy())
            if (auto r = ScreenRectOf(part, screen)) whole = Union(*whole, *r);
    return whole;
}

void AidClearance::Clear(GameObject& widget, std::optional<glm::vec2> wanted, const std::vector<UiRect>& obstacles) {
    auto* rect = widget.GetComponent<RectTransform>();
    const Canvas* canvas = Canvas::RootOf(widget);
    const glm::ivec2 screen = engine().screenSize();
    if (!rect || !canvas) return;
    const float scale = canvas->ScaleFactor(screen);
    if (wanted) {
        // `wanted`: the screen point the footprint's bottom middle should sit on.
        const auto whole = Footprint(widget);
        if (!whole) return;
        const glm::vec2 bottomMiddle{(whole->min.x + whole->max.x) * 0.5f, whole->min.y};
        rect->setAnchoredPosition(rect->anchoredPosition() + (*wanted - bottomMiddle) / scale);
    }
    const auto whole = Footprint(widget);
    if (!whole) return;
    const glm::vec2 move = ClearingMove(*whole, {{gap, gap}, glm::vec2(screen) - gap}, obstacles);
    rect->setAnchoredPosition(rect->anchoredPosition() + move / scale);
}

void AidClearance::LateUpdate() {
    if (!aid || !aid->isActiveAndEnabled()) return;
    if (Image* marker = aid->destinatonImage; marker && marker->gameObject().activeInHierarchy())
        Clear(marker->gameObject(), std::nullopt, Obstacles(marker->gameObject()));
    if (Image* arrow = aid->arrowImage; arrow && arrow->gameObject().activeInHierarchy() && runner && aid->playerCamera) {
        const auto* camera = aid->playerCamera->gameObject().GetComponent<Camera>();
        const glm::vec3 crown = camera ? camera->WorldToScreenPoint(runner->position() + glm::vec3(0, kCrown, 0))
                                       : glm::vec3(0.0f);
        std::optional<glm::vec2> above;
        if (crown.z > 0) above = glm::vec2(crown.x, crown.y + 2 * gap);
        Clear(arrow->gameObject(), above, Obstacles(arrow->gameObject()));
    }
}

}  // namespace kw
