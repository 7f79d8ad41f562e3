#include "engine/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cassert>

#include "engine/HeadlessAudioDevice.h"
#include "engine/RenderDevice.h"
#include "engine/Worker.h"

namespace kw {

namespace {

// The most of a frame that the main-loop workers' jobs take (a build without
// threads; a single long job still runs to its end).
constexpr std::chrono::milliseconds kWorkersShare{4};

}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), screenSize_(config_.screenSize) {
    headlessAudio_ = std::make_unique<HeadlessAudioDevice>();
    audio_ = headlessAudio_.get();
    headlessRender_ = std::make_unique<HeadlessRenderDevice>();
    render_ = headlessRender_.get();
    // The lock is taken before the preferences are read, so a process that
    // may write starts from the last values its predecessor saved.
    app_ = std::make_unique<AppServices>(config_.dataDir, config_.opensWebAddresses, log_, config_.dataFolderLock);
    prefs_ = std::make_unique<Preferences>(config_.dataDir / "preferences.json", log_,
                                           app_->dataFolderAccess(), config_.preferenceRules);
    resources_ = std::make_unique<Resources>(config_.assetsDir, log_);
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    persistent_->live_ = true;
    InstallStandardSystems(*this);
}

Engine::~Engine() {
    // Each torn down while still in place, so its callbacks find a whole engine.
    if (active_) active_->TearDown();
    active_.reset();
    persistent_->TearDown();
    persistent_.reset();
}

void Engine::setAudioDevice(AudioDevice* device) {
    audio_ = device ? device : headlessAudio_.get();
    audio_->SetLevels(audioLevels_);
}

void Engine::setAudioLevels(const AudioLevels& levels) {
    audioLevels_ = levels;
    audio_->SetLevels(levels);
}

void Engine::setRenderDevice(RenderDevice* device) { render_ = device ? device : headlessRender_.get(); }

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
    pendingScene_ = name;
    pendingSceneFrames_ = 0;
}

void Engine::LoadSceneAsync(const std::string& name) {
    pendingScene_ = name;
    pendingSceneFrames_ = 1;
}

void Engine::setDrawHook(std::function<void()> draw) {
    assert(!inFrame_ && "setDrawHook is the driver's: never from inside a frame");
    draw_ = std::move(draw);
}

void Engine::LoadSceneNow(const std::string& name) {
    assert(!inFrame_ && "LoadSceneNow is the driver's: inside a frame, use LoadScene");
    pendingScene_.clear();
    SwitchScene(name);
}

void Engine::SwitchScene(const std::string& name) {
    auto builder = builders_.find(name);
    if (builder == builders_.end()) {
        log_.Write(fmt::format("Scene \"{}\" is not registered", name));
        return;
    }
    if (active_) {
        for (EngineSystem* s : systemOrder_) s->SceneUnloading(*active_);
        active_->TearDown();  // while still the active scene, as in ~Engine
        active_.reset();
    }
    active_ = std::make_unique<Scene>(*this, name);
    builder->second(*active_);
    active_->Awaken();
    if (!firstSceneLoaded_) {
        firstSceneLoaded_ = true;
        for (auto& step : firstSceneSteps_) step(*this);
    }
}

void Engine::DontDestroyOnLoad(GameObject& object) { pendingPersistent_.emplace_back(&object); }

void Engine::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0) delayedDestroys_.push_back({Ref<GameObject>(&object), time_.time + delaySeconds});
    else Doom(object);
}

void Engine::Doom(GameObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    for (auto& c : object.components_) LeavePasses(*c);
    doomed_.emplace_back(&object);
}

GameObject* Engine::Find(std::string_view name) const {
    if (active_)
        if (GameObject* o = active_->Find(name)) return o;
    return persistent_->Find(name);
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    if (active_)
        if (GameObject* o = active_->FindWithTag(tag)) return o;
    return persistent_->FindWithTag(tag);
}

GameObject* Engine::FindPath(std::string_view path) const {
    if (active_)
        if (GameObject* o = active_->FindPath(path)) return o;
    return persistent_->FindPath(path);
}

void Engine::SendMessage(const std::string& objectName, const std::string& method) {
    std::lock_guard lock(messagesMutex_);
    messages_.emplace_back(objectName, method);
}

void Engine::DeliverMessages() {
    std::vector<std::pair<std::string, std::string>> due;
    {
        std::lock_guard lock(messagesMutex_);
        due.swap(messages_);
    }
    for (const auto& [objectName, method] : due) {
        GameObject* target = Find(objectName);
        if (!target || !target->SendMessage(method))
            log_.Write(fmt::format("Message {} to {} had no receiver", method, objectName));
    }
}

