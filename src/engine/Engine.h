#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/AppServices.h"
#include "engine/AssetsDir.h"
#include "engine/AudioDevice.h"
#include "engine/EngineSystem.h"
#include "engine/HostActivity.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace kw {

class HeadlessAudioDevice;
class HeadlessRenderDevice;
class RenderDevice;

struct EngineConfig {
    std::filesystem::path dataDir = AppServices::DefaultDataDir();
    std::filesystem::path assetsDir = DefaultAssetsDir();
    bool headless = true;
    // Whether opening a web address starts the desktop's browser; otherwise it
    // is only logged and recorded. Only a player's own run in a window asks for
    // it: a script, the monkey, a test or a benchmark never starts a program.
    bool opensWebAddresses = false;
    glm::ivec2 screenSize{1280, 720};
    // What the game's known preference keys must hold (none: any sound value).
    PreferenceRules preferenceRules = {};
    // The data folder's lock, when the program took it before the engine (to
    // empty the folder); else the engine takes it.
    std::shared_ptr<DataFolderLock> dataFolderLock{};
};

// The game runtime: one per process. Owns time, routines, the scenes, input,
// preferences, resources, the log and the device seams, and runs the frame in
// this order (each step sees what the steps before it did):
//   1. input is read and device messages are delivered;
//   2. the components enabled since the last frame began join the passes, each
//      with its Start if it never had one; pointer routing (UI);
//   3. the fixed steps owed by scaled time, each: FixedUpdate of every
//      component, then movement and trigger contacts (physics);
//   4. Update;
//   5. routines whose wait is over resume;
//   6. tweens move, and call back those that finished;
//   7. animators and legacy animations move, and fire their events;
//   8. LateUpdate, then the systems settle what it changed (the focus);
//   9. draw (the driver's hook);
//  10. the flush: destroys due (delayed ones included), objects kept across
//      loads move to the persistent scene, changed preferences go to their writer,
//      and a scene load asked for is carried out (the old scene torn down, the
//      new one built and awoken; its components start next frame).
// Components, objects and routines created during a step join from the next
// frame on; destroys wait for the flush.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Preferences& prefs() { return *prefs_; }
    Log& log() { return log_; }
    const Resources& resources() const { return *resources_; }
    AppServices& app() { return *app_; }
    RoutineScheduler& routines() { return routines_; }
    const EngineConfig& config() const { return config_; }

    // The device audio sources speak to: the headless recorder unless one is set.
    AudioDevice& audio() { return *audio_; }
    // The players' levels of music and effects; a device set later takes them over.
    void setAudioLevels(const AudioLevels& levels);
    const AudioLevels& audioLevels() const { return audioLevels_; }
    // The seam that renders a camera off screen (selfies): headless unless one is set.
    RenderDevice& renderDevice() { return *render_; }
    HostActivity* host() const { return host_; }
    glm::ivec2 screenSize() const { return screenSize_; }
    // How much larger than their own size labels are drawn, where they fit (1 to 1.5).
    float textScale() const { return textScale_; }
    void setTextScale(float scale) { textScale_ = scale; }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
    void LoadScene(const std::string& name);       // switches at the end of this frame
    void LoadSceneAsync(const std::string& name);  // switches a frame or more later
    Scene* activeScene() const { return active_.get(); }
    std::string activeSceneName() const { return active_ ? active_->name() : std::string(); }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    Scene& persistentScene() { return *persistent_; }
    // The object (a root) survives scene loads from the end of this frame on.
    void DontDestroyOnLoad(GameObject& object);
    // Runs once, right after the first scene of the process has loaded.
    void OnFirstSceneLoaded(std::function<void(Engine&)> step) { firstSceneSteps_.push_back(std::move(step)); }

    // Objects.
    void Destroy(GameObject& object, float delaySeconds = 0);
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    GameObject* FindPath(std::string_view path) const;

    // A message from the device side to a named object, delivered on the main
    // thread at the start of the next frame. Safe to call from any thread.
    void SendMessage(const std::string& objectName, const std::string& method);

    template <class T>
    T& system() {
        return *static_cast<T*>(systems_.at(std::type_index(typeid(T))).get());
    }
    // The installed system of type T, or null when none is.
    template <class T>
    T* FindSystem() {
        auto found = systems_.find(std::type_index(typeid(T)));
        return found == systems_.end() ? nullptr : static_cast<T*>(found->second.get());
    }
    template <class T>
    T& InstallSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systemOrder_.push_back(system.get());
        systems_[std::type_index(typeid(T))] = std::move(system);
        return ref;
    }

    // Calls `f` on every enabled component of every active object, scene by
    // scene: a query (what to draw, which camera), so it includes components
    // that join the passes only next frame.
    template <class F>
    void ForEachLiveComponent(F&& f) {
        for (Scene* scene : {persistent_.get(), active_.get()}) {
            if (!scene) continue;
            auto& objects = scene->objects_;
            for (size_t i = 0; i < objects.size(); ++i) {
                GameObject* o = objects[i].get();
                if (!o->activeInHierarchy_ || o->destroyRequested_) continue;
                for (size_t j = 0; j < o->components_.size(); ++j) {
                    Component* c = o->components_[j].get();
                    if (c->enabled_) f(*c);
                }
            }
        }
    }

    // ---- For the driver only: the program's loop, scripted play, tests and
    // benchmarks; never a component, a routine or a callback. These run between
    // frames; Frame, LoadSceneNow and setDrawHook assert so in a debug build. ----

    // Runs one frame of `unscaledDeltaTime` seconds, in the order above.
    void Frame(float unscaledDeltaTime);
    // Replaces the active scene now (start-up, a driver's scene change).
    void LoadSceneNow(const std::string& name);
    // Called at step 9 of every frame; empty for none.
    void setDrawHook(std::function<void()> draw);
    // A run that starts at a chosen scene: the once-per-process steps count as done.
    void SkipFirstSceneSteps() { firstSceneLoaded_ = true; }
    // Devices set here must stay alive until unset (nullptr: headless again).
    void setAudioDevice(AudioDevice* device);
    void setRenderDevice(RenderDevice* device);
    void setHost(HostActivity* host) { host_ = host; }
    void setScreenSize(glm::ivec2 size) { screenSize_ = size; }

