/*
 * Lists a folder's picture files, shows them a page at a time as shrunken thumbnails, and deletes
 * one after a confirmation. Opening the panel, turning a page and confirming a deletion go through
 * ShowPage, which drops the old page's work and starts LoadThumbnails; that gives the page's files
 * to a worker and makes a thumbnail as each result comes back. Thumbnail buttons and pendingDelete
 * hold an index into the shared list, so a list that has been read again needs ShowPage after it.
 */
#include "media/Gallery.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <memory>
#include <string>
#include <system_error>

#include "localization/Phrase.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/PictureFiles.h"
#include "engine/PictureShrink.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 4;
constexpr glm::vec2 kThumbnailSize{240, 135};
// A cell leaves 20 between thumbnails across and 55 down; the number label takes 38 of that, its
// offset of 4 and its height of 34.
constexpr glm::vec2 kCell{260, 190};
constexpr glm::vec2 kPanelSize{1120, 620};
constexpr Color32 kUnreadable{90, 90, 90, 255};

// The grid of a page: four across, two down, the number of each picture under it.
Place Cell(int slot) {
    // Centres the thumbnails rather than the cells: four cells take 1040 of 1120, and the spare 20
    // beside the last thumbnail is shared out too, so left is (80 + 20) / 2 = 50. Slot 5 is column
    // 1, row 1, placed at 310, -210.
    const int column = slot % kColumns, row = slot / kColumns;
    const float left = (kPanelSize.x - kCell.x * kColumns + (kCell.x - kThumbnailSize.x)) / 2;
    return Place::At({0, 1}, {left + kCell.x * static_cast<float>(column), -20 - kCell.y * static_cast<float>(row)},
                     kThumbnailSize);
}

// Reads the digits after the last underscore: shot_12.png gives 12. A name with no underscore,
// nothing after it, other characters there (shot_12b) or a number too large for the type gives
// none.
std::optional<unsigned long long> NumberIn(const fs::path& file) {
    const std::string stem = file.stem().string();
    const size_t at = stem.rfind('_');
    if (at == std::string::npos) return std::nullopt;
    unsigned long long number = 0;
    const char* first = stem.data() + at + 1;
    const char* last = stem.data() + stem.size();
    const auto [end, error] = std::from_chars(first, last, number);
    if (first == last || error != std::errc{} || end != last) return std::nullopt;
    return number;
}

bool IsPictureFile(const fs::path& file) {
    std::string extension = file.extension().string();
    // Taken as unsigned char because tolower is undefined for the negative values a plain char can
    // hold outside ASCII.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return !file.filename().string().starts_with('.')  // a write in progress
           && (extension == ".png" || extension == ".jpg" || extension == ".jpeg");
}

}  // namespace

std::vector<fs::path> PicturesNewestFirst(const fs::path& folder) {
    std::vector<fs::path> pictures;
    for (const fs::path& file : ListFilesByName(folder))
        if (IsPictureFile(file)) pictures.push_back(file);
    // A numbered name goes before one without, and two names without a number count as equal,
    // which keeps the strict order that sorting needs. Equals stay in the order ListFilesByName
    // gave. Numbers compare by value, so 10 comes before 9.
    std::stable_sort(pictures.begin(), pictures.end(), [](const fs::path& a, const fs::path& b) {
        const auto na = NumberIn(a), nb = NumberIn(b);
        return na && (!nb || *na > *nb);
    });
    return pictures;
}

void Gallery::Awake() { folder = engine().app().persistentDataPath() / "screenshots"; }

// Rounds up, and an empty list still has one page: 0 pictures give 1, 8 give 1, 9 give 2.
int Gallery::pageCount() const { return std::max(1, (static_cast<int>(pictures.size()) + kPerPage - 1) / kPerPage); }

// Reads the folder anew at each opening, so pictures saved since the last one appear. The panel is
// shown before ShowPage starts a routine, because this component sits on that panel and routines
// stop while it is hidden.
void Gallery::GalleryButton() {
    if (galleryPanel) galleryPanel->SetActive(true);
    if (galleryConfirm) galleryConfirm->SetActive(false);
    pendingDelete = -1;
    pictures = PicturesNewestFirst(folder);
    page = 0;
    ShowPage();
}

void Gallery::CloseGallery() {
    StopAllCoroutines();
    shrinker_.Forget();
    ClearThumbnails();
    if (galleryConfirm) galleryConfirm->SetActive(false);
    if (galleryPanel) galleryPanel->SetActive(false);
}

void Gallery::NextPage() {
    if (page + 1 >= pageCount()) return;
    ++page;
    ShowPage();
}

void Gallery::PreviousPage() {
    if (page == 0) return;
    --page;
    ShowPage();
}

// Results carry no index and are matched to pictures by order alone, so the old routine and the
// old page's results must go before new files are submitted; a leftover would show under the wrong
// picture.
void Gallery::ShowPage() {
    StopAllCoroutines();
    shrinker_.Forget();
    ClearThumbnails();
    if (galleryEmpty) galleryEmpty->SetActive(pictures.empty());
    if (previousPage) previousPage->SetActive(page > 0);
    if (nextPage) nextPage->SetActive(page + 1 < pageCount());
    if (pageText) pageText->text = std::to_string(page + 1) + " / " + std::to_string(pageCount());
    StartCoroutine(LoadThumbnails());
}

