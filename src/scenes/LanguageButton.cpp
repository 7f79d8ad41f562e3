#include "scenes/LanguageButton.h"

#include "localization/ButtonMgr.h"
#include "platform/Button.h"
#include "ui/UiBuilder.h"

namespace kw {

void BuildLanguageButton(GameObject& settingsWindow) {
    // No listener of its own: ButtonMgr answers the click.
    Button& button = MakeButton(settingsWindow, "LangButton", Place::At({1, 0}, {-16, 16}, {160, 56}), "中文/English",
                                {}, ui::kButtonAlt, 22);
    button.gameObject().AddComponent<ButtonMgr>().kind = ButtonMgr::Kind::LANG;
}

}  // namespace kw
