#include "desktop/StaticMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "desktop/SceneLighting.h"
#include "desktop/ShapeBounds.h"

namespace kw {

namespace {

// Shapes are grouped by the square of floor their centre stands on; a shape
// larger than a square is a patch of its own.
constexpr float kPatchSize = 4.0f;

// How far a point may stand off a box's surface and still count as on it
// (pieces set flush by hand sit within float error of each other), and how
// far in front of a triangle its front side is looked for.
constexpr float kOnSurface = 5e-4f;
constexpr float kFrontProbe = 2e-3f;

std::pair<int, int> PatchOf(const MeshDraw& shape) {
    return {static_cast<int>(std::floor(shape.model[3].x / kPatchSize)),
            static_cast<int>(std::floor(shape.model[3].z / kPatchSize))};
}

// A box that hides what lies inside it, with its world bounds to skip the
// far ones quickly.
struct Occluder {
    const MeshDraw* shape;
    glm::mat4 toLocal;
    glm::vec3 slack;  // kOnSurface in the unit cube's measure, per axis
    glm::vec3 low, high;
};

std::vector<Occluder> OccludersOf(const std::vector<MeshDraw>& shapes, const MeshData& unitBox) {
    std::vector<Occluder> out;
    for (const MeshDraw& shape : shapes) {
        if (shape.kind != PrimitiveKind::Box) continue;
        Occluder o{&shape, glm::inverse(shape.model), {}, glm::vec3(1e9f), glm::vec3(-1e9f)};
        for (int axis = 0; axis < 3; ++axis) o.slack[axis] = kOnSurface / glm::length(glm::vec3(shape.model[axis]));
        for (const MeshVertex& v : unitBox.vertices) {
            const glm::vec3 at(shape.model * glm::vec4(v.position, 1.0f));
            o.low = glm::min(o.low, at);
            o.high = glm::max(o.high, at);
        }
        out.push_back(o);
    }
    return out;
}

bool Inside(const Occluder& o, const glm::vec3& point) {
    const glm::vec3 local(o.toLocal * glm::vec4(point, 1.0f));
    return glm::all(glm::lessThanEqual(glm::abs(local), glm::vec3(0.5f) + o.slack));
}

// Whether some other box holds the whole triangle and the space just in front of it.
bool Hidden(const glm::vec3 (&corner)[3], const MeshDraw& owner, const std::vector<Occluder>& occluders) {
    const glm::vec3 facing = glm::cross(corner[1] - corner[0], corner[2] - corner[0]);
    const float area = glm::length(facing);
    if (area == 0) return true;  // seen edge on from everywhere
    const glm::vec3 probe = (corner[0] + corner[1] + corner[2]) / 3.0f + facing / area * kFrontProbe;
    const glm::vec3 low = glm::min(glm::min(corner[0], corner[1]), corner[2]);
    const glm::vec3 high = glm::max(glm::max(corner[0], corner[1]), corner[2]);
    for (const Occluder& o : occluders) {
        if (o.shape == &owner) continue;
        if (glm::any(glm::lessThan(high, o.low - kOnSurface)) || glm::any(glm::greaterThan(low, o.high + kOnSurface)))
            continue;
        if (Inside(o, probe) && Inside(o, corner[0]) && Inside(o, corner[1]) && Inside(o, corner[2])) return true;
    }
    return false;
}

// Appends the shape's triangles that can be seen, and the vertices they use.
void AppendShape(const MeshDraw& shape, const MeshData& unit, const std::vector<Occluder>& occluders,
                 StaticMesh& out) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(shape.model)));
    std::vector<glm::vec3> placed;
    placed.reserve(unit.vertices.size());
    for (const MeshVertex& v : unit.vertices) placed.emplace_back(shape.model * glm::vec4(v.position, 1.0f));
    std::vector<std::int64_t> slot(unit.vertices.size(), -1);  // where each unit vertex went, once used
    for (size_t t = 0; t + 2 < unit.indices.size(); t += 3) {
        const glm::vec3 corner[3] = {placed[unit.indices[t]], placed[unit.indices[t + 1]], placed[unit.indices[t + 2]]};
        if (Hidden(corner, shape, occluders)) continue;
        for (size_t k = 0; k < 3; ++k) {
            const std::uint32_t i = unit.indices[t + k];
            if (slot[i] < 0) {
                slot[i] = static_cast<std::int64_t>(out.vertices.size());
                const glm::vec3 light =
                    shape.glows ? glm::vec3(1.0f) : LightOn(glm::normalize(normalMatrix * unit.vertices[i].normal));
                out.vertices.push_back({placed[i], glm::vec3(shape.color) * light});
            }
            out.indices.push_back(static_cast<std::uint32_t>(slot[i]));
        }
    }
}

// The front side of a triangle as it is wound (the side culling keeps).
glm::vec3 FrontOf(const StaticMesh& mesh, size_t firstIndex) {
    const glm::vec3& a = mesh.vertices[mesh.indices[firstIndex]].position;
    const glm::vec3& b = mesh.vertices[mesh.indices[firstIndex + 1]].position;
    const glm::vec3& c = mesh.vertices[mesh.indices[firstIndex + 2]].position;
    return glm::normalize(glm::cross(b - a, c - a));
}

