#pragma once
#include "engine/Color32.h"
#include "engine/Component.h"

namespace kw {

// Something a canvas draws. A raycast target also stops the pointer: a press on
// it reaches the control it belongs to (itself or a parent) and nothing below.
class Graphic : public Component {
public:
    Color32 color = Color32::White();
    bool raycastTarget = true;
};

}  // namespace kw
