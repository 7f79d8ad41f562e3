#include "localization/LocalizationText.h"

#include "localization/LocalizationManager.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace kw {

// On enabling, not at Start: Start comes a frame later, and a label shown in the
// middle of a frame would be drawn once in the language it was built with.
void LocalizationText::OnEnable() {
    label_ = gameObject().GetComponent<Text>();
    // The table lives as long as the engine, so it outlives this component.
    table_ = &LocalizationManager::GetInstance(engine());
    Show();
}

void LocalizationText::Update() { Show(); }

void LocalizationText::Show() {
    if (!label_) return;
    const bool chinese = table_->readsChinese();
    if (!looked_ || chinese != foundChinese_ || key != foundKey_) {
        static const std::string nothing;
        const std::string* text = table_->GetValue(key);
        found_ = text ? text : &nothing;
        foundKey_ = key;
        foundChinese_ = chinese;
        looked_ = true;
    }
    // Compare first: most frames change nothing, and a write would cost a copy.
    if (label_->text != *found_) label_->text = *found_;
}

}  // namespace kw
