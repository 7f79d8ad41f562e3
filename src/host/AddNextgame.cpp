/*
 * Links the button to a video request; the object is shown in the reward callback, not on the
 * click itself.
 */
#include "host/AddNextgame.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kw {

void AddNextgame::Start() {
    if (button)
        button->onClick.AddListener([this] {
            Bridge(engine()).openVideo([this] {
                if (Obj) Obj->SetActive(true);
            });
        });
}

}  // namespace kw
