#pragma once
#include "platform/GameObject.h"

namespace kw {

// The publisher's language button in the bottom right corner of the settings
// window; it shows itself only on the channel that offers a choice.
void BuildLanguageButton(GameObject& settingsWindow);

}  // namespace kw
