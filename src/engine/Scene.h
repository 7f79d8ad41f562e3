#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Lifetime.h"

namespace kw {

class Engine;

// The objects of one loaded scene, in creation order. The scene owns them.
class Scene {
public:
    Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

    // Makes an object, active, under `parent` if given.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    GameObject& CreateObject(std::string name, GameObject& parent) { return CreateObject(std::move(name), &parent.transform()); }

    // The first object of that name, active or not.
    GameObject* Find(std::string_view name) const;
    // The first active object with that tag.
    GameObject* FindWithTag(std::string_view tag) const;
    // "A/B" is B anywhere below A; "#N" is the N-th child of the object before it.
    GameObject* FindPath(std::string_view path) const;

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Whether any object has carried that name in this scene since it was made,
    // destroyed objects, survivors moved here and earlier names included: what
    // tells a misspelt name from an object that has gone.
    bool HasCarriedName(std::string_view name) const { return carriedNames_.contains(name); }
    // True once the builder has finished and Awake has run: components added from
    // now on wake at once.
    bool live() const { return live_; }
    // Ends when the scene is unloaded (the persistent scene: when the engine goes).
    const Lifetime& lifetime() const { return lifetime_; }

private:
    friend class Engine;
    friend class GameObject;
    void Awaken();
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Remove(GameObject& object);  // the object and its descendants
    // Ends every object: OnDisable and OnDestroy of each, then frees them. The
    // engine calls it before a scene is unloaded; the destructor, if it did not.
    void TearDown();
    void NoteName(const std::string& name) { carriedNames_.insert(name); }

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool live_ = false;
    bool tearingDown_ = false;
    Lifetime lifetime_;
    std::set<std::string, std::less<>> carriedNames_;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace kw
