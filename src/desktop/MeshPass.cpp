#include "desktop/MeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

namespace kw {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vLocal;
void main() {
    vLocal = aPosition;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Shadows reuse the 10 m plane: the disc fades from its centre to 5 m out.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vLocal;
uniform vec4 uColor;
uniform vec3 uLight;
uniform float uAmbient;
uniform int uShadow;
out vec4 fragColor;
void main() {
    if (uShadow == 1) {
        float fade = clamp(1.0 - length(vLocal.xz) / 5.0, 0.0, 1.0);
        fragColor = vec4(0.0, 0.0, 0.0, uColor.a * fade * fade);
        return;
    }
    float diffuse = max(dot(normalize(vNormal), -uLight), 0.0);
    fragColor = vec4(uColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse), uColor.a);
}
)";

}  // namespace

MeshPass::MeshPass() : program_(kVertex, kFragment) {
    uModel_ = program_.Uniform("uModel");
    uViewProjection_ = program_.Uniform("uViewProjection");
    uNormalMatrix_ = program_.Uniform("uNormalMatrix");
    uColor_ = program_.Uniform("uColor");
    uLight_ = program_.Uniform("uLight");
    uAmbient_ = program_.Uniform("uAmbient");
    uShadow_ = program_.Uniform("uShadow");
}

void MeshPass::DrawShape(const MeshDraw& shape) const {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(shape.model)));
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(shape.model));
    glUniformMatrix3fv(uNormalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(uColor_, 1, glm::value_ptr(shape.color));
    meshes_.DrawBound(shape.kind);
}

void MeshPass::Draw(MeshFrame& frame) {
    const glm::mat4 viewProjection = frame.projection * frame.view;
    auto& shapes = frame.shapes;
    const auto firstTranslucent = std::stable_partition(shapes.begin(), shapes.end(),
                                                        [](const MeshDraw& d) { return !d.translucent; });
    std::stable_sort(shapes.begin(), firstTranslucent,
                     [](const MeshDraw& a, const MeshDraw& b) { return a.kind < b.kind; });
    // Farthest first, by view-space depth of each shape's origin.
    std::stable_sort(firstTranslucent, shapes.end(), [&](const MeshDraw& a, const MeshDraw& b) {
        return (frame.view * a.model[3]).z < (frame.view * b.model[3]).z;
    });

    program_.Use();
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uLight_, 1, glm::value_ptr(lightDirection));
    glUniform1f(uAmbient_, ambient);
    glUniform1i(uShadow_, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    auto drawRange = [&](auto begin, auto end) {
        int bound = -1;
        for (auto it = begin; it != end; ++it) {
            if (static_cast<int>(it->kind) != bound) {
                bound = static_cast<int>(it->kind);
                meshes_.Bind(it->kind);
            }
            DrawShape(*it);
        }
    };
    drawRange(shapes.begin(), firstTranslucent);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!frame.shadows.empty()) {
        // Lifted off the floor a little and pulled forward in depth, so it never fights it.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        glUniform1i(uShadow_, 1);
        meshes_.Bind(PrimitiveKind::Plane);
        for (const BlobShadow& s : frame.shadows) {
            glm::mat4 model(1.0f);
            model[0][0] = model[2][2] = s.radius / 5.0f;
            model[3] = glm::vec4(s.groundPoint + glm::vec3(0, 0.01f, 0), 1.0f);
            DrawShape({PrimitiveKind::Plane, model, glm::vec4(0, 0, 0, 0.55f), true});
        }
        glUniform1i(uShadow_, 0);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Water is seen from both sides.
    glDisable(GL_CULL_FACE);
    drawRange(firstTranslucent, shapes.end());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

}  // namespace kw
