/*
 * Places colliders in the world and tests them for overlap, push-out and ray hits. WorldShapeOf
 * turns a collider into a WorldShape, which KeptWorldShape reuses while its inputs stay the same.
 * Overlaps and Penetrate reject by bounding spheres first, then pick a test by whether each shape
 * is a box or round. Round shapes are handled as a core segment plus a radius, so their tests look
 * for the closest points and compare distance with radius. Shapes that exactly touch count as
 * apart.
 */
#include "engine/CollisionGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/SameBits.h"
#include "engine/Transform.h"

namespace kw {

namespace {

constexpr float kTiny = 1e-6f;

glm::vec3 PointOn(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

glm::vec3 ToBoxSpace(const WorldShape& box, const glm::vec3& world) {
    // The transpose undoes the rotation only because the axes are unit length and perpendicular.
    return glm::transpose(box.axes) * (world - box.center);
}

float SquaredDistanceToBox(const glm::vec3& local, const glm::vec3& half) {
    // Zero on each axis where the point lies within the box, so a point inside gives 0. With half
    // (1, 1, 1), the point (3, 0.5, 0) leaves (2, 0, 0) and a result of 4.
    const glm::vec3 outside = local - glm::clamp(local, -half, half);
    return glm::dot(outside, outside);
}

// The parameter along a box-space segment closest to the box. The distance
// from a segment point to a convex box is convex along the segment, so a
// golden-section search finds the minimum.
float ClosestSegmentParamToBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& half) {
    // A sphere's core has no length, so any parameter names the same point.
    if (glm::dot(b - a, b - a) < kTiny) return 0;
    // This ratio squared equals one minus itself, so one inner point can be reused each round and
    // only one new distance is worked out.
    constexpr float kRatio = 0.6180340f;
    float lo = 0, hi = 1;
    float x1 = hi - kRatio, x2 = lo + kRatio;
    float f1 = SquaredDistanceToBox(PointOn(a, b, x1), half);
    float f2 = SquaredDistanceToBox(PointOn(a, b, x2), half);
    // 28 rounds narrow the span to about 1.4 millionths of the segment.
    for (int i = 0; i < 28; ++i) {
        if (f1 <= f2) {
            hi = x2; x2 = x1; f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = SquaredDistanceToBox(PointOn(a, b, x1), half);
        } else {
            lo = x1; x1 = x2; f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = SquaredDistanceToBox(PointOn(a, b, x2), half);
        }
    }
    return (lo + hi) * 0.5f;
}

bool BoundsMeet(const WorldShape& s, const WorldShape& t) {
    const float reach = s.boundRadius + t.boundRadius;
    const glm::vec3 d = s.boundCenter - t.boundCenter;
    return glm::dot(d, d) < reach * reach;
}

// Separating axis test: two boxes are apart exactly when their projections do not overlap on one
// of 15 axes, three from each box and nine from crossed edge pairs.
bool BoxesOverlap(const WorldShape& A, const WorldShape& B) {
    constexpr float kParallel = 1e-5f;  // keeps near-parallel edge axes from giving false separations
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // B's axes as seen from A's frame, so the later projections need only these numbers
            // and the half extents.
            R[i][j] = glm::dot(A.axes[i], B.axes[j]);
            AbsR[i][j] = std::abs(R[i][j]) + kParallel;
        }
    const glm::vec3 d = B.center - A.center;
    const float t[3] = {glm::dot(d, A.axes[0]), glm::dot(d, A.axes[1]), glm::dot(d, A.axes[2])};
    for (int i = 0; i < 3; ++i) {
        const float rb = B.half[0] * AbsR[i][0] + B.half[1] * AbsR[i][1] + B.half[2] * AbsR[i][2];
        if (std::abs(t[i]) >= A.half[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = A.half[0] * AbsR[0][j] + A.half[1] * AbsR[1][j] + A.half[2] * AbsR[2][j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >= ra + B.half[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The crossed axis is not normalised. Both sides of the comparison carry the same
            // factor, so the answer is unaffected.
            const float ra = A.half[i1] * AbsR[i2][j] + A.half[i2] * AbsR[i1][j];
            const float rb = B.half[j1] * AbsR[i][j2] + B.half[j2] * AbsR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) >= ra + rb) return false;
        }
    }
    return true;
}

// Keeps only the part of a way out that runs across the floor plane. A contact
// that pushes mostly up or down (a floor, a low ceiling) is not a wall.
std::optional<Penetration> AcrossFloor(const Penetration& p) {
    const glm::vec3 flat(p.normal.x, 0.0f, p.normal.z);
    const float len = glm::length(flat);
    // Drops normals within about 17 degrees of vertical, which also keeps the divisions below from
    // blowing up.
    if (len < 0.3f) return std::nullopt;
    // A sideways move gains only len of its distance along the old normal, so the depth grows to
    // match: normal (0.6, 0.8, 0) with depth 0.3 becomes 0.5 along x.
    return Penetration{flat / len, p.depth / len};
}

// Closest points of segments [p1, q1] and [p2, q2]: parameters s on the first, t on the second.
void ClosestSegmentParams(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                          float& s, float& t) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    if (a <= kTiny && e <= kTiny) { s = t = 0; return; }
    if (a <= kTiny) { s = 0; t = std::clamp(f / e, 0.0f, 1.0f); return; }
    const float c = glm::dot(d1, r);
    if (e <= kTiny) { t = 0; s = std::clamp(-c / a, 0.0f, 1.0f); return; }
    const float b = glm::dot(d1, d2);
    const float denom = a * e - b * b;
    // Parallel segments have no single closest pair; s starts at 0 and t follows from it.
    s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    t = (b * s + f) / e;
    // Once t is clamped to an end, s must be worked out again for that end point. For
    // (0,0,0)-(4,0,0) and (2,1,0)-(2,3,0), t comes out as -0.5, becomes 0, and s is 8 / 16 = 0.5.
    if (t < 0) { t = 0; s = std::clamp(-c / a, 0.0f, 1.0f); }
    else if (t > 1) { t = 1; s = std::clamp((b - c) / a, 0.0f, 1.0f); }
}

std::optional<Penetration> RoundOutOfRound(const WorldShape& s, const WorldShape& o) {
    float ps, pt;
    ClosestSegmentParams(s.a, s.b, o.a, o.b, ps, pt);
    const glm::vec3 p = PointOn(s.a, s.b, ps), q = PointOn(o.a, o.b, pt);
    const float reach = s.radius + o.radius;
    const float dist = glm::length(p - q);
    if (dist >= reach) return std::nullopt;
    // Points from the other shape towards s, the way s has to move.
    glm::vec3 normal = dist > kTiny ? (p - q) / dist : glm::vec3(0.0f);
    if (dist <= kTiny) {  // the cores cross: leave sideways, away from the other's middle
        const glm::vec3 away = (s.a + s.b) * 0.5f - (o.a + o.b) * 0.5f;
        const glm::vec3 flat(away.x, 0.0f, away.z);
        normal = glm::length(flat) > kTiny ? glm::normalize(flat) : glm::vec3(1, 0, 0);
    }
    return Penetration{normal, reach - dist};
}

std::optional<Penetration> RoundOutOfBox(const WorldShape& s, const WorldShape& box, bool horizontal) {
    const glm::vec3 a = ToBoxSpace(box, s.a), b = ToBoxSpace(box, s.b);
    const glm::vec3 p = PointOn(a, b, ClosestSegmentParamToBox(a, b, box.half));
    // Equals p when p is inside the box, which makes the distance 0 and leads to the face search
    // below.
    const glm::vec3 q = glm::clamp(p, -box.half, box.half);
    const float dist = glm::length(p - q);
    if (dist >= s.radius) return std::nullopt;
    if (dist > kTiny) return Penetration{box.axes * ((p - q) / dist), s.radius - dist};
    // The core is inside the box: leave through the nearest face.
    int best = -1;
    float bestDepth = 0;
    for (int i = 0; i < 3; ++i) {
        // A face whose axis is within about 45 degrees of vertical would push the body up or down.
        if (horizontal && std::abs(box.axes[i].y) > 0.7f) continue;
        const float depth = box.half[i] - std::abs(p[i]);
        if (best < 0 || depth < bestDepth) { best = i; bestDepth = depth; }
    }
    if (best < 0) return std::nullopt;
    const float side = p[best] < 0 ? -1.0f : 1.0f;
    // The radius is added so the surface clears the face too: a core point 0.2 inside with radius
    // 0.5 moves 0.7.
    return Penetration{box.axes[best] * side, bestDepth + s.radius};
}

}  // namespace

