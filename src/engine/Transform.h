#pragma once
#include <glm/glm.hpp>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace kw {

class GameObject;

// Euler angles in degrees, applied z first, then x, then y (heading last), with
// x to the right, y up and z forward: a positive heading turns toward +x.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);  // each angle in [0, 360)

// Position, rotation and scale of a scene object, relative to its parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(QuatFromEuler(degrees)); }
    glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation); }
    void setLocalEulerAngles(const glm::vec3& degrees) { localRotation = QuatFromEuler(degrees); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorld() const { return World(); }
    // Changes whenever the world matrix may have (the object or a parent
    // moved): what is worked out from the matrix can be kept against it.
    std::uint64_t worldStamp() const {
        World();
        return cache_.stamp;
    }
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 lossyScale() const;

    // Turns so that forward points at the target, with `worldUp` as up.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    Transform* parent() const { return parent_; }
    // Re-parents; with keepWorld the object stays where it is in the world.
    void SetParent(Transform* parent, bool keepWorld = false);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name.
    Transform* Find(std::string_view name) const;

private:
    friend class Scene;
    void DetachChild(Transform* child);
    // The world matrix, rebuilt only when the local values or a parent's changed.
    const glm::mat4& World() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // The world matrix as last built and what it was built from. The local
    // values are public fields that anything may write, so instead of setters
    // marking it stale, each read compares them with the ones it was built
    // from, and the parent's stamp with the one it saw: a few compares per
    // level instead of three matrices and a product. Stamps come from one
    // counter, so a new parent (even at a freed one's address) never matches.
    struct WorldCache {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::uint64_t parentStamp = 0;  // 0: no parent
        std::uint64_t stamp = 0;        // 0: never built
        glm::mat4 world{1.0f};
    };
    mutable WorldCache cache_;
};

}  // namespace kw
