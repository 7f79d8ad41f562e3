// The page's test seam: Module.ccall('kw_control_place', 'string', ['string'], [name])
// gives where a player would press that control, as JSON {left, top, width, height} in
// the canvas's pixels from its top-left corner ("" when it does not show). The test maps
// that onto the page, whose layout of the canvas it sees.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <glm/common.hpp>
#include <string>

#include "desktop/ControlPlaces.h"
#include "engine/Engine.h"
#include "engine/ScreenTurn.h"
#include "engine/UiSystem.h"

namespace kw {
namespace {

// The page's calls come between frames, on the thread the frames run on.
Engine* offered = nullptr;

}  // namespace

void OfferControlPlaces(Engine& engine) { offered = &engine; }

}  // namespace kw

extern "C" EMSCRIPTEN_KEEPALIVE const char* kw_control_place(const char* nameOrPath) {
    static std::string answer;
    answer.clear();
    if (!kw::offered || !nameOrPath) return answer.c_str();
    const auto place = kw::PressPlace(*kw::offered, nameOrPath);
    int width = 0, height = 0;
    if (!place || emscripten_get_canvas_element_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS)
        return answer.c_str();
    // The game lays out a picture it may show turned a quarter on an upright canvas.
    const kw::ScreenTurn turn = kw::ScreenTurn::ForWindow({width, height});
    const glm::vec2 a = turn.ToWindow(place->min), b = turn.ToWindow(place->max);
    const glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
    answer = fmt::format(R"({{"left":{},"top":{},"width":{},"height":{}}})", low.x, static_cast<float>(height) - high.y,
                         high.x - low.x, high.y - low.y);
    return answer.c_str();
}
