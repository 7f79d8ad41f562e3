#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/DeviceFiles.h"
#include "engine/Engine.h"

namespace kw::testing {

// A device that picks music and keeps downloads, as a browser does. What the game asks of it
// is recorded; a pick comes in only when the test delivers the player's choice.
class FakeDeviceFiles final : public DeviceFiles {
public:
    struct Pick {
        std::filesystem::path folder;
        bool wholeFolder = false;
        bool operator==(const Pick&) const = default;
    };
    struct Download {
        std::string name;
        std::string bytes;  // read when handed over, as the browser reads it at once
    };
    std::vector<Pick> picksAsked;
    std::vector<Download> downloaded;

    // Installs a fake in `engine` and returns it.
    static FakeDeviceFiles& UseIn(Engine& engine) {
        auto files = std::make_unique<FakeDeviceFiles>();
        FakeDeviceFiles& fake = *files;
        engine.app().UseFiles(std::move(files));
        return fake;
    }

    bool picksMusic() const override { return true; }
    void PickMusic(const std::filesystem::path& folder, bool wholeFolder) override { picksAsked.push_back({folder, wholeFolder}); }
    int musicPicks() const override { return picks_; }
    bool downloads() const override { return true; }
    void Download(const std::filesystem::path& file, const std::string& name) override {
        std::ifstream in(file, std::ios::binary);
        downloaded.push_back({name, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
    }

    // The player chose `files`: copies of them stand in the folder last asked for, in place of the earlier pick.
    void Deliver(const std::vector<std::filesystem::path>& files) {
        for (const auto& copy : copied_) std::filesystem::remove(copy);
        copied_.clear();
        for (const auto& file : files) {
            copied_.push_back(picksAsked.back().folder / file.filename());
            std::filesystem::copy_file(file, copied_.back());
        }
        ++picks_;
    }

private:
    int picks_ = 0;
    std::vector<std::filesystem::path> copied_;
};

}  // namespace kw::testing
