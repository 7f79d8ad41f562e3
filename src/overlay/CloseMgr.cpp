/*
 * Hides its object at once and hands the wait to the bridge, which brings the object back.
 */
#include "overlay/CloseMgr.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace kw {

void CloseMgr::Start() {
    gameObject().SetActive(false);
    Bridge(engine()).StartCoroutine(ShowLater(Ref<CloseMgr>(this)));
}

void CloseMgr::Show() { gameObject().SetActive(true); }

Routine CloseMgr::ShowLater(Ref<CloseMgr> control) {
    co_await WaitForSeconds{kDelaySeconds};
    // The object may be destroyed during the wait, so it is looked up again.
    if (CloseMgr* alive = control.get()) alive->Show();
}

}  // namespace kw
