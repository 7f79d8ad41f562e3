#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "CoreTestSupport.h"
#include "platform/Picture.h"

namespace kw::testing {

// A fresh folder for each test, removed afterwards.
class MediaFolderTest : public ::testing::Test {
protected:
    MediaFolderTest() : folder(FreshTestFolder()) {}
    ~MediaFolderTest() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path folder;
};

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every name directly in `folder`, hidden ones included.
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// RGB picture whose colour at (x, y) comes from `colour(x, y)` (y = 0 is the bottom row).
template <typename Colour>
Picture MakePicture(int width, int height, Colour colour) {
    Picture picture{.width = width, .height = height, .channels = 3, .pixels = {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto [r, g, b] = colour(x, y);
            picture.pixels.insert(picture.pixels.end(), {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)});
        }
    return picture;
}

}  // namespace kw::testing
