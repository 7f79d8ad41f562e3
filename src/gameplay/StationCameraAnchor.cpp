/*
 * The physics callbacks choose the view and the frame update eases the anchor toward it, so a stay
 * callback has to come after FixedUpdate in its step for its view to last until Update.
 */
#include "gameplay/StationCameraAnchor.h"

#include <cmath>
#include <glm/glm.hpp>

#include "gameplay/CameraSmoothFollow.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace kw {

void StationCameraAnchor::FixedUpdate() { view_.reset(); }

void StationCameraAnchor::OnTriggerStay(Collider& volume) {
    if (const Transform* view = volume.gameObject().transform().Find(kViewName))
        view_ = View{view->localPosition, view->localEulerAngles().y};
}

void StationCameraAnchor::Update() {
    if (!anchor) return;
    const glm::vec3 point = view_ ? view_->point : walkingPoint;
    const float heading = view_ ? view_->heading : 0.0f;
    // With easing 4, a 0.1 s frame covers 1 - e^-0.4, about 33% of what remains.
    const float t = 1.0f - std::exp(-easing * engine().time().deltaTime);
    anchor->localPosition = glm::mix(anchor->localPosition, point, t);
    anchor->setLocalEulerAngles({0, LerpAngle(anchor->localEulerAngles().y, heading, t), 0});
}

}  // namespace kw
