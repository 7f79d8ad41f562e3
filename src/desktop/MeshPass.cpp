#include "desktop/MeshPass.h"

#include "desktop/SceneLighting.h"
#include "desktop/ShapeBounds.h"
#include "desktop/ShapeDetail.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <string>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace kw {
namespace {

// Copies of one shape, each placed and coloured by its instance (see MeshInstance).
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in float aGlows;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vec3 light = aGlows > 0.5 ? vec3(1.0) : Light(normalize(aNormalMatrix * aNormal));
    vColor = vec4(aColor.rgb * light, aColor.a);
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// A vertex shader of the lit kind: the version line, the lighting, then its body.
std::string LitSource(const char* body) { return "#version 330 core\n" + LightGlsl() + body; }

// The merged shapes that never move: in world space, already lit (their
// light never changes either).
const char* kBatchVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = vec4(aColor, 1.0);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kLitFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Shadows reuse the 10 m plane: the patch fades from its centre to its rim.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProjection;
out vec2 vLocal;
void main() {
    vLocal = aPosition.xz;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

const char* kShadowFragment = R"(#version 330 core
in vec2 vLocal;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    float fade = clamp(1.0 - length(vLocal) / 5.0, 0.0, 1.0);
    fragColor = vec4(0.0, 0.0, 0.0, uColor.a * fade * fade);
}
)";

// How far the eye is from the nearest point of a shape's box.
float NearestDistance(const glm::vec3& eye, const MeshDraw& shape) {
    const glm::vec3 local(glm::inverse(shape.model) * glm::vec4(eye, 1.0f));
    const glm::vec3 extent = UnitHalfExtent(shape.kind);
    const glm::vec3 nearest = glm::clamp(local, -extent, extent);
    return glm::distance(eye, glm::vec3(shape.model * glm::vec4(nearest, 1.0f)));
}

MeshInstance InstanceOf(const MeshDraw& shape) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(shape.model)));
    return {shape.model, {normalMatrix[0], normalMatrix[1], normalMatrix[2]}, shape.color, shape.glows ? 1.0f : 0.0f};
}

MeshInstance InstanceOf(const BlobShadow& s) {
    glm::mat4 model(1.0f);
    model[0] = glm::vec4(s.across / 5.0f, 0);
    model[2] = glm::vec4(s.along / 5.0f, 0);
    model[3] = glm::vec4(s.groundPoint + glm::vec3(0, 0.01f, 0), 1.0f);
    return {model, {}, {}, 0.0f};
}

}  // namespace

MeshPass::MeshPass()
    : lit_(LitSource(kLitVertex).c_str(), kLitFragment),
      batch_(kBatchVertex, kLitFragment),
      shadow_(kShadowVertex, kShadowFragment) {
    uBatchViewProjection_ = batch_.Uniform("uViewProjection");
    uViewProjection_ = lit_.Uniform("uViewProjection");
    uShadowViewProjection_ = shadow_.Uniform("uViewProjection");
    uShadowColor_ = shadow_.Uniform("uColor");
}

