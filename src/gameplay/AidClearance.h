#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace kw {

class GameObject;
class IntelligentDistanceCalculator;
class Transform;

// Keeps the navigation aid in sight: after the aid has placed its marker, the
// marker with its distance (and whatever else it shows under it) is moved, as little as it takes, into the screen and
// clear of every control of its canvas (the joystick, SELFIE, MUSIC, …), of the
// widgets named in `keepClearOf` and of the runner's head; the arrow with its
// distance is drawn just above the runner's head, kept clear the same way.
// Place it after the aid and the follow camera, so it sees where they left things.
class AidClearance : public Component {
public:
    IntelligentDistanceCalculator* aid = nullptr;
    Transform* runner = nullptr;             // the runner's feet; the head is reckoned from them
    std::vector<GameObject*> keepClearOf;    // widgets that are not controls (the top bar)
    float gap = 8;                           // screen pixels kept round the aid

    void LateUpdate() override;

private:
    std::vector<UiRect> Obstacles(const GameObject& aidWidget) const;
    std::optional<UiRect> Footprint(const GameObject& widget) const;
    void Clear(GameObject& widget, std::optional<glm::vec2> wanted, const std::vector<UiRect>& obstacles);
};

// The least move (screen pixels) that takes `rect` inside `screen` and off every
// obstacle; where no move clears them all, the least one that clears the most.
glm::vec2 ClearingMove(const UiRect& rect, const UiRect& screen, const std::vector<UiRect>& obstacles);

}  // namespace kw
