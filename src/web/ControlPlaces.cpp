// The page's test seam: Module.ccall('kw_control_place', 'string', ['string'], [name])
// gives where a player would press that control, as JSON {left, top, width, height} in
// the canvas's pixels from its top-left corner ("" when it does not show). The test maps
// that onto the page, whose layout of the canvas it sees.
#include <emscripten.h>
#include <fmt/format.h>

#include <string>

#include "desktop/ControlPlaces.h"
#include "engine/Engine.h"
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
    if (const auto place = kw::PressPlace(*kw::offered, nameOrPath)) {
        const float screenHeight = static_cast<float>(kw::offered->screenSize().y);
        answer = fmt::format(R"({{"left":{},"top":{},"width":{},"height":{}}})", place->min.x, screenHeight - place->max.y,
                             place->size().x, place->size().y);
    }
    return answer.c_str();
}
