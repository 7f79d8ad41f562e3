#pragma once
#include "engine/Component.h"

namespace kw {

class Button;
class GameObject;

// How to play, before a level: yes starts the chosen level.
class ExplainPanel : public Component {
public:
    Button* closeBtn = nullptr;
    Button* yesBtn = nullptr;
    GameObject* selectionObj = nullptr;  // carries the LevelSelectionScript

    void Start() override;
};

}  // namespace kw
