#include "menus/JournalNotice.h"

#include "journal/Journal.h"
#include "engine/GameObject.h"

namespace kw {

void JournalNotice::Update() {
    if (!journal || !notice || !journal->TakeLostSets()) return;
    notice->SetActive(true);
    StartCoroutine(HideLater());
}

// In real time: a paused game still hides it.
Routine JournalNotice::HideLater() {
    co_await WaitForSecondsRealtime{kShowSeconds};
    notice->SetActive(false);
}

}  // namespace kw
