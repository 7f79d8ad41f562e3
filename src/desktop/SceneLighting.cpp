/*
 * Keeps the scene's lights as one set of constants and evaluates them both in C++ and as generated
 * GLSL, so the two agree to the six decimals printed.
 */
#include "desktop/SceneLighting.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace kw {

namespace {

const glm::vec3 kKeyToward = glm::normalize(glm::vec3(0.35f, 0.8f, -0.7f));
const glm::vec3 kFillToward = glm::normalize(glm::vec3(-0.6f, 0.45f, 0.65f));
constexpr glm::vec3 kKey{0.62f, 0.58f, 0.52f};
constexpr glm::vec3 kFill{0.18f, 0.21f, 0.26f};
constexpr glm::vec3 kSky{0.52f, 0.53f, 0.56f};
constexpr glm::vec3 kBounce{0.36f, 0.33f, 0.30f};

std::string Glsl(const glm::vec3& v) { return fmt::format("vec3({:.6f}, {:.6f}, {:.6f})", v.x, v.y, v.z); }

}  // namespace

glm::vec3 LightOn(const glm::vec3& n) {
    // A normal straight up (n.y = 1) takes all of kSky, straight down all of kBounce, a level one
    // half of each.
    return glm::mix(kBounce, kSky, 0.5f + 0.5f * n.y) + kKey * std::max(glm::dot(n, kKeyToward), 0.0f) +
           kFill * std::max(glm::dot(n, kFillToward), 0.0f);
}

std::string LightGlsl() {
    // Doubled braces print as single ones.
    return fmt::format(R"(
vec3 Light(vec3 n) {{
    return mix({}, {}, 0.5 + 0.5 * n.y) + {} * max(dot(n, {}), 0.0) + {} * max(dot(n, {}), 0.0);
}}
)",
                       Glsl(kBounce), Glsl(kSky), Glsl(kKey), Glsl(kKeyToward), Glsl(kFill), Glsl(kFillToward));
}

}  // namespace kw
