#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/CollisionGeometry.h"

namespace kw {

// A walking map of a floor: square cells over a rectangle (x, z), each free
// when a standing capsule of the walker's size at its centre meets none of the
// solids. Paths run from cell to cell, eight ways round, and are then pulled
// straight wherever the free cells allow, so a walker goes round furniture by
// its corners rather than in steps.
class NavGrid {
public:
    struct Walker {
        float radius = 0.35f;
        float height = 1.8f;
        float clearance = 0.1f;  // kept between the walker and what it passes
    };

    NavGrid(glm::vec2 min, glm::vec2 max, float cell, const Walker& walker, const std::vector<WorldShape>& solids);

    bool Free(glm::vec2 at) const;
    // The way from `from` to `to` on the floor as points to walk through, the
    // last one `to` itself (or the free spot nearest it when it stands inside
    // a solid); the first is the first turn after `from`. Nothing when no way
    // joins them.
    std::optional<std::vector<glm::vec2>> Path(glm::vec2 from, glm::vec2 to) const;

private:
    int Index(glm::ivec2 c) const { return c.y * size_.x + c.x; }
    bool Inside(glm::ivec2 c) const { return c.x >= 0 && c.y >= 0 && c.x < size_.x && c.y < size_.y; }
    bool FreeCell(glm::ivec2 c) const { return Inside(c) && free_[static_cast<size_t>(Index(c))]; }
    glm::ivec2 CellOf(glm::vec2 at) const;
    glm::vec2 CentreOf(glm::ivec2 c) const;
    std::optional<glm::ivec2> NearestFree(glm::ivec2 c) const;
    bool Straight(glm::vec2 a, glm::vec2 b) const;

    glm::vec2 min_;
    float cell_;
    glm::ivec2 size_;
    std::vector<bool> free_;
};

}  // namespace kw
