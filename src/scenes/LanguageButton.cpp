#include "scenes/LanguageButton.h"

#include "localization/ButtonMgr.h"
#include "platform/Button.h"
#include "ui/UiBuilder.h"

namespace kw {

void BuildLanguageButton(GameObject& settingsWindow) {
    // No listener of its own: ButtonMgr answers the click.
    Button& button = MakeButton(settingsWindow, "LangButton", Place::Centered({0, -90}, {240, 64}), "中文/English",
                                {}, ui::kButtonAlt, 26);
    button.gameObject().AddComponent<ButtonMgr>().kind = ButtonMgr::Kind::LANG;
}

}  // namespace kw
