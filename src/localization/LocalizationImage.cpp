/*
 * Swaps an image's sprite when the string table's language no longer matches the one last applied.
 */
#include "localization/LocalizationImage.h"

#include "localization/LocalizationManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

namespace kw {

void LocalizationImage::Start() {
    image_ = gameObject().GetComponent<Image>();
    table_ = &LocalizationManager::GetInstance(engine());
    Follow();
}

void LocalizationImage::Update() {
    if (key != table_->language) Follow();
}

void LocalizationImage::Follow() {
    key = table_->language;
    // The key is already updated, so an object without an image does not come back here each
    // frame.
    if (!image_) return;
    if (key == LocalizationManager::chinese) image_->sprite = zh;
    else if (key == LocalizationManager::english) image_->sprite = en;
}

}  // namespace kw
