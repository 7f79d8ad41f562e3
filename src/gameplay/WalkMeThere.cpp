#include "gameplay/WalkMeThere.h"

#include <glm/geometric.hpp>

#include "gameplay/IntelligentDistanceCalculator.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NavGrid.h"
#include "engine/Physics.h"
#include "engine/RectTransform.h"
#include "engine/ThirdPersonController.h"

namespace kw {

namespace {

constexpr float kPointReached = 0.25f;   // metres from a turn of the way
constexpr float kStuckCheck = 1.0f;      // seconds between two looks at the progress
constexpr float kLeastProgress = 0.3f;   // metres in a look, or the way is planned again
constexpr int kMostReplans = 2;

glm::vec2 Floor(const glm::vec3& p) { return {p.x, p.z}; }

}  // namespace

bool WalkMeThere::AidLeads() const {
    return aid && aid->isActiveAndEnabled() && aid->targetDestination && walker && walker->moveCheck;
}

void WalkMeThere::Go() {
    if (!AidLeads()) return;
    goal_ = aid->targetDestination;
    replans_ = 0;
    if (!Plan()) return Stop();
    for (GameObject* hint : hints)
        if (hint) hint->SetActive(false);
}

bool WalkMeThere::Plan() {
    const auto* capsule = walker->gameObject().GetComponent<CapsuleCollider>();
    NavGrid::Walker size;
    if (capsule) size.radius = capsule->radius, size.height = capsule->height;
    const NavGrid grid(floorMin, floorMax, cell, size, engine().system<Physics>().StaticSolids());
    const auto path = grid.Path(Floor(walker->transform().position()), Floor(goal_->position()));
    way_ = path ? *path : std::vector<glm::vec2>{};
    lastCheck_ = Floor(walker->transform().position());
    sinceCheck_ = 0;
    return !way_.empty();
}

void WalkMeThere::Stop() {
    way_.clear();
    goal_ = nullptr;
    if (walker) walker->StopGuiding();
}

bool WalkMeThere::PressedOnAnArea() const {
    const glm::ivec2 screen = engine().screenSize();
    for (const PointerEvent& e : engine().input().pointerEvents()) {
        if (e.kind != PointerEvent::Kind::Down) continue;
        for (const GameObject* area : pressAreas) {
            if (!area || !area->activeInHierarchy()) continue;
            if (auto rect = ScreenRectOf(*area, screen); rect && rect->Contains(e.position)) return true;
        }
    }
    return false;
}

void WalkMeThere::OnDisable() { Stop(); }

void WalkMeThere::Update() {
    // The player's own steering takes over on the frame it comes, fixed step or not.
    if (walking() && walker->movement() != glm::vec2(0.0f)) Stop();
    // Paused (a dialog over the game), a press is the dialog's.
    if (engine().time().timeScale <= 0) return;
    const Input& input = engine().input();
    // A G typed into a field is a letter, not a walk.
    const bool key = input.keysSteer() && input.GetKeyDown(LetterKey(kKeyName));
    if (key || input.GetPadDown(PadButton::Y) || PressedOnAnArea()) Go();
}

void WalkMeThere::FixedUpdate() {
    if (!walking()) return;
    // The player's own steering, or the aid leading elsewhere, ends the walk.
    if (!AidLeads() || aid->targetDestination != goal_ || walker->movement() != glm::vec2(0.0f)) return Stop();

    const glm::vec2 at = Floor(walker->transform().position());
    while (!way_.empty() && glm::distance(at, way_.front()) < kPointReached) way_.erase(way_.begin());
    if (way_.empty()) return Stop();

    sinceCheck_ += engine().time().fixedDeltaTime;
    if (sinceCheck_ >= kStuckCheck) {
        const bool stuck = glm::distance(at, lastCheck_) < kLeastProgress;
        lastCheck_ = at;
        sinceCheck_ = 0;
        if (stuck && (++replans_ > kMostReplans || !Plan())) return Stop();
    }
    const glm::vec2 to = glm::normalize(way_.front() - at);
    walker->Guide({to.x, 0, to.y});
}

}  // namespace kw
