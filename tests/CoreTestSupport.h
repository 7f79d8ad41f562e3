#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "TempFolder.h"

namespace kw::testing {

// A headless engine on its own data folder, stepped on the fixed 1/60 s clock.
class EngineTest : public ::testing::Test {
protected:
    Engine& Make(EngineConfig config = {}) {
        config.dataDir = dataDir;
        engine = std::make_unique<Engine>(std::move(config));
        return *engine;
    }
    Engine& e() {
        if (!engine) Make();
        return *engine;
    }
    void Frames(long n) { HeadlessDriver(e()).Frames(n); }
    void Seconds(double s) { HeadlessDriver(e()).Seconds(s); }
    // Registers `builder` as scene `name` and loads it between frames.
    void Load(const std::string& name, SceneBuilder builder) {
        e().RegisterScene(name, std::move(builder));
        e().LoadSceneNow(name);
    }

    // The members go in reverse: the engine first, the folder last.
    const TempFolder folder = FreshTestFolder();
    const std::filesystem::path dataDir = folder.path();
    // What recorders write; outlives the engine, whose teardown still records.
    std::vector<std::string> journal;
    std::unique_ptr<Engine> engine;
};

// Writes "object:Call" into a shared journal for every lifecycle call it gets.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) { journal_.push_back(gameObject().name() + ":" + call); }
    std::vector<std::string>& journal_;
};

// Position of the first entry equal to `entry`, or -1.
inline long IndexOf(const std::vector<std::string>& journal, const std::string& entry) {
    auto it = std::find(journal.begin(), journal.end(), entry);
    return it == journal.end() ? -1 : static_cast<long>(it - journal.begin());
}

inline long CountOf(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<long>(std::count(journal.begin(), journal.end(), entry));
}

}  // namespace kw::testing
