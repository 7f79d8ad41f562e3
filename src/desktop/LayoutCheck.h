#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace kw {

class Engine;
class GlyphAtlas;

// One thing a player would stumble on in the screen as it stands.
struct LayoutFault {
    std::string what;    // the kind of fault, in words
    std::string widget;  // path of the widget at fault, from its canvas
    std::string other;   // path of the other widget in it, or empty
    std::string text;    // a label's text, for the faults of texts
};

// Looks at every canvas of the running engine as it would be drawn now, at the
// engine's screen size, and lists:
// - a control or a label's ink covered by a widget drawn later that is not its
//   own child and not a veil (an untextured image one can see through, as the
//   tint over a locked item), or a control laid over a widget drawn earlier
//   that is not what it sits on (nor an image that takes no touch, as a marker
//   floating over the world);
// - a control smaller than 48 pixels either way, or not wholly on the screen
//   and on the panel it sits on;
// - a label whose text, laid out in the real font, spills out of its rectangle,
//   or has a line that begins with closing punctuation;
// - two texts or controls, neither inside the other, closer than 6 pixels
//   (they read as one: "LEVEL1"), and a button's text nearer its sides than
//   a quarter of its line's height (at least 8 pixels).
// What is drawn before the last widget that fills the whole screen (a dialog's
// dimming layer, a loading screen) is out of play and not looked at; so is a
// widget out of sight: off the screen, or running off its edge with its part
// on it wholly under one opaque widget drawn later (the covers either side of
// a sliding strip).
//
// `inSight`: points of the picture under the canvases that must stay in view
// (the runner in the gym), named, in screen pixels from the bottom-left; a
// widget that is not a veil and covers one is a fault too, unless the whole
// screen is dimmed or covered (a dialog is open).
struct SightPoint {
    std::string name;
    glm::vec2 screen{0.0f};
};
std::vector<LayoutFault> CheckLayout(Engine& engine, GlyphAtlas& atlas, const std::vector<SightPoint>& inSight = {});

std::string Describe(const LayoutFault& fault);

}  // namespace kw
