#pragma once
#include <filesystem>
#include <vector>

#include "platform/Component.h"

namespace kw {

class GameObject;

// The main menu's gallery of saved selfies: the GalleryButton opens a panel of
// thumbnails of every picture in the screenshots folder (name order, loaded
// one a frame so the menu keeps its frame rate); each thumbnail's delete
// button asks for a confirmation before the file is removed.
class Gallery : public Component {
public:
    GameObject* galleryPanel = nullptr;
    GameObject* thumbnails = nullptr;    // the grid the thumbnails are made in
    GameObject* galleryConfirm = nullptr;
    GameObject* galleryEmpty = nullptr;  // shown when there is nothing to show
    std::filesystem::path folder;        // the screenshots folder, set when the gallery wakes
    std::vector<std::filesystem::path> pictures;  // the files shown, index for index with the thumbnails
    int pendingDelete = -1;

    static constexpr int kMaxThumbnails = 12;

    void Awake() override;

    void GalleryButton();
    void CloseGallery();
    void AskDelete(int index);
    void ConfirmDelete();
    void CancelDelete();

private:
    Routine LoadThumbnails();
    void ClearThumbnails();
};

// The gallery's button on `menuPanel`, its panel and confirmation dialog on `dialogs`.
void BuildGallery(GameObject& menuPanel, GameObject& dialogs);

}  // namespace kw
