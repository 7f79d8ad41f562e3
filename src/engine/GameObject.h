#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Lifetime.h"
#include "engine/Transform.h"

namespace kw {

class Scene;
class Engine;

// A named, tagged object of a scene with a transform and components. Active in
// hierarchy means active itself with every parent active.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->passCalls_ = PassCallsOf<T>();
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // The first component that is a T, or null. Each answer is kept until a
    // component is added (none is ever taken away while the object lives): the
    // frame asks the same few questions of the same objects again and again,
    // and each dynamic_cast walks the type's bases by name.
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Lookup& kept : lookups_)
            if (kept.type == type) return static_cast<T*>(kept.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        lookups_.push_back({type, found});
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (includeInactive || child->gameObject().activeInHierarchy())
                if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            if (includeInactive || child->gameObject().activeInHierarchy())
                child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Delivers a named call to every enabled component; true if one had it.
    bool SendMessage(std::string_view method);

    const Lifetime& lifetime() const { return lifetime_; }
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Engine;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    void ApplyActivity(bool wasActive);

    // What every frame reads (scene, transform) shares the first cache line.
    Scene* scene_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Component>> components_;
    struct Lookup {
        const std::type_info* type;
        void* found;  // a T*, whatever T's place among the component's bases
    };
    mutable std::vector<Lookup> lookups_;
    Lifetime lifetime_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
};

// Shows or hides an object that a scene may leave unset.
inline void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace kw
