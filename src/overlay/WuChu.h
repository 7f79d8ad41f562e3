#pragma once
#include "engine/Component.h"

namespace kw {

// Passes a button press on to the host's "wuchu" entry.
class WuChu : public Component {
public:
    void ChangeWuchu();
};

}  // namespace kw
