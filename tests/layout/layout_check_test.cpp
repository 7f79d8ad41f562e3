// The layout check on small hand-made screens: what it must report, and the
// deliberate looks (a dialog's dimming, a tint, a cover) it must let be.
#include <gtest/gtest.h>

#include <functional>

#include "CoreTestSupport.h"
#include "desktop/FontLocator.h"
#include "desktop/GlyphAtlas.h"
#include "desktop/LayoutCheck.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "ui/UiBuilder.h"

namespace kw::testing {
namespace {

// Builds small canvases from a table of lambdas, runs CheckLayout on each and compares the
// described faults with the strings the row expects. One glyph atlas serves the whole table, while
// each row gets its own headless 1280x720 engine, in which its lambda is registered as a scene,
// loaded and run for one frame before the check. Whole lists are compared, so a missing, extra or
// reordered fault fails the row, and an empty list demands silence.
struct Case {
    const char* what;
    std::function<void(GameObject& canvas)> build;
    std::vector<std::string> expected;  // Describe() of each fault, in order
    // Named points in screen pixels that no panel may hide; {640, 360} is the middle of the test's
    // screen. Rows that leave this out pass no points.
    std::vector<SightPoint> inSight = {};
};

const Case kCases[] = {
    {"a button half under a later panel",
     [](GameObject& c) {
         // The button spans x -100 to 100 and the panel 50 to 250, so the later panel hides the
         // button's right-hand 50 units.
         MakeButton(c, "play", Place::Centered({0, 0}, {200, 80}), "", nullptr);
         MakePanel(c, "values", Place::Centered({150, 0}, {200, 200}), ui::kPanel);
     },
     {"canvas/play: covered by canvas/values"}},
    {"a button over a label and a panel drawn before it",
     [](GameObject& c) {
         MakePanel(c, "music", Place::Centered({-300, 0}, {300, 300}), ui::kPanel);
         // The label starts at x -150, just where the panel ends, so those two do not overlap. The
         // button, from -200 to 100, crosses both, and the label is also reported as covered.
         MakeLabel(c, "row", Place::Centered({0, 0}, {300, 60}), "Strength 20%", 30);
         MakeButton(c, "buy", Place::Centered({-50, 0}, {300, 80}), "", nullptr);
     },
     {"canvas/row: covered by canvas/buy", "canvas/buy: laid over canvas/music", "canvas/buy: laid over canvas/row"}},
    {"a label over another label, both children of one button",
     [](GameObject& c) {
         Button& b = MakeButton(c, "car", Place::Centered({0, 0}, {200, 100}), "Rookie", nullptr);
         // The lock fills the button but is translucent (alpha 200), so the expected fault names
         // the lock's text as the cover, not the lock itself.
         Image& lock = MakePanel(b.gameObject(), "lock", Place::Fill(), {20, 20, 24, 200});
         MakeLabel(lock.gameObject(), "Text", Place::Fill(), "LOCKED", 24);
     },
     {"canvas/car/Text: covered by canvas/car/lock/Text"}},
    {"a text too long for its rectangle",
     [](GameObject& c) { MakeLabel(c, "title", Place::Centered({0, 0}, {120, 40}), "A title far too long to fit", 30); },
     {"canvas/title: text does not fit its rectangle (\"A title far too long to fit\")"}},
    {"a small button, and one hanging off its panel and the screen",
     [](GameObject& c) {
         MakeButton(c, "x", Place::Centered({0, 0}, {40, 40}), "", nullptr);
         Image& window = MakePanel(c, "window", Place::At({1, 0}, {0, 200}, {300, 200}), ui::kDialog);
         // Its right edge lies 60 past the window's, which is itself the screen's edge, so one
         // button must give two separate faults.
         MakeButton(window.gameObject(), "lang", Place::At({1, 0}, {60, 10}, {160, 60}), "", nullptr);
     },
     {"canvas/x: smaller than 48 px", "canvas/window/lang: not wholly on the screen",
      "canvas/window/lang: sticks out of canvas/window"}},
    {"a dialog's dimming over the menu, a tint over a button, a cover over a strip's far end",
     [](GameObject& c) {
         // This reaches 60 past the screen's right edge, but the opaque cover, 190 wide and drawn
         // later, hides all of it that is on the screen, so no fault is due.
         MakeButton(c, "offPage", Place::At({1, 0.5f}, {60, 0}, {150, 150}), "", nullptr);
         MakePanel(c, "cover", Place::At({1, 0.5f}, {0, 0}, {190, 220}), {22, 30, 42, 255});
         Button& b = MakeButton(c, "level", Place::Centered({0, 0}, {150, 150}), "", nullptr);
         MakePanel(b.gameObject(), "tint", Place::Fill(), {15, 15, 20, 200});
         MakeButton(c, "menu", Place::Centered({-400, 0}, {200, 80}), "", nullptr);
         // The dimming is drawn after the menu button, and the window then covers that button
         // completely; neither may be reported.
         Image& dim = MakePanel(c, "dialog", Place::Fill(), {0, 0, 0, 160});
         MakePanel(dim.gameObject(), "window", Place::Centered({-400, 0}, {400, 300}), ui::kDialog);
     },
     {}},
    {"a panel over the runner in the middle, and a tint beside it",
     [](GameObject& c) {
         MakePanel(c, "musicPlayer", Place::Centered({100, 0}, {420, 300}), ui::kPanel);
         // Spans pixels 290 to 390 across, so it lies over the shadow's point at 340, but at alpha
         // 120 that point still counts as seen.
         MakePanel(c, "tint", Place::Centered({-300, 0}, {100, 100}), {0, 0, 0, 120});
     },
     {"canvas/musicPlayer: hides the runner"},
     {{"the runner", {640, 360}}, {"the runner's shadow", {340, 360}}}},
    {"a caption and its figure running together, and a button touching the one above it",
     [](GameObject& c) {
         MakeLabel(c, "levelCaption", Place::At({0, 1}, {24, -40}, {110, 60}), "LEVEL", 30, ui::kTextLight,
                   TextAnchor::MiddleRight);
         // Starts at x 132 while the caption's rectangle ends at 134, and the two alignments push
         // the texts towards each other.
         MakeLabel(c, "level", Place::At({0, 1}, {132, -40}, {90, 60}), "10", 40, ui::kTextLight, TextAnchor::MiddleLeft);
         MakeButton(c, "joystickSide", Place::Centered({0, 0}, {440, 64}), "Joystick: left", nullptr);
         MakeButton(c, "ok", Place::Centered({0, -70}, {200, 72}), "OK", nullptr);
     },
     {"canvas/levelCaption: too near canvas/level", "canvas/joystickSide: too near canvas/ok"}},
    {"a text that fills its button edge to edge",
     [](GameObject& c) {
         Button& music = MakeButton(c, "music", Place::Centered({0, 0}, {150, 90}), "", nullptr);
         MakeLabel(music.gameObject(), "name", Place::Fill(4), "MUSIC OFF", 28);
     },
     {"canvas/music/name: text too near the sides of canvas/music (\"MUSIC OFF\")"}},
    {"texts and buttons apart, each text well inside its button",
     [](GameObject& c) {
         MakeLabel(c, "levelCaption", Place::At({0, 1}, {24, -40}, {110, 60}), "LEVEL", 26, ui::kTextLight,
                   TextAnchor::MiddleLeft);
         MakeLabel(c, "level", Place::At({0, 1}, {146, -40}, {80, 60}), "10", 38, ui::kTextLight, TextAnchor::MiddleLeft);
         MakeButton(c, "joystickSide", Place::Centered({0, 0}, {440, 64}), "Joystick: left", nullptr, ui::kButtonAlt, 26);
         // Its top is at -48 and the button above ends at -32: a gap of 16 passes, where the gap
         // of 2 in the earlier row is a fault.
         MakeButton(c, "ok", Place::Centered({0, -84}, {200, 72}), "OK", nullptr);
         MakeButton(c, "music", Place::Centered({400, 0}, {150, 90}), "MUSIC OFF", nullptr, ui::kButtonAlt, 24);
     },
     {}},
    {"a hint running onto a panel beside it, and a count on its own backing",
     [](GameObject& c) {
         MakePanel(c, "musicPlayer", Place::Centered({300, 0}, {380, 280}), ui::kPanel);
         GameObject& bar = MakeGroup(c, "bar", Place::Centered({0, 150}, {540, 36}));
         MakeLabel(bar, "hint", {{0.5f, 0}, {0.5f, 0}, {0, -6}, {760, 40}, {0.5f, 1}}, "Steer left or right, then hold SPRINT (Shift)", 24);
         GameObject& counter = MakeGroup(c, "counter", Place::Centered({-300, -200}, {220, 190}));
         // The backing is the count's sibling, not its parent; a text lying wholly on such a panel
         // is no fault, unlike the hint that runs onto one.
         MakePanel(counter, "back", Place::Fill(), ui::kPanel);
         MakeLabel(counter, "count", Place::Fill(20), "18 / 30", 28);
     },
     {"canvas/bar/hint: text laid over canvas/musicPlayer (\"Steer left or right, then hold SPRINT (Shift)\")"}},
    {"a dialog over the runner",
     [](GameObject& c) { MakePanel(MakePanel(c, "dim", Place::Fill(), {0, 0, 0, 160}).gameObject(), "window", Place::Fill(100), ui::kDialog); },
     {},
     {{"the runner", {640, 360}}}},
};

TEST(LayoutCheck, ReportsHiddenSpilledAndSmallControlsAndLetsDeliberateLooksBe) {
    const auto face = FindChineseFont("中文");
    ASSERT_TRUE(face);
    std::string error;
    const auto atlas = GlyphAtlas::Open(*face, error);
    ASSERT_TRUE(atlas) << error;
    const TempFolder folder = FreshTestFolder();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Engine engine(EngineConfig{.dataDir = folder.path(), .headless = true, .screenSize = {1280, 720}});
        engine.RegisterScene("screen", [&c](Scene& scene) { c.build(MakeCanvas(scene, "canvas", 0)); });
        engine.LoadSceneNow("screen");
        engine.Frame(1.0f / 60.0f);
        std::vector<std::string> seen;
        for (const LayoutFault& fault : CheckLayout(engine, *atlas, c.inSight)) seen.push_back(Describe(fault));
        EXPECT_EQ(seen, c.expected);
    }
}

}  // namespace
}  // namespace kw::testing
