#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/InOrderWorker.h"
#include "engine/Picture.h"

namespace kw {

class GameObject;
class Text;

// The main menu's gallery of saved selfies: the GalleryButton opens a panel of
// thumbnails of the pictures in the screenshots folder, newest first by the
// number in their names, a page at a time (each page's pictures decoded and
// shrunk on a worker of the gallery's own, and shown one a frame as they come,
// so the menu keeps its frame rate); each thumbnail's delete button asks for a
// confirmation before the file is removed. Where the device keeps downloads (a
// browser), each thumbnail has a button that hands the picture over.
class Gallery : public Component {
public:
    GameObject* galleryPanel = nullptr;
    GameObject* thumbnails = nullptr;    // the grid the thumbnails are made in
    GameObject* galleryConfirm = nullptr;
    GameObject* galleryEmpty = nullptr;  // shown when there is nothing to show
    GameObject* previousPage = nullptr;
    GameObject* nextPage = nullptr;
    Text* pageText = nullptr;            // "page / pages"
    std::filesystem::path folder;        // the screenshots folder, set when the gallery wakes
    std::vector<std::filesystem::path> pictures;  // every picture, newest first
    int page = 0;
    int pendingDelete = -1;              // index into `pictures`

    static constexpr int kPerPage = 8;

    void Awake() override;

    void GalleryButton();
    void CloseGallery();
    void NextPage();
    void PreviousPage();
    void AskDelete(int index);
    void ConfirmDelete();
    void CancelDelete();
    // Hands a copy of the picture to the device under its own name, where the device keeps downloads.
    void DownloadPicture(int index);

    int pageCount() const;

private:
    void ShowPage();
    Routine LoadThumbnails();
    void MakeThumbnail(int index, std::optional<Picture> picture);
    void ClearThumbnails();

    // The page's small copies, in the page's order; none for a file that does not decode.
    InOrderWorker<std::optional<Picture>> shrinker_{kPerPage};
};

// The pictures of `folder` a selfie can be (PNG and JPEG), newest first: by the
// number after the last '_' of the name, highest first; names without one last.
std::vector<std::filesystem::path> PicturesNewestFirst(const std::filesystem::path& folder);

// The gallery's button on `menuPanel`, its panel and confirmation dialog on `dialogs`.
void BuildGallery(GameObject& menuPanel, GameObject& dialogs);

}  // namespace kw