void Engine::JoinPending() {
    // Packed when a quarter is holes, so leaving costs little however many go.
    for (int pass = 0; pass < kPassCount; ++pass) {
        PassList& list = passes_[static_cast<size_t>(pass)];
        if (list.holes * 4 <= list.members.size()) continue;
        std::erase(list.members, nullptr);
        for (size_t i = 0; i < list.members.size(); ++i) list.members[i]->passIndex_[pass] = i;
        list.holes = 0;
    }
    // Start may enable further components: those join next frame.
    std::vector<Ref<Component>> joining;
    joining.swap(joining_);
    for (const Ref<Component>& ref : joining) {
        Component* c = ref.get();
        // Disabled, deactivated or doomed again before it joined, or joined already.
        if (!c || c->joined_ || !c->onEnableCalled_ || c->gameObject().destroyRequested_) continue;
        c->joined_ = true;
        for (int pass = 0; pass < kPassCount; ++pass) {
            if (!(c->passCalls_ & (1 << pass))) continue;
            std::vector<Component*>& members = passes_[static_cast<size_t>(pass)].members;
            c->passIndex_[pass] = members.size();
            members.push_back(c);
        }
        if (!c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::LeavePasses(Component& component) {
    if (!component.joined_) return;
    component.joined_ = false;
    for (int pass = 0; pass < kPassCount; ++pass) {
        if (!(component.passCalls_ & (1 << pass))) continue;
        PassList& list = passes_[static_cast<size_t>(pass)];
        list.members[component.passIndex_[pass]] = nullptr;
        ++list.holes;
    }
}

// Calls `call` on every component that has joined the passes and overrides
// `pass`. Those that join meanwhile wait for the next frame; those that leave
// are skipped.
template <class F>
void Engine::RunPass(PassCall pass, F&& call) {
    // A big scene outgrows the caches: ask for each component, and then its
    // object, a few steps ahead so the walk is not one memory wait after another.
    constexpr size_t kComponentAhead = 16, kObjectAhead = 8;
    const std::vector<Component*>& members = passes_[static_cast<size_t>(std::countr_zero(unsigned{pass}))].members;
    const auto due = [&](size_t i) -> Component* { return i < members.size() ? members[i] : nullptr; };
    for (size_t i = 0; i < members.size(); ++i) {
        if (Component* ahead = due(i + kComponentAhead)) __builtin_prefetch(ahead);
        if (Component* ahead = due(i + kObjectAhead)) __builtin_prefetch(ahead->owner_);
        if (Component* c = members[i]) call(*c);
    }
}

void Engine::Frame(float unscaledDeltaTime) {
    assert(!inFrame_ && "Frame is the driver's: a frame began inside another");
    inFrame_ = true;
    time_.unscaledDeltaTime = unscaledDeltaTime;
    time_.deltaTime = unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaledDeltaTime;
    ++time_.frameCount;

    input_.BeginFrame();
    PumpWorkers(kWorkersShare);
    DeliverMessages();
    JoinPending();
    for (EngineSystem* s : systemOrder_) s->BeginFrame();

    // Fixed steps owed by scaled time; none while the time scale is 0.
    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        if (steps++ == time_.maxFixedStepsPerFrame) { fixedAccumulator_ = 0; break; }
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        RunPass(kFixedUpdatePass, [](Component& c) { c.FixedUpdate(); });
        for (EngineSystem* s : systemOrder_) s->FixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }

    RunPass(kUpdatePass, [](Component& c) { c.Update(); });
    routines_.ResumeReady();
    for (EngineSystem* s : systemOrder_) s->AfterRoutines(time_.deltaTime);
    for (EngineSystem* s : systemOrder_) s->Animate(time_.deltaTime);
    RunPass(kLateUpdatePass, [](Component& c) { c.LateUpdate(); });
    for (EngineSystem* s : systemOrder_) s->BeforeDraw();
    if (draw_) draw_();
    Flush();
    inFrame_ = false;
}

void Engine::Flush() {
    // One place where objects die and scenes change, last in the frame.
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        GameObject* o = it->object.get();
        if (!o) { it = delayedDestroys_.erase(it); continue; }
        if (time_.time + 1e-6 >= it->at) { Doom(*o); it = delayedDestroys_.erase(it); continue; }
        ++it;
    }
    // OnDestroy may destroy more: until none are left.
    while (!doomed_.empty()) {
        std::vector<Ref<GameObject>> doomed;
        doomed.swap(doomed_);
        for (const Ref<GameObject>& ref : doomed) {
            GameObject* o = ref.get();
            if (!o) continue;  // went with a doomed ancestor
            // Destroy from the top-most doomed ancestor so children go with it.
            while (o->transform().parent() && o->transform().parent()->gameObject().destroyRequested_)
                o = &o->transform().parent()->gameObject();
            o->scene().Remove(*o);
        }
    }
    for (auto& ref : pendingPersistent_) {
        GameObject* o = ref.get();
        if (!o || &o->scene() == persistent_.get()) continue;
        if (o->transform().parent()) o->transform().SetParent(nullptr, true);
        if (auto owned = o->scene().Release(*o)) {
            std::vector<GameObject*> subtree{o};
            for (size_t i = 0; i < subtree.size(); ++i)
                for (Transform* child : subtree[i]->transform().children()) subtree.push_back(&child->gameObject());
            persistent_->Adopt(std::move(owned));
            // Each from the scene it is in: none need be active, and a child may lie in another.
            for (size_t i = 1; i < subtree.size(); ++i) {
                Scene& from = subtree[i]->scene();
                if (&from == persistent_.get()) continue;
                if (auto child = from.Release(*subtree[i])) persistent_->Adopt(std::move(child));
            }
        }
    }
    pendingPersistent_.clear();
    prefs_->SaveInBackground();
    if (!pendingScene_.empty()) {
        if (pendingSceneFrames_ > 0) {
            --pendingSceneFrames_;
        } else {
            const std::string name = std::move(pendingScene_);
            pendingScene_.clear();
            SwitchScene(name);
        }
    }
}

}  // namespace kw
