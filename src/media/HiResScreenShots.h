#pragma once
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Picture.h"

namespace kw {

class Image;

// Shows a given picture on an image widget when its scene starts.
class HiResScreenShots : public Component {
public:
    std::optional<Sprite> screenshotSprite;
    Image* screenshotImage = nullptr;
    std::shared_ptr<const Picture> texture2D;

    void Start() override;
};

}  // namespace kw
