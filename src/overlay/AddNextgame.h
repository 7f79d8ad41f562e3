#pragma once
#include "engine/Component.h"

namespace kw {

class Button;
class GameObject;

// A button that shows an extra object once a video is watched to the end.
class AddNextgame : public Component {
public:
    Button* button = nullptr;
    GameObject* Obj = nullptr;

    void Start() override;
};

}  // namespace kw
