/*
 * Creates, finds, wakes and ends the objects of one scene. They are held by pointer in creation
 * order, so a reference to one stays good while the list grows. Awaken marks the scene live and
 * wakes what was built, Adopt and Release pass ownership in and out, Remove ends one subtree and
 * TearDown ends everything. The walks that run component callbacks go by index, since a callback
 * may add to the list being walked.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "engine/Engine.h"

namespace kw {

// If TearDown has already run, the list is empty and this call ends nothing a second time.
Scene::~Scene() { TearDown(); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) object.transform().SetParent(parent);
    return object;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyRequested_ && o->name() == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroyRequested_ && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

namespace {
// Depth first, a child before its own children. A child marked for destruction is not returned,
// but the search still goes on below it.
GameObject* FindBelow(const Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name && !child->gameObject().destroyRequested()) return &child->gameObject();
        if (GameObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

// Each part takes its first match, with no going back to another when a later part fails. "A/B/#2"
// is Find("A"), then FindBelow for B, then GetChild(2). An empty path gives null, and a leading
// "#2" is looked up as a plain name.
GameObject* Scene::FindPath(std::string_view path) const {
    GameObject* current = nullptr;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (!part.empty() && part[0] == '#' && current) {
            size_t index = 0;
            const auto [end, ec] = std::from_chars(part.data() + 1, part.data() + part.size(), index);
            // The whole rest of the part must be a number: "#" and "#2x" both end the search.
            if (ec != std::errc() || end != part.data() + part.size()) return nullptr;
            Transform* child = current->transform().GetChild(index);
            current = child ? &child->gameObject() : nullptr;
        } else {
            current = current ? FindBelow(current->transform(), part) : Find(part);
        }
        if (!current) return nullptr;
    }
    return current;
}

void Scene::Awaken() {
    live_ = true;
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.activeInHierarchy() || o.destroyRequested_) continue;
        for (size_t j = 0; j < o.components_.size(); ++j) o.components_[j]->WakeAndEnable();
    }
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    NoteName(object->name());
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == objects_.end()) return nullptr;
    // Moved out first, as erasing the entry would otherwise free the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::Remove(GameObject& object) {
    // Children first, then the object itself, then any child its own OnDestroy
    // made. Callbacks may add objects and components: every walk re-reads its size.
    auto removeChildren = [&] {
        while (!object.transform().children().empty()) Remove(object.transform().children().back()->gameObject());
    };
    removeChildren();
    for (size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->End();
    removeChildren();
    object.lifetime_.end();
    // Leaving the parent's list here is what lets the parent's removeChildren loop come to an end.
    if (Transform* parent = object.transform().parent()) parent->DetachChild(&object.transform());
    object.transform_.parent_ = nullptr;
    // Frees the object on return, so the caller's reference dangles from then on.
    std::unique_ptr<GameObject> owned = Release(object);
}

void Scene::TearDown() {
    assert(!tearingDown_ && "a teardown callback began another teardown of the same scene");
    tearingDown_ = true;
    // Objects the callbacks make from here on never wake, and go with the rest.
    live_ = false;
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        for (size_t j = 0; j < o.components_.size(); ++j) o.components_[j]->End();
    }
    // Nothing is freed until every End has run, so a callback can still reach the other objects.
    for (auto& o : objects_) o->lifetime_.end();
    objects_.clear();
    tearingDown_ = false;
}

}  // namespace kw