void MeshPass::Draw(MeshFrame& frame) {
    const glm::mat4 viewProjection = frame.projection * frame.view;
    const glm::mat4 drawnViewProjection = frame.clipTurn * viewProjection;
    draws_ = 0;
    auto& shapes = frame.shapes;
    // The shapes that never move go to the merged buffer, whole: it is cheaper
    // to draw them all at once than to cull them one by one.
    fixedShapes_.clear();
    for (const MeshDraw& d : shapes)
        if (d.isStatic) fixedShapes_.push_back(d);
    fixed_.Update(fixedShapes_);
    shapes.erase(std::remove_if(shapes.begin(), shapes.end(),
                                [&](const MeshDraw& d) {
                                    return d.isStatic || SphereOutsideView(viewProjection, glm::vec3(d.model[3]), BoundingRadius(d));
                                }),
                 shapes.end());
    for (MeshDraw& d : shapes) d.kind = DetailFor(d, frame.view, frame.projection, frame.viewportHeight);
    const auto firstTranslucent = std::stable_partition(shapes.begin(), shapes.end(),
                                                        [](const MeshDraw& d) { return !d.translucent; });
    auto depthOf = [&](const MeshDraw& d) { return (frame.view * d.model[3]).z; };  // in front is +z
    // Solid shapes nearest first, so hidden pixels fail the depth test before
    // they are shaded: a wall in front of the floor hides it at no cost.
    const glm::vec3 eye(glm::inverse(frame.view)[3]);
    sortKeys_.clear();
    for (auto it = shapes.begin(); it != firstTranslucent; ++it) sortKeys_.push_back(NearestDistance(eye, *it));
    sortOrder_.resize(sortKeys_.size());
    for (size_t i = 0; i < sortOrder_.size(); ++i) sortOrder_[i] = i;
    std::sort(sortOrder_.begin(), sortOrder_.end(), [&](size_t a, size_t b) { return sortKeys_[a] < sortKeys_[b]; });
    sorted_.clear();
    for (size_t i : sortOrder_) sorted_.push_back(shapes[i]);
    // Then each kind together, kinds in the order of their nearest member: a
    // kind is one draw, and what stands nearest still goes first.
    std::array<size_t, static_cast<size_t>(PrimitiveKind::Count)> kindRank;
    kindRank.fill(kindRank.size());
    size_t ranked = 0;
    for (const MeshDraw& d : sorted_)
        if (kindRank[static_cast<size_t>(d.kind)] == kindRank.size()) kindRank[static_cast<size_t>(d.kind)] = ranked++;
    std::stable_sort(sorted_.begin(), sorted_.end(), [&](const MeshDraw& a, const MeshDraw& b) {
        return kindRank[static_cast<size_t>(a.kind)] < kindRank[static_cast<size_t>(b.kind)];
    });
    std::copy(sorted_.begin(), sorted_.end(), shapes.begin());
    // Translucent ones farthest first, so each blends over what lies behind it.
    std::stable_sort(firstTranslucent, shapes.end(),
                     [&](const MeshDraw& a, const MeshDraw& b) { return depthOf(a) > depthOf(b); });
    // One upload for the frame: the shapes in drawing order, then the shadows.
    instances_.clear();
    for (const MeshDraw& d : shapes) instances_.push_back(InstanceOf(d));
    for (const BlobShadow& b : frame.shadows) instances_.push_back(InstanceOf(b));
    meshes_.UploadInstances(instances_);
    const auto solidCount = static_cast<size_t>(firstTranslucent - shapes.begin());

    lit_.Use();
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(drawnViewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    DrawRuns(shapes, 0, solidCount);
    // After the moving shapes, most of which stand nearer: the room's pixels
    // they cover fail the depth test before they are shaded.
    batch_.Use();
    glUniformMatrix4fv(uBatchViewProjection_, 1, GL_FALSE, glm::value_ptr(drawnViewProjection));
    draws_ += fixed_.Draw(viewProjection, eye);
    lit_.Use();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!frame.shadows.empty()) {
        // Pulled forward in depth, so it never fights the floor it lies on;
        // seen from either side, as a footprint's axes may turn it over.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        shadow_.Use();
        glUniformMatrix4fv(uShadowViewProjection_, 1, GL_FALSE, glm::value_ptr(drawnViewProjection));
        glUniform4f(uShadowColor_, 0, 0, 0, 0.55f);
        meshes_.DrawInstances(PrimitiveKind::Plane, shapes.size(), static_cast<int>(frame.shadows.size()));
        ++draws_;
        glDisable(GL_POLYGON_OFFSET_FILL);
        lit_.Use();
    }
    // Water is seen from both sides.
    glDisable(GL_CULL_FACE);
    DrawRuns(shapes, solidCount, shapes.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

bool MeshPass::WarmUp(int step) {
    // In clip space (no view, no projection), a ten-thousandth of the screen across.
    const glm::mat4 speck = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 0.5f}), glm::vec3(1e-4f));
    const glm::vec4 colour(1, 1, 1, 0.5f);
    MeshFrame frame;
    switch (step) {
        case 0: frame.shapes.push_back({PrimitiveKind::Box, speck, colour}); break;
        case 1: frame.shapes.push_back({PrimitiveKind::Box, speck, colour, false, false, true}); break;
        case 2: frame.shadows.push_back({{0, 0, 0.5f}, {1e-4f, 0, 0}, {0, 0, 1e-4f}}); break;
        case 3: frame.shapes.push_back({PrimitiveKind::Box, speck, colour, true}); break;
        default: return false;
    }
    Draw(frame);
    return true;
}

void MeshPass::DrawRuns(const std::vector<MeshDraw>& shapes, size_t begin, size_t end) {
    for (size_t first = begin; first < end;) {
        size_t last = first + 1;
        while (last < end && shapes[last].kind == shapes[first].kind) ++last;
        meshes_.DrawInstances(shapes[first].kind, first, static_cast<int>(last - first));
        ++draws_;
        first = last;
    }
}

}  // namespace kw
