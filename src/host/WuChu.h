#pragma once
#include "platform/Component.h"

namespace kw {

// Passes a button press on to the host's "wuchu" entry.
class WuChu : public Component {
public:
    void ChangeWuchu();
};

}  // namespace kw
