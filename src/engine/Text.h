#pragma once
#include <string>

#include "engine/Graphic.h"

namespace kw {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// A label. Labels are not raycast targets unless asked: one laid over a control
// must not take its clicks.
class Text : public Graphic {
public:
    Text() {
        color = {50, 50, 50, 255};
        raycastTarget = false;
    }

    std::string text;  // UTF-8
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace kw