// Which of the six axis directions a front side is nearest to.
int AxisOf(const glm::vec3& front) {
    const glm::vec3 size = glm::abs(front);
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    return axis * 2 + (front[axis] < 0 ? 1 : 0);
}

// Sorts the triangles of indices [first, end) by the axis they face nearest
// and appends a run for each axis that has some.
void AppendFacingRuns(size_t patch, int first, int end, StaticMesh& out) {
    std::vector<std::uint32_t> byAxis[6];
    for (int t = first; t < end; t += 3) {
        auto& list = byAxis[AxisOf(FrontOf(out, static_cast<size_t>(t)))];
        list.insert(list.end(), out.indices.begin() + t, out.indices.begin() + t + 3);
    }
    int at = first;
    for (int axis = 0; axis < 6; ++axis) {
        if (byAxis[axis].empty()) continue;
        std::copy(byAxis[axis].begin(), byAxis[axis].end(), out.indices.begin() + at);
        glm::vec3 direction(0.0f);
        direction[axis / 2] = axis % 2 ? -1.0f : 1.0f;
        FacingRun run{patch, at, static_cast<int>(byAxis[axis].size()), direction, 1.0f, {}, 0.0f, 1e9f};
        glm::vec3 low(1e9f), high(-1e9f);
        for (int t = at; t < at + run.indexCount; t += 3) {
            run.spread = std::min(run.spread, glm::dot(FrontOf(out, static_cast<size_t>(t)), direction));
            for (int k = 0; k < 3; ++k) {
                const glm::vec3& corner = out.vertices[out.indices[static_cast<size_t>(t + k)]].position;
                low = glm::min(low, corner);
                high = glm::max(high, corner);
                run.lowest = std::min(run.lowest, glm::dot(direction, corner));
            }
        }
        run.centre = (low + high) * 0.5f;
        run.radius = glm::distance(low, high) * 0.5f;
        out.runs.push_back(run);
        at += run.indexCount;
    }
}

}  // namespace

bool FacesAway(const FacingRun& run, const glm::vec3& eye) {
    // A triangle with front f and a corner p turns its back when f.(p - eye) > 0.
    // Two lower bounds of that over the run, with w = centre - eye: by the
    // sphere, |w| cos(angle(axis, w) + the cone's half angle) - radius; and by
    // the axis, lowest - axis.eye - |f - axis| |p - eye|, tight for boxes that
    // stand square (their f is the axis).
    const glm::vec3 w = run.centre - eye;
    const float distance = glm::length(w);
    const float along = glm::dot(run.axis, w);
    const float across = std::sqrt(std::max(0.0f, distance * distance - along * along));
    const float spreadSine = std::sqrt(std::max(0.0f, 1.0f - run.spread * run.spread));
    const float bySphere = along > 0 ? along * run.spread - across * spreadSine - run.radius : -1.0f;
    const float offAxis = std::sqrt(std::max(0.0f, 2.0f - 2.0f * run.spread));  // the most |f - axis|
    const float byAxis = run.lowest - glm::dot(run.axis, eye) - offAxis * (distance + run.radius);
    const float margin = 1e-3f + 1e-4f * distance;  // for the float error of the test and the corners
    return std::max(bySphere, byAxis) > margin;
}

StaticMesh BuildStaticMesh(const std::vector<MeshDraw>& shapes, const std::vector<MeshData>& units) {
    // Each patch's shapes, in the order they came.
    std::map<std::pair<int, int>, std::vector<const MeshDraw*>> grouped;
    std::vector<std::vector<const MeshDraw*>> groups;
    for (const MeshDraw& shape : shapes) {
        if (BoundingRadius(shape) > kPatchSize) groups.push_back({&shape});
        else grouped[PatchOf(shape)].push_back(&shape);
    }
    for (auto& [cell, members] : grouped) groups.push_back(std::move(members));

    const std::vector<Occluder> occluders = OccludersOf(shapes, units[static_cast<size_t>(PrimitiveKind::Box)]);
    StaticMesh out;
    for (const auto& group : groups) {
        const auto first = static_cast<int>(out.indices.size());
        const auto firstVertex = out.vertices.size();
        for (const MeshDraw* shape : group) AppendShape(*shape, units[static_cast<size_t>(shape->kind)], occluders, out);
        if (out.vertices.size() == firstVertex) continue;
        glm::vec3 low(1e9f), high(-1e9f);
        for (size_t v = firstVertex; v < out.vertices.size(); ++v) {
            low = glm::min(low, out.vertices[v].position);
            high = glm::max(high, out.vertices[v].position);
        }
        const float radius = glm::distance(low, high) * 0.5f;
        out.patches.push_back({(low + high) * 0.5f, radius, first, static_cast<int>(out.indices.size()) - first,
                               radius > 2 * kPatchSize});
        AppendFacingRuns(out.patches.size() - 1, first, static_cast<int>(out.indices.size()), out);
    }
    return out;
}

}  // namespace kw
