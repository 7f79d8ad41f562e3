#include "scenes/LanguageButton.h"

#include "localization/ButtonMgr.h"
#include "engine/Button.h"
#include "ui/UiBuilder.h"

namespace kw {

void BuildLanguageButton(GameObject& settingsWindow, const Place& place) {
    // No listener of its own: ButtonMgr answers the click.
    Button& button = MakeButton(settingsWindow, "LangButton", place, "中文/English",
                                {}, ui::kButtonAlt, 26);
    button.gameObject().AddComponent<ButtonMgr>().kind = ButtonMgr::Kind::LANG;
}

}  // namespace kw
