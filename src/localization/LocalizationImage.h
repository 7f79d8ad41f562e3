#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Picture.h"

namespace kw {

class Image;
class LocalizationManager;

// Keeps the image on its object showing the picture made for the current
// language; for a code other than "zh" and "en" the image keeps what it shows.
class LocalizationImage : public Component {
public:
    std::string key;  // the language whose picture shows now
    Sprite zh;
    Sprite en;

    void Start() override;
    void Update() override;

private:
    void Follow();

    Image* image_ = nullptr;
    LocalizationManager* table_ = nullptr;
};

}  // namespace kw
