#pragma once
#include <string>

#include "platform/Component.h"

namespace kw {

class LocalizationManager;
class Text;

// Keeps the label on its object showing the text of `key` in the current
// language, following a change of language within a frame. A key the current
// language lacks shows an empty label.
class LocalizationText : public Component {
public:
    std::string key = " ";

    void Start() override;
    void Update() override;

private:
    void Show();

    Text* label_ = nullptr;
    LocalizationManager* table_ = nullptr;
};

}  // namespace kw
