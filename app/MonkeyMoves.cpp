#include "MonkeyMoves.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "SceneQueries.h"
#include "gameplay/IntelligentDistanceCalculator.h"
#include "platform/Engine.h"
#include "platform/Joystick.h"
#include "platform/ThirdPersonController.h"

namespace kw {

namespace {

// A button whose press ends the process: the monkey plays on instead.
constexpr std::array kLeavesTheGame = {"Yes_ExitButton_OnClick"};
// The station's two tap buttons, pressed in turn.
constexpr const char* kTapRight = "IncrementTextButtonRight";
constexpr const char* kTapLeft = "IncrementTextButtonLeft";

// Texts a player or a hostile one may type: empty, blank, long, Unicode, markup, numbers.
const std::vector<std::string>& HostileTexts() {
    static const std::vector<std::string> texts = {
        "", "   ", std::string(300, 'W'), "名字 🙂 Ünïcödé ﷽", "'; DROP TABLE players; --", "%s%s%n{}",
        "<b>bold</b>", "-1", "99999999999999999999", "0", "\xe2\x80\xae" "reversed", "a\tb",
    };
    return texts;
}

bool HasDestination(Engine& engine) {
    const auto* guide = FindLiveComponent<IntelligentDistanceCalculator>(engine, true);
    return guide && guide->targetDestination && FindLiveComponent<ThirdPersonController>(engine);
}

}  // namespace

Move MonkeyMoves::Next() {
    clicking_.clear();
    std::vector<VisibleControl> buttons, fields;
    int stationButtons = 0;
    for (VisibleControl& control : VisibleControls(engine_)) {
        if (control.address.empty() || std::find(kLeavesTheGame.begin(), kLeavesTheGame.end(), control.name) != kLeavesTheGame.end())
            continue;
        if (!control.isInputField) seen_.insert(control.name);
        stationButtons += control.name == kTapRight || control.name == kTapLeft;
        (control.isInputField ? fields : buttons).push_back(std::move(control));
    }
    const bool station = stationButtons == 2;
    const bool stick = FindLiveComponent<Joystick>(engine_) != nullptr;
    const bool destination = stick && HasDestination(engine_);
    // A player at a station mostly taps; the monkey too, or it would win no level.
    // Weights of: click, tap the station, type, steer, walk to the destination, sprint, back key, wait, reward.
    const std::array<double, 9> weights = {
        buttons.empty() ? 0.0 : 10.0, station ? 80.0 : 0.0, fields.empty() ? 0.0 : 3.0,
        stick ? 3.0 : 0.0, destination ? 6.0 : 0.0, stick ? 1.0 : 0.0, 1.0, 2.0, 1.0,
    };
    switch (std::discrete_distribution<int>(weights.begin(), weights.end())(random_)) {
        case 0: return Click(buttons);
        case 1: return TapStation();
        case 2: return Type(fields);
        case 3: return Steer();
        case 4: return {fmt::format("walk-to-destination {:.1f}", Uniform(3, 30))};
        case 5: return {fmt::format("hold shift {:.2f}", Uniform(0.3, 3))};
        case 6: return {"key escape"};
        // Shorter than the splash, so that no scene passes between two looks.
        case 7: return {fmt::format("wait {:.2f}", Uniform(0.05, 3))};
        default: return {"host-reward"};
    }
}

void MonkeyMoves::Carried() { pressed_.insert(clicking_.begin(), clicking_.end()); }

Move MonkeyMoves::Click(const std::vector<VisibleControl>& buttons) {
    std::vector<double> weights;
    for (const VisibleControl& button : buttons) weights.push_back(pressed_.count(button.name) ? 1.0 : 12.0);
    const VisibleControl& chosen = buttons[std::discrete_distribution<size_t>(weights.begin(), weights.end())(random_)];
    clicking_.push_back(chosen.name);
    return {"click " + chosen.address, fmt::format("wait {:.2f}", Uniform(0.02, 1))};
}

Move MonkeyMoves::TapStation() {
    const char* tap = nextTapRight_ ? kTapRight : kTapLeft;
    nextTapRight_ = !nextTapRight_;
    clicking_.push_back(tap);
    return {std::string("click ") + tap, fmt::format("wait {:.3f}", Uniform(0.1, 0.6))};
}

Move MonkeyMoves::Type(const std::vector<VisibleControl>& fields) {
    const VisibleControl& field = fields[Whole(0, static_cast<int>(fields.size()) - 1)];
    return {"type " + field.address + " " + AnyText()};
}

std::string MonkeyMoves::AnyText() {
    if (Whole(0, 2) > 0) return HostileTexts()[Whole(0, static_cast<int>(HostileTexts().size()) - 1)];
    std::string text;
    for (int i = Whole(1, 16); i > 0; --i) text += static_cast<char>(Whole('!', '~'));
    return text;
}

Move MonkeyMoves::Steer() {
    const double angle = Uniform(0, 6.283185307179586);
    return {fmt::format("stick {:.2f} {:.2f} {:.2f}", std::cos(angle), std::sin(angle), Uniform(0.2, 3))};
}

}  // namespace kw