void WorldShape::Translate(const glm::vec3& d) {
    // Every stored point has to move together, or the bounding check would reject against the old
    // place.
    center += d;
    a += d;
    b += d;
    boundCenter += d;
}

WorldShape WorldShapeOf(const Collider& collider) {
    const glm::mat4 m = collider.transform().localToWorld();
    WorldShape w;
    w.kind = collider.shape();
    glm::vec3 scale;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(m[i]);
        scale[i] = glm::length(column);
        // A flattened axis becomes zero rather than being divided by almost nothing.
        w.axes[i] = scale[i] > kTiny ? column / scale[i] : glm::vec3(0.0f);
    }
    w.center = glm::vec3(m * glm::vec4(collider.center, 1.0f));
    w.a = w.b = w.boundCenter = w.center;
    switch (w.kind) {
        case Collider::Shape::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            w.half = glm::abs(box.size) * 0.5f * scale;
            w.boundRadius = glm::length(w.half);
            break;
        }
        case Collider::Shape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            // The largest scale is used, so a stretched sphere stays a sphere that covers the
            // stretch.
            w.radius = std::abs(sphere.radius) * std::max({scale.x, scale.y, scale.z});
            w.boundRadius = w.radius;
            break;
        }
        case Collider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const int along = capsule.vertical ? 1 : 2;
            const int across = capsule.vertical ? 2 : 1;
            w.radius = std::abs(capsule.radius) * std::max(scale.x, scale[across]);
            // The height includes both caps: at scale 1, height 2 and radius 0.5 give a half core
            // of 0.5. A height below twice the radius leaves a plain sphere.
            const float halfCore = std::max(0.0f, std::abs(capsule.height) * scale[along] * 0.5f - w.radius);
            w.a = w.center - w.axes[along] * halfCore;
            w.b = w.center + w.axes[along] * halfCore;
            w.boundRadius = halfCore + w.radius;
            break;
        }
    }
    return w;
}

