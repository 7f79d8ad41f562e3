#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Component.h"

namespace kw {

class GameObject;
class IntelligentDistanceCalculator;
class ThirdPersonInput;
class Transform;

// "Walk me there": walks the player to the navigation aid's destination along
// a way round the room's solids, through the player's own controller (as a
// guide of its input), so the walk, its animation and the stations' triggers
// are the player's own. Started by `Go` (the aid's pin or distance pressed),
// the key G or the pad's Y; any steering by the player ends it at once, as
// does the aid being switched off, changing destination, or the gate closing
// (a station reached). Does nothing while the aid is off or has nowhere to go.
class WalkMeThere : public Component {
public:
    IntelligentDistanceCalculator* aid = nullptr;
    ThirdPersonInput* walker = nullptr;  // on the player, beside its controller
    glm::vec2 floorMin{-12, -16}, floorMax{12, 16};  // the room's floor (x, z)
    float cell = 0.3f;                               // of the walking map, metres
    std::vector<GameObject*> pressAreas;             // a press on one shown starts the walk: the pin, its distance
    std::vector<GameObject*> hints;                  // how to walk; hidden once the player has

    static constexpr char kKeyName = 'g';

    void Go();
    bool walking() const { return !way_.empty(); }
    const std::vector<glm::vec2>& way() const { return way_; }

    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;  // a walk left over would go on without its leader

private:
    bool AidLeads() const;
    bool PressedOnAnArea() const;
    bool Plan();
    void Stop();

    std::vector<glm::vec2> way_;
    const Transform* goal_ = nullptr;
    glm::vec2 lastCheck_{0.0f};
    float sinceCheck_ = 0;
    int replans_ = 0;
};

}  // namespace kw
