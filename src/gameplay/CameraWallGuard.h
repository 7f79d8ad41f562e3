#pragma once
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace kw {

class Transform;

// Keeps a follow camera where it sees what it follows: after the follow camera
// has placed itself, a solid (a wall, the furniture) between the followed point
// and the camera pulls the camera in front of it, and the camera never leaves
// the room's box. It then looks at the followed point again. Place it after the
// follow camera on the same object, so it acts on the place just chosen.
// Pulled in closer than `closest`, the camera rises and looks ahead of the
// followed point (along its heading), over the runner's shoulders rather than
// into its back.
class CameraWallGuard : public Component {
public:
    Transform* target = nullptr;  // the point the camera looks at
    glm::vec3 roomMin{-12, 0, -16}, roomMax{12, 5, 16};
    float margin = 0.3f;   // kept between the camera and any wall, metres
    float closest = 2.5f;  // metres from the followed point, before the camera rises
    float rise = 0.5f;     // metres up for each metre closer than that
    float ahead = 1.5f;    // metres the look goes ahead for each metre closer

    void LateUpdate() override;
};

}  // namespace kw
