#pragma once
// The shared fixture of the game's tests: a fresh headless engine on its own data
// folder with every game scene registered, and helpers that act as a player or a
// script does: load a scene, step frames, click by name or path, read labels, set
// preferences, and an optional fake phone-side host. The process-wide game state
// is put back to how a new process starts around every test (RunStateListener.cpp).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "CoreTestSupport.h"
#include "app/SceneQueries.h"
#include "host/BridgeSettings.h"
#include "host/Constant.h"
#include "localization/LocalizationManager.h"
#include "engine/Engine.h"
#include "engine/FakeHost.h"
#include "engine/HeadlessAudioDevice.h"
#include "engine/HeadlessDriver.h"
#include "engine/UiSystem.h"
#include "scenes/GameScenes.h"
#include "state/GameConstants.h"
#include "state/LevelsChangeManager.h"
#include "state/SavedValueRules.h"

namespace kw::testing {

class GameTest : public ::testing::Test {
protected:
    GameTest() : GameTest(FreshTestFolder()) {}
    // On a data folder made ready beforehand.
    explicit GameTest(TempFolder prepared) : folder_(std::move(prepared)) {
        engine_ = std::make_unique<Engine>(EngineConfig{.dataDir = dataDir(), .preferenceRules = SavedValueRule});
        RegisterGameScenes(*engine_);
    }
    ~GameTest() override {
        engine_.reset();
        host_.reset();
    }

    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->activeScene(); }
    const std::filesystem::path& dataDir() const { return folder_.path(); }

    // Loads `name` as a run started there does (the launch steps count as done)
    // and runs one frame, so every Start has run.
    void LoadScene(const std::string& name) {
        ASSERT_TRUE(engine_->HasScene(name)) << "scene \"" << name << "\" is not registered";
        StartAtScene(*engine_, name);
        Frames(1);
    }
    // The gym on level `level`.
    void StartLevel(int level) {
        GameConstants::levelNo = level;
        LoadScene("GamePlay");
    }

    void Frames(long count) { HeadlessDriver(*engine_).Frames(count); }
    void Seconds(double seconds) { HeadlessDriver(*engine_).Seconds(seconds); }
    // Runs frames until `done` holds, at most `seconds` of unscaled time; whether it held.
    template <class Condition>
    bool RunUntil(Condition done, double seconds) {
        for (long i = HeadlessDriver::FramesFor(seconds); i > 0; --i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // The same for work done on other threads (files measured, pictures decoded):
    // a frame each millisecond of real time until `done` holds, at most `seconds` of it.
    template <class Condition>
    bool RunUntilInRealTime(Condition done, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // The object of that name or path ("A/B", "#N"), null when missing or being destroyed.
    GameObject* Find(std::string_view nameOrPath) { return FindLiveObject(*engine_, nameOrPath); }
    bool Active(std::string_view nameOrPath) {
        GameObject* object = Find(nameOrPath);
        return object && object->activeInHierarchy();
    }
    // A label's text (or an input field's, or a button's label); none for other objects.
    // Inside a test this name hides the label class: write kw::Text for the class.
    std::optional<std::string> Text(std::string_view nameOrPath) {
        GameObject* object = Find(nameOrPath);
        return object ? TextOf(*object) : std::nullopt;
    }
    // Presses and releases the button through the pointer path, then runs a frame.
    // False when no active, interactable button of that name or path took the click.
    bool Click(std::string_view nameOrPath) {
        const bool clicked = ClickButton(*engine_, nameOrPath);
        Frames(1);
        return clicked;
    }
    template <class T>
    T* Live() { return FindLiveComponent<T>(*engine_); }

    void SetPref(const std::string& key, int value) { engine_->prefs().SetInt(key, value); }
    void SetPref(const std::string& key, const std::string& value) { engine_->prefs().SetString(key, value); }
    int IntPref(const std::string& key, int missing = 0) { return engine_->prefs().GetInt(key, missing); }

    float timeScale() const { return engine_->time().timeScale; }

    // What the sources asked of the sound device since the previous call.
    std::vector<HeadlessAudioDevice::Record> NewSounds() { return HeadlessAudioDevice::Of(*engine_)->TakeNew(); }
    // The clip names of the audible one-shots and plays among `records`.
    static std::vector<std::string> Heard(const std::vector<HeadlessAudioDevice::Record>& records) {
        std::vector<std::string> clips;
        for (const auto& r : records)
            if (r.audible && (r.kind == AudioRequestKind::OneShot || r.kind == AudioRequestKind::Play))
                clips.push_back(r.clip);
        return clips;
    }

    // A fake phone-side host answering `channel`, with the bridge's test switch
    // off, so calls reach it. Call before loading a scene.
    FakeHost& Host(const std::string& channel = "none") {
        if (!host_) {
            host_ = std::make_unique<FakeHost>(*engine_, channel);
            engine_->setHost(host_.get());
        }
        BridgeSettings::UseChannel(channel);
        host_->setChannel(channel);
        if (Constant* bridge = Constant::instance.get()) bridge->isTest = false;
        return *host_;
    }

private:
    const TempFolder folder_;  // goes last, after the engine
    std::unique_ptr<FakeHost> host_;  // outlives the engine, whose teardown may still call it
    std::unique_ptr<Engine> engine_;
};

}  // namespace kw::testing
