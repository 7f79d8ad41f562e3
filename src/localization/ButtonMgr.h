#pragma once

#include "engine/Component.h"

namespace kw {

// The publisher's button: one component for every kind of its buttons. Only
// the language button acts; the other kinds exist by name only.
class ButtonMgr : public Component {
public:
    enum class Kind {
        NONE = 0,
        MOREGAME = 1,
        PRIVACY = 2,
        SERVICE = 3,
        AGE = 4,
        EXIT = 5,
        AGREEMENT = 6,
        LANG = 7,
    };

    Kind kind = Kind::NONE;

    // Binds the button on its object (added before this component) to its kind.
    void Awake() override;
    // Hides the button unless it is the language button and the channel is "hw".
    void Start() override;
    // Switches between Chinese and English, saving the choice as "lang".
    void changeLang();
};

}  // namespace kw
