#include "media/Gallery.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ImageCodec.h"
#include "platform/PictureFiles.h"
#include "platform/Transform.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 4;
constexpr glm::vec2 kThumbnailSize{240, 135};
constexpr glm::vec2 kCell{260, 160};
constexpr glm::vec2 kPanelSize{1120, 620};

// A small copy for the grid: a full-HD picture held as is would cost 6 MB per thumbnail.
Picture Shrink(const Picture& picture, int maxWidth, int maxHeight) {
    const double scale = std::max({1.0, static_cast<double>(picture.width) / maxWidth,
                                   static_cast<double>(picture.height) / maxHeight});
    Picture small{.width = std::max(1, static_cast<int>(picture.width / scale)),
                  .height = std::max(1, static_cast<int>(picture.height / scale)),
                  .channels = 3,
                  .pixels = {}};
    small.pixels.resize(small.rowBytes() * static_cast<size_t>(small.height));
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            const auto sx = static_cast<size_t>(std::min(picture.width - 1, static_cast<int>(x * scale)));
            const std::uint8_t* from = picture.row(std::min(picture.height - 1, static_cast<int>(y * scale))) +
                                       sx * static_cast<size_t>(picture.channels);
            std::copy(from, from + 3, small.pixels.begin() + static_cast<long>((static_cast<size_t>(y) * small.width + x) * 3));
        }
    return small;
}

std::optional<Picture> DecodeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodePicture(bytes);
}

Place Cell(int index) {
    const int column = index % kColumns, row = index / kColumns;
    return Place::At({0, 1}, {20 + kCell.x * static_cast<float>(column), -20 - kCell.y * static_cast<float>(row)},
                     kThumbnailSize);
}

}  // namespace

void Gallery::Awake() { folder = engine().app().persistentDataPath() / "screenshots"; }

void Gallery::GalleryButton() {
    if (galleryPanel) galleryPanel->SetActive(true);
    if (galleryConfirm) galleryConfirm->SetActive(false);
    pendingDelete = -1;
    ClearThumbnails();
    StartCoroutine(LoadThumbnails());
}

void Gallery::CloseGallery() {
    StopAllCoroutines();
    ClearThumbnails();
    if (galleryConfirm) galleryConfirm->SetActive(false);
    if (galleryPanel) galleryPanel->SetActive(false);
}

Routine Gallery::LoadThumbnails() {
    if (galleryEmpty) galleryEmpty->SetActive(false);
    for (const fs::path& file : ListFilesByName(folder)) {
        if (static_cast<int>(pictures.size()) >= kMaxThumbnails) break;
        if (file.filename().string().starts_with('.')) continue;  // a write in progress
        co_await NextFrame{};
        auto picture = DecodeFile(file);
        if (!picture) continue;
        const int index = static_cast<int>(pictures.size());
        Image& thumbnail = MakePanel(*thumbnails, "thumbnail[" + std::to_string(index) + "]", Cell(index), {255, 255, 255, 255});
        thumbnail.sprite = Sprite{.picture = std::make_shared<const Picture>(Shrink(*picture, 240, 135))};
        MakeButton(thumbnail.gameObject(), "DeleteButton", Place::At({1, 1}, {-4, -4}, {44, 44}), "X",
                   [this, index] { AskDelete(index); }, ui::kButtonAlt, 24);
        pictures.push_back(file);
    }
    if (galleryEmpty) galleryEmpty->SetActive(pictures.empty());
}

void Gallery::ClearThumbnails() {
    pictures.clear();
    if (!thumbnails) return;
    std::vector<Transform*> children(thumbnails->transform().children().begin(), thumbnails->transform().children().end());
    for (Transform* child : children) engine().Destroy(child->gameObject());
}

void Gallery::AskDelete(int index) {
    if (index < 0 || index >= static_cast<int>(pictures.size())) return;
    pendingDelete = index;
    if (galleryConfirm) galleryConfirm->SetActive(true);
}

void Gallery::ConfirmDelete() {
    if (pendingDelete >= 0 && pendingDelete < static_cast<int>(pictures.size())) {
        std::error_code ec;
        fs::remove(pictures[static_cast<size_t>(pendingDelete)], ec);
        if (ec) engine().log().Write("Gallery: " + pictures[static_cast<size_t>(pendingDelete)].string() + " not deleted: " + ec.message());
    }
    GalleryButton();  // the grid again, without the deleted picture
}

void Gallery::CancelDelete() {
    pendingDelete = -1;
    if (galleryConfirm) galleryConfirm->SetActive(false);
}

void BuildGallery(GameObject& menuPanel, GameObject& dialogs) {
    GameObject& panelLayer = MakePanel(dialogs, "galleryPanel", Place::Fill(), {0, 0, 0, 170}).gameObject();
    auto& gallery = panelLayer.AddComponent<Gallery>();
    gallery.galleryPanel = &panelLayer;
    GameObject& panel = MakePanel(panelLayer, "panel", Place::Centered({0, 0}, kPanelSize), ui::kDialog).gameObject();
    MakeLabel(panel, "title", Place::At({0.5f, 1}, {0, -10}, {600, 56}), "Your selfies", 40);
    gallery.thumbnails = &MakeGroup(panel, "thumbnails", {{0, 0}, {1, 1}, {0, -70}, {0, -150}, {0.5f, 1}});
    gallery.galleryEmpty =
        &MakeLabel(panel, "galleryEmpty", Place::Centered({0, 0}, {800, 60}), "No selfies yet: take one in the gym.", 30)
             .gameObject();
    MakeButton(panel, "CloseGallery", Place::At({0.5f, 0}, {0, 20}, {240, 64}), "CLOSE", [&gallery] { gallery.CloseGallery(); });

    GameObject& confirm = MakePanel(panelLayer, "galleryConfirm", Place::Fill(), {0, 0, 0, 150}).gameObject();
    GameObject& box = MakePanel(confirm, "panel", Place::Centered({0, 0}, {600, 280}), ui::kDialog).gameObject();
    MakeLabel(box, "message", Place::Centered({0, 50}, {540, 100}), "Delete this selfie?", 34);
    MakeButton(box, "GalleryConfirmNo", Place::At({0.5f, 0}, {-130, 28}, {220, 72}), "KEEP",
               [&gallery] { gallery.CancelDelete(); }, ui::kButtonAlt);
    MakeButton(box, "GalleryConfirmYes", Place::At({0.5f, 0}, {130, 28}, {220, 72}), "DELETE",
               [&gallery] { gallery.ConfirmDelete(); });
    gallery.galleryConfirm = &confirm;
    confirm.SetActive(false);
    panelLayer.SetActive(false);

    // Below the cash badge and the shop button, at the menu's top right.
    MakeButton(menuPanel, "GalleryButton", Place::At({1, 1}, {-32, -204}, {280, 64}), "Gallery",
               [&gallery] { gallery.GalleryButton(); }, ui::kButtonAlt, 30);
}

}  // namespace kw
