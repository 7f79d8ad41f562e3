/*
 * Hooks the button up at start; a click only opens the video, and Obj appears from the callback
 * given to openVideo.
 */
#include "overlay/AddNextgame.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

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
