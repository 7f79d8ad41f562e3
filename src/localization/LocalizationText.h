#pragma once
#include <string>

#include "engine/Component.h"

namespace kw {

class LocalizationManager;
class Text;

// Keeps the label on its object showing the text of `key` in the current
// language, following a change of language within a frame. A key the current
// language lacks shows an empty label.
class LocalizationText : public Component {
public:
    std::string key = " ";

    void OnEnable() override;
    void Update() override;

private:
    void Show();

    Text* label_ = nullptr;
    LocalizationManager* table_ = nullptr;
    // The last lookup: the table never changes, so it holds until the key or
    // the language's side changes.
    const std::string* found_ = nullptr;
    std::string foundKey_;
    bool foundChinese_ = false;
    bool looked_ = false;
};

}  // namespace kw