Routine Gallery::LoadThumbnails() {
    const int first = page * kPerPage;
    // With 11 pictures, page 1 runs from index 8 up to, but not including, 11.
    const int end = std::min(static_cast<int>(pictures.size()), first + kPerPage);
    // Each job holds its own copy of the path, since the main thread may replace the list while
    // the worker decodes. A page has at most kPerPage files, the size the worker is made with.
    for (int index = first; index < end; ++index)
        shrinker_.TrySubmit([file = pictures[static_cast<size_t>(index)]]() -> std::optional<Picture> {
            const auto picture = DecodePictureFile(file);
            if (!picture) return std::nullopt;
            // A small copy for the grid: a full-HD picture held as is would cost 6 MB per thumbnail.
            return Shrink(*picture, static_cast<int>(kThumbnailSize.x), static_cast<int>(kThumbnailSize.y));
        });
    for (int index = first; index < end; ++index) {
        // The outer optional tells whether a result has come, the inner one whether the file could
        // be decoded.
        std::optional<std::optional<Picture>> small;
        // Named, and capturing the frame's own variable (see ScreenRecorder::LoadCurrentImage).
        const WaitUntil shrunk{[this, &small] { return (small = shrinker_.TakeNext()).has_value(); }};
        co_await shrunk;
        MakeThumbnail(index, std::move(*small));
    }
}

void Gallery::MakeThumbnail(int index, std::optional<Picture> picture) {
    const fs::path& file = pictures[static_cast<size_t>(index)];
    // The index counts through the whole list, the slot within the page: index 10 on page 1 is
    // slot 2.
    const int slot = index - page * kPerPage;
    // A picture that cannot be read shows as a grey tile, still there to delete.
    Image& thumbnail = MakePanel(*thumbnails, "thumbnail[" + std::to_string(slot) + "]", Cell(slot),
                                 picture ? Color32::White() : kUnreadable);
    if (picture) thumbnail.sprite = Sprite{.picture = std::make_shared<const Picture>(std::move(*picture))};
    const auto number = NumberIn(file);
    MakeLabel(thumbnail.gameObject(), "number", {{0.5f, 0}, {0.5f, 0}, {0, -4}, {kThumbnailSize.x, 34}, {0.5f, 1}},
              number ? std::to_string(*number) : file.stem().string(), 24);
    MakeButton(thumbnail.gameObject(), "DeleteButton", Place::At({1, 1}, {-4, -4}, {60, 60}), "X",
               [this, index] { AskDelete(index); }, ui::kButtonAlt, 28);
    if (engine().app().files().downloads())
        MakeButton(thumbnail.gameObject(), "DownloadButton", Place::At({0, 1}, {4, -4}, {140, 44}),
                   Phrase(engine(), "download_caps"),
                   [this, index] { DownloadPicture(index); }, ui::kButtonAlt, 20);
}

void Gallery::DownloadPicture(int index) {
    if (index < 0 || index >= static_cast<int>(pictures.size())) return;
    const fs::path& file = pictures[static_cast<size_t>(index)];
    engine().app().files().Download(file, file.filename().string());
}

void Gallery::ClearThumbnails() {
    if (!thumbnails) return;
    // Works from a copy of the child list, so the loop does not depend on the live one while its
    // objects are destroyed.
    std::vector<Transform*> children(thumbnails->transform().children().begin(), thumbnails->transform().children().end());
    for (Transform* child : children) engine().Destroy(child->gameObject());
}

// Only remembers the choice and opens the dialog; the file is not touched until ConfirmDelete.
void Gallery::AskDelete(int index) {
    if (index < 0 || index >= static_cast<int>(pictures.size())) return;
    pendingDelete = index;
    if (galleryConfirm) galleryConfirm->SetActive(true);
}

// Whether the file was removed, could not be, or had to stay because the data folder is not this
// run's own, the dialog closes and the folder is read again, so the page shows what is really
// there.
void Gallery::ConfirmDelete() {
    if (!engine().app().ownsDataFolder()) {
        engine().log().Write("Gallery: nothing deleted: " + engine().app().notSavingReason());
    } else if (pendingDelete >= 0 && pendingDelete < static_cast<int>(pictures.size())) {
        // With an error code, remove reports a failure without throwing; a file that is already
        // gone is not an error.
        std::error_code ec;
        fs::remove(pictures[static_cast<size_t>(pendingDelete)], ec);
        if (ec) engine().log().Write("Gallery: " + pictures[static_cast<size_t>(pendingDelete)].string() + " not deleted: " + ec.message());
    }
    pendingDelete = -1;
    if (galleryConfirm) galleryConfirm->SetActive(false);
    // The same page again, without the deleted picture (the one before, when it was the last page's only one).
    pictures = PicturesNewestFirst(folder);
    // Of 9 pictures, deleting the one on page 1 leaves 8, which is one page, so page drops to 0.
    page = std::min(page, pageCount() - 1);
    ShowPage();
}

void Gallery::CancelDelete() {
    pendingDelete = -1;
    if (galleryConfirm) galleryConfirm->SetActive(false);
}

// The buttons' actions hold a reference to the component, including the one on menuPanel, so the
// gallery must live as long as they can be pressed. Both the panel and the dialog start hidden.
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
    gallery.previousPage = &MakeButton(panel, "galleryPreviousPage", Place::At({0, 0}, {40, 20}, {120, 64}), "<",
                                       [&gallery] { gallery.PreviousPage(); }, ui::kButtonAlt, 40)
                                .gameObject();
    gallery.nextPage = &MakeButton(panel, "galleryNextPage", Place::At({1, 0}, {-40, 20}, {120, 64}), ">",
                                   [&gallery] { gallery.NextPage(); }, ui::kButtonAlt, 40)
                            .gameObject();
    gallery.pageText = &MakeLabel(panel, "galleryPage", Place::At({0.5f, 0}, {-260, 20}, {160, 64}), "1 / 1", 30);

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
