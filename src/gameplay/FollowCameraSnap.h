#pragma once
#include "engine/Component.h"

namespace kw {

class CameraSmoothFollow;

// Puts a follow camera straight behind its target once, on the first frame
// after the scene has placed it (a level's spawn turns the player), so the view
// opens on the way the player faces instead of swinging round to it. Place it
// before the follow camera on the same object; it switches itself off.
class FollowCameraSnap : public Component {
public:
    CameraSmoothFollow* follow = nullptr;

    void LateUpdate() override;
};

}  // namespace kw