private:
    friend class Component;
    // Takes `component` into the passes from the start of the next frame.
    void JoinNextFrame(Component& component) { joining_.emplace_back(&component); }
    void JoinPending();
    // Takes `component` out of the passes at once (disabled, deactivated, doomed).
    void LeavePasses(Component& component);
    template <class F>
    void RunPass(PassCall pass, F&& call);
    void Doom(GameObject& object);  // destroyed at this frame's flush
    void DeliverMessages();
    void Flush();
    void SwitchScene(const std::string& name);

    EngineConfig config_;
    Time time_;
    Log log_;
    Input input_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<AppServices> app_;
    RoutineScheduler routines_{time_, log_};
    HostActivity* host_ = nullptr;
    std::unique_ptr<HeadlessAudioDevice> headlessAudio_;
    AudioDevice* audio_ = nullptr;
    AudioLevels audioLevels_;
    std::unique_ptr<HeadlessRenderDevice> headlessRender_;
    RenderDevice* render_ = nullptr;
    glm::ivec2 screenSize_;
    float textScale_ = 1;

    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::string pendingScene_;
    int pendingSceneFrames_ = 0;
    std::vector<std::function<void(Engine&)>> firstSceneSteps_;
    bool firstSceneLoaded_ = false;
    std::vector<Ref<GameObject>> pendingPersistent_;
    struct DelayedDestroy { Ref<GameObject> object; double at; };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<GameObject>> doomed_;

    std::mutex messagesMutex_;
    std::vector<std::pair<std::string, std::string>> messages_;

    std::vector<Ref<Component>> joining_;
    // For each pass (FixedUpdate, Update, LateUpdate), the components it
    // calls, in the order they joined: a pass walks only those, where one list
    // of every member had each pass step over the gym's many that override
    // nothing. Those that left are null until their list is next packed.
    struct PassList {
        std::vector<Component*> members;
        size_t holes = 0;
    };
    std::array<PassList, kPassCount> passes_;
    bool inFrame_ = false;
    double fixedAccumulator_ = 0;
    std::function<void()> draw_;
    std::map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemOrder_;
};

// Installs the runtime's standard systems (physics, animation, UI input, tweens).
void InstallStandardSystems(Engine& engine);

}  // namespace kw
