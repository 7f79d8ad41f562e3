#include "MonkeyMoves.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "SceneQueries.h"
#include "gameplay/IntelligentDistanceCalculator.h"
#include "engine/Engine.h"
#include "engine/Joystick.h"
#include "engine/ThirdPersonController.h"

namespace kw {

namespace {

// A button whose press ends the process: the monkey plays on instead.
constexpr std::array kLeavesTheGame = {"Yes_ExitButton_OnClick"};
// The station's two tap buttons, due in turn.
constexpr const char* kTapRight = "IncrementTextButtonRight";
constexpr const char* kTapLeft = "IncrementTextButtonLeft";
// The jogging level's SPRINT, held while steering, fills the bar.
constexpr const char* kSprint = "sprintButton";
// Seconds between the taps of a player out to win: a repetition each two.
constexpr double kWinningTapLow = 0.12, kWinningTapHigh = 0.3;

// Texts a player or a hostile one may type: empty, blank, long, Unicode, markup, numbers.
const std::vector<std::string>& HostileTexts() {
    static const std::vector<std::string> texts = {
        "", "   ", std::string(300, 'W'), "名字 🙂 Ünïcödé ﷽", "'; DROP TABLE players; --", "%s%s%n{}",
        "<b>bold</b>", "-1", "99999999999999999999", "0", "\xe2\x80\xae" "reversed", "a\tb",
    };
    return texts;
}

// The jogging or swimming level's bar, on show while it can be filled.
bool BarOnShow(Engine& engine) {
    const GameObject* bar = FindLiveObject(engine, "exericesFilBar");
    return bar && bar->activeInHierarchy();
}

bool HasDestination(Engine& engine) {
    const auto* guide = FindLiveComponent<IntelligentDistanceCalculator>(engine, true);
    return guide && guide->targetDestination && FindLiveComponent<ThirdPersonController>(engine);
}

}  // namespace

MonkeyMove MonkeyMoves::Next() {
    clicking_.clear();
    std::vector<VisibleControl> buttons, fields;
    std::vector<std::string> taps;  // the station's tap buttons on show: the due one, or both before the first tap
    for (VisibleControl& control : VisibleControls(engine_)) {
        if (control.address.empty() || std::find(kLeavesTheGame.begin(), kLeavesTheGame.end(), control.name) != kLeavesTheGame.end())
            continue;
        if (!control.isInputField) seen_.insert(control.name);
        if (control.name == kTapRight || control.name == kTapLeft) taps.push_back(control.name);
        (control.isInputField ? fields : buttons).push_back(std::move(control));
    }
    const bool station = !taps.empty();
    const bool stick = FindLiveComponent<Joystick>(engine_) != nullptr;
    const bool bar = stick && BarOnShow(engine_);
    const bool destination = stick && HasDestination(engine_);
    const bool work = station || bar;
    if (work && !workOnShow_) aim_ = static_cast<Aim>(Whole(0, 2));
    workOnShow_ = work;
    // Out to win, a player mostly works; out to lose, it lets the time pass;
    // else it does as anywhere, and mostly leaves the level soon.
    const double working = work && aim_ == Aim::Win ? 400.0 : 0.0;
    const double waiting = work && aim_ == Aim::Lose ? 60.0 : 2.0;
    // Weights of: click, tap the station, fill the bar, type, steer, walk to the destination, sprint, back key, wait, reward.
    const std::array<double, 10> weights = {
        buttons.empty() ? 0.0 : 10.0, station ? working : 0.0, bar ? working : 0.0, fields.empty() ? 0.0 : 3.0,
        stick ? 3.0 : 0.0, destination ? 6.0 : 0.0, stick ? 1.0 : 0.0, 1.0, waiting, 1.0,
    };
    switch (std::discrete_distribution<int>(weights.begin(), weights.end())(random_)) {
        case 0: return Click(buttons);
        case 1: return TapStation(taps);
        case 2: return FillBar();
        case 3: return Type(fields);
        case 4: return Steer();
        case 5: return {fmt::format("walk-to-destination {:.1f}", Uniform(3, 30))};
        case 6: return {fmt::format("hold shift {:.2f}", Uniform(0.3, 3))};
        case 7: return {"key escape"};
        // Shorter than the splash, so that no scene passes between two looks.
        case 8: return {fmt::format("wait {:.2f}", Uniform(0.05, 3))};
        default: return {"host-reward"};
    }
}

void MonkeyMoves::Carried() { pressed_.insert(clicking_.begin(), clicking_.end()); }

MonkeyMove MonkeyMoves::Click(const std::vector<VisibleControl>& buttons) {
    std::vector<double> weights;
    for (const VisibleControl& button : buttons) weights.push_back(pressed_.count(button.name) ? 1.0 : 12.0);
    const VisibleControl& chosen = buttons[std::discrete_distribution<size_t>(weights.begin(), weights.end())(random_)];
    clicking_.push_back(chosen.name);
    return {"click " + chosen.address, fmt::format("wait {:.2f}", Uniform(0.02, 1))};
}

// The other shows WAIT over it meanwhile, and takes no count.
MonkeyMove MonkeyMoves::TapStation(const std::vector<std::string>& taps) {
    const std::string& tap = taps[Whole(0, static_cast<int>(taps.size()) - 1)];
    clicking_.push_back(tap);
    return {"click " + tap, fmt::format("wait {:.3f}", Uniform(kWinningTapLow, kWinningTapHigh))};
}

// Sideways, and with SPRINT held where the level has one: the bar fills meanwhile.
MonkeyMove MonkeyMoves::FillBar() {
    const std::string stick = fmt::format("stick {} 0 {:.2f}", Whole(0, 1) ? 1 : -1, Uniform(1, 8));
    const GameObject* sprint = FindLiveObject(engine_, kSprint);
    if (!sprint || !sprint->activeInHierarchy()) return {stick};
    return {"press shift", stick, "release shift"};
}

MonkeyMove MonkeyMoves::Type(const std::vector<VisibleControl>& fields) {
    const VisibleControl& field = fields[Whole(0, static_cast<int>(fields.size()) - 1)];
    return {"type " + field.address + " " + AnyText()};
}

std::string MonkeyMoves::AnyText() {
    if (Whole(0, 2) > 0) return HostileTexts()[Whole(0, static_cast<int>(HostileTexts().size()) - 1)];
    std::string text;
    for (int i = Whole(1, 16); i > 0; --i) text += static_cast<char>(Whole('!', '~'));
    return text;
}

MonkeyMove MonkeyMoves::Steer() {
    const double angle = Uniform(0, 6.283185307179586);
    return {fmt::format("stick {:.2f} {:.2f} {:.2f}", std::cos(angle), std::sin(angle), Uniform(0.2, 3))};
}

}  // namespace kw