namespace {

// What a collider's world shape takes from its kind's own fields.
glm::vec4 MeasuresOf(const Collider& collider) {
    // Any further field that WorldShapeOf reads must be added here, or a change to it would leave
    // a kept shape stale.
    switch (collider.shape()) {
        case Collider::Shape::Box: return glm::vec4(static_cast<const BoxCollider&>(collider).size, 0.0f);
        case Collider::Shape::Sphere: return glm::vec4(static_cast<const SphereCollider&>(collider).radius, 0.0f, 0.0f, 0.0f);
        case Collider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            return {capsule.radius, capsule.height, capsule.vertical ? 1.0f : 0.0f, 0.0f};
        }
    }
    return glm::vec4(0.0f);
}

}  // namespace

const WorldShape& KeptWorldShape::Of(const Collider& collider) {
    const std::uint64_t stamp = collider.transform().worldStamp();
    const glm::vec4 measures = MeasuresOf(collider);
    // The collider itself is not compared, so each KeptWorldShape should serve one collider. The
    // returned reference is to the member, which a later rebuild overwrites.
    if (stamp == stamp_ && SameBits(center_, collider.center) && SameBits(measures_, measures)) return shape_;
    shape_ = WorldShapeOf(collider);
    stamp_ = stamp;
    center_ = collider.center;
    measures_ = measures;
    return shape_;
}

bool Overlaps(const WorldShape& s, const WorldShape& t) {
    if (!BoundsMeet(s, t)) return false;
    if (!s.round() && !t.round()) return BoxesOverlap(s, t);
    // The round shape goes first, as RoundOutOfBox expects; the direction is irrelevant for a yes
    // or no.
    if (!s.round()) return RoundOutOfBox(t, s, false).has_value();
    if (!t.round()) return RoundOutOfBox(s, t, false).has_value();
    return RoundOutOfRound(s, t).has_value();
}

std::optional<Penetration> Penetrate(const WorldShape& round, const WorldShape& other, bool horizontal) {
    if (!BoundsMeet(round, other)) return std::nullopt;
    // The first argument must be round, which is not checked here.
    const auto p = other.round() ? RoundOutOfRound(round, other) : RoundOutOfBox(round, other, horizontal);
    if (!p || !horizontal) return p;
    return AcrossFloor(*p);
}

std::optional<float> RayMeetsBox(const glm::vec3& origin, const glm::vec3& direction, float reach, const WorldShape& box) {
    // The slabs of the box, one axis at a time, in the box's own frame.
    const glm::vec3 from = ToBoxSpace(box, origin);
    const glm::vec3 way = glm::transpose(box.axes) * direction;
    // Starting at 0 makes a ray from inside return 0, and starting leave at reach turns a box too
    // far off into a miss.
    float enter = 0, leave = reach;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the ray misses if it starts outside them, otherwise they
        // set no limit.
        if (std::abs(way[i]) < kTiny) {
            if (std::abs(from[i]) > box.half[i]) return std::nullopt;
            continue;
        }
        float t0 = (-box.half[i] - from[i]) / way[i], t1 = (box.half[i] - from[i]) / way[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // With half 1, a start at -3 and a way of +1, the span is 2 to 4; a reach of 1.5 then
        // misses.
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

}  // namespace kw
