/*
 * Lays square cells over the floor, marks a cell free when a capsule standing at its centre
 * overlaps no solid, and answers queries from those marks. The constructor does the overlap tests,
 * so a path search costs none. Path moves both ends to free cells, searches between them with A*,
 * then drops waypoints a straight walk can skip. Floor points are glm::vec2 whose y holds world z.
 */
#include "engine/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>

namespace kw {

namespace {

constexpr float kStraight = 1.0f, kDiagonal = 1.41421356f;
constexpr glm::ivec2 kNeighbours[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// The segment ends lie one radius inside the capsule's tips. Radius 0.3, clearance 0.1 and height
// 1.8 put them at y 0.45 and 1.4; a walker too short for that gets equal ends, a sphere.
WorldShape StandingCapsule(glm::vec2 at, const NavGrid::Walker& walker) {
    WorldShape capsule;
    capsule.kind = Collider::Shape::Capsule;
    capsule.radius = walker.radius + walker.clearance;
    // Lifted off the floor a little, so the floor itself never blocks it.
    const float bottom = 0.05f + capsule.radius, top = std::max(bottom, walker.height - capsule.radius);
    capsule.a = {at.x, bottom, at.y};
    capsule.b = {at.x, top, at.y};
    capsule.boundCenter = (capsule.a + capsule.b) * 0.5f;
    capsule.boundRadius = (top - bottom) * 0.5f + capsule.radius;
    return capsule;
}

}  // namespace

// Rounding up covers a span that is no whole number of cells: 10.2 at cell 0.5 gives 21.
NavGrid::NavGrid(glm::vec2 min, glm::vec2 max, float cell, const Walker& walker, const std::vector<WorldShape>& solids)
    : min_(min), cell_(cell), size_(glm::max(glm::ivec2(glm::ceil((max - min) / cell)), glm::ivec2(1))) {
    free_.assign(static_cast<size_t>(size_.x * size_.y), true);
    for (int z = 0; z < size_.y; ++z)
        for (int x = 0; x < size_.x; ++x) {
            const WorldShape capsule = StandingCapsule(CentreOf({x, z}), walker);
            free_[static_cast<size_t>(Index({x, z}))] =
                std::none_of(solids.begin(), solids.end(), [&](const WorldShape& s) { return Overlaps(capsule, s); });
        }
}

// A point outside the grid counts as the nearest border cell.
glm::ivec2 NavGrid::CellOf(glm::vec2 at) const {
    return glm::clamp(glm::ivec2(glm::floor((at - min_) / cell_)), glm::ivec2(0), size_ - 1);
}

glm::vec2 NavGrid::CentreOf(glm::ivec2 c) const { return min_ + (glm::vec2(c) + 0.5f) * cell_; }

bool NavGrid::Free(glm::vec2 at) const { return FreeCell(CellOf(at)); }

std::optional<glm::ivec2> NavGrid::NearestFree(glm::ivec2 c) const {
    const int most = std::max(size_.x, size_.y);
    // Square rings grow outwards and the first with a free cell ends the search; within it the
    // shortest straight distance wins, 1 at a side against 1.41 at a corner.
    for (int ring = 0; ring < most; ++ring) {
        std::optional<glm::ivec2> best;
        float bestDistance = 0;
        for (int dz = -ring; dz <= ring; ++dz)
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dz)) != ring || !FreeCell(c + glm::ivec2(dx, dz))) continue;
                const float d = glm::length(glm::vec2(dx, dz));
                if (!best || d < bestDistance) best = c + glm::ivec2(dx, dz), bestDistance = d;
            }
        if (best) return best;
    }
    return std::nullopt;
}

// Free cells all along the segment, sampled at a quarter cell.
bool NavGrid::Straight(glm::vec2 a, glm::vec2 b) const {
    // At least one step, so equal ends do not divide by zero. Length 2 with cell 0.5 gives 16
    // steps, 17 points.
    const int samples = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / (cell_ * 0.25f))));
    for (int i = 0; i <= samples; ++i)
        if (!Free(a + (b - a) * (static_cast<float>(i) / static_cast<float>(samples)))) return false;
    return true;
}

std::optional<std::vector<glm::vec2>> NavGrid::Path(glm::vec2 from, glm::vec2 to) const {
    const std::optional<glm::ivec2> start = NearestFree(CellOf(from)), goal = NearestFree(CellOf(to));
    if (!start || !goal) return std::nullopt;
    const glm::vec2 end = *goal == CellOf(to) ? to : CentreOf(*goal);

    // A* over the cells.
    const size_t cells = free_.size();
    std::vector<float> cost(cells, INFINITY);
    std::vector<int> cameFrom(cells, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    // Straight distance in cells never exceeds the walking cost, so the goal is at its cheapest
    // when first popped.
    const auto guess = [&](glm::ivec2 c) { return glm::length(glm::vec2(c - *goal)); };
    cost[static_cast<size_t>(Index(*start))] = 0;
    open.push({guess(*start), Index(*start)});
    while (!open.empty()) {
        const int at = open.top().second;
        open.pop();
        if (at == Index(*goal)) break;
        const glm::ivec2 c{at % size_.x, at / size_.x};
        for (const glm::ivec2 step : kNeighbours) {
            const glm::ivec2 next = c + step;
            // A diagonal never cuts the corner of a blocked cell.
            if (!FreeCell(next) || !FreeCell({c.x + step.x, c.y}) || !FreeCell({c.x, c.y + step.y})) continue;
            const float through = cost[static_cast<size_t>(at)] + (step.x && step.y ? kDiagonal : kStraight);
            // A cell can be queued more than once; an entry left from a dearer route improves
            // nothing here.
            if (through >= cost[static_cast<size_t>(Index(next))]) continue;
            cost[static_cast<size_t>(Index(next))] = through;
            cameFrom[static_cast<size_t>(Index(next))] = at;
            open.push({through + guess(next), Index(next)});
        }
    }
    if (start != goal && cameFrom[static_cast<size_t>(Index(*goal))] < 0) return std::nullopt;

    std::vector<glm::vec2> cellsWalked{end};
    for (int at = cameFrom[static_cast<size_t>(Index(*goal))]; at >= 0; at = cameFrom[static_cast<size_t>(at)])
        cellsWalked.push_back(CentreOf({at % size_.x, at / size_.x}));
    std::reverse(cellsWalked.begin(), cellsWalked.end());

    // Pulled straight: from each corner, on to the farthest point in plain sight.
    std::vector<glm::vec2> way;
    glm::vec2 corner = from;
    size_t i = 0;
    while (i + 1 < cellsWalked.size()) {
        size_t far = i + 1;
        // Farthest first; i + 1 is taken unchecked, being the next cell of the found route.
        for (size_t j = cellsWalked.size() - 1; j > i + 1; --j)
            if (Straight(corner, cellsWalked[j])) {
                far = j;
                break;
            }
        way.push_back(cellsWalked[far]);
        corner = cellsWalked[far];
        i = far;
    }
    // Start and goal share a cell, so the way is the end alone.
    if (way.empty()) way.push_back(end);
    return way;
}

}  // namespace kw
