#include "localization/LocalizationText.h"

#include "localization/LocalizationManager.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace kw {

void LocalizationText::Start() {
    label_ = gameObject().GetComponent<Text>();
    // The table lives as long as the engine, so it outlives this component.
    table_ = &LocalizationManager::GetInstance(engine());
    Show();
}

void LocalizationText::Update() { Show(); }

void LocalizationText::Show() {
    if (!label_) return;
    static const std::string nothing;
    const std::string* text = table_->GetValue(key);
    const std::string& wanted = text ? *text : nothing;
    // Compare first: most frames change nothing, and a write would cost a copy.
    if (label_->text != wanted) label_->text = wanted;
}

}  // namespace kw
