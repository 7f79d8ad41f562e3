#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "desktop/PrimitiveGeometry.h"

namespace kw {

// One shape to draw: a unit primitive placed by `model`, in a flat colour.
// A translucent one (water) is blended by its alpha, after every solid shape;
// a glowing one shows its colour unlit.
struct MeshDraw {
    PrimitiveKind kind;
    glm::mat4 model;
    glm::vec4 color;
    bool translucent = false;
    bool glows = false;
    bool isStatic = false;  // never moves: drawn from a merged buffer (solid shapes only)
};

// A soft dark patch on the ground, an ellipse with half axes `across` and
// `along` (horizontal vectors), darkest at its centre.
struct BlobShadow {
    glm::vec3 groundPoint;
    glm::vec3 across;
    glm::vec3 along;
};

struct MeshFrame {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    // Applied after the projection as the picture is drawn, to show it turned (see
    // ScreenTurn); culling and detail go by the projection alone.
    glm::mat4 clipTurn{1.0f};
    int viewportHeight = 1;  // pixels
    std::vector<MeshDraw> shapes;
    std::vector<BlobShadow> shadows;
};

}  // namespace kw
