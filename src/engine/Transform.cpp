/*
 * Keeps an object's place in the hierarchy and converts between local and world space. The local
 * position, rotation and scale are the source of truth, and World() builds a matrix from them on
 * demand. Each cached matrix carries a stamp, and a child remembers the stamp of the parent matrix
 * it was built on, so a change anywhere above is noticed on the next call without telling the
 * children.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/SameBits.h"

namespace kw {

namespace {

// Every world matrix built gets the next stamp (the runtime's objects live on the main thread).
std::uint64_t worldStamps = 0;

float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    // A tiny negative remainder can round up to exactly 360 here, which the next line turns into
    // 0.
    if (w < 0) w += 360.0f;
    return w >= 360.0f ? 0.0f : w;
}
}  // namespace

// The rightmost factor acts first: roll about z, then pitch about x, then heading about y.
// EulerFromQuat relies on this order.
glm::quat QuatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
    // In that order m[2][1] is -sin(x). Rounding can push it just past 1, where asin would give
    // NaN, hence the clamp.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: heading and roll share one axis
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

const glm::mat4& Transform::World() const {
    // This call must come before the parent's stamp is read, since it may rebuild the parent's
    // matrix and renew the stamp.
    const glm::mat4* parentWorld = parent_ ? &parent_->World() : nullptr;
    const std::uint64_t parentStamp = parent_ ? parent_->cache_.stamp : 0;
    // Stamp 0 means not built yet, as the counter hands out 1 first. Stamps are shared by all
    // transforms, so a new parent never matches the old one's stamp.
    if (cache_.stamp != 0 && cache_.parentStamp == parentStamp && SameBits(cache_.position, localPosition) &&
        SameBits(cache_.rotation, localRotation) && SameBits(cache_.scale, localScale))
        return cache_.world;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                            glm::scale(glm::mat4(1.0f), localScale);
    cache_.world = parentWorld ? *parentWorld * local : local;
    cache_.position = localPosition;
    cache_.rotation = localRotation;
    cache_.scale = localScale;
    cache_.parentStamp = parentStamp;
    cache_.stamp = ++worldStamps;
    return cache_.world;
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::setPosition(const glm::vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(World() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 f = target - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    glm::vec3 r = glm::cross(worldUp, f);
    // Looking along worldUp leaves no sideways direction, so the x axis stands in.
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

// The world pose is read before the link changes and written back through the new parent. Scale is
// not adjusted, so the size in the world may change. The new parent must not be a descendant,
// because World() climbs until there is no parent.
void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    owner_->RefreshActiveInHierarchy();
}

// Looks at direct children only and returns the first match, or null.
Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children_)
        if (child->gameObject().name() == name) return child;
    return nullptr;
}

// Removes the list entry only; the child's own parent pointer is left to the caller.
void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace kw
