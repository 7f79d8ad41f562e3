/*
 * Holds a running game to a set of rules, at most once a frame, and tallies scenes entered and
 * levels started, won and lost. Check notes a fresh verdict first, then runs the rules in a fixed
 * order and returns the first one broken as text. The rules keep state between checks (the scene
 * and level last seen, since when nothing could be pressed, the memory mark), so they judge
 * changes as well as the present screen.
 */
#include "PlayWatch.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "VisibleControls.h"
#include "desktop/FontLocator.h"
#include "desktop/GlyphAtlas.h"
#include "desktop/LayoutCheck.h"
#include "engine/Animation.h"
#include "localization/LocalizationManager.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "scenes/GameScenes.h"
#include "state/GameConstants.h"
#include "state/LevelConstants.h"
#include "state/PrefKeys.h"

namespace kw {

namespace {

using Broken = std::optional<std::string>;

// The second number in statm counts resident pages: 25600 of them at 4096 bytes make 104857600. -1
// tells Memory there is no reading.
long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return -1;
    return resident * sysconf(_SC_PAGESIZE);
}

// The texts of `mine` that the other language does not share.
std::unordered_set<std::string> OnlyIn(const std::unordered_map<std::string, std::string>& mine,
                                       const std::unordered_map<std::string, std::string>& other) {
    // Compared by text and not by key, so a word both tables hold, even under different keys,
    // belongs to neither set.
    std::unordered_set<std::string> theirs;
    for (const auto& [key, text] : other) theirs.insert(text);
    std::unordered_set<std::string> only;
    for (const auto& [key, text] : mine)
        if (!theirs.count(text)) only.insert(text);
    return only;
}

// Whether a widget slides or fades now: a screen half-way through is no layout.
bool CanvasesMove(Engine& engine) {
    if (const auto* tweens = engine.FindSystem<TweenSystem>(); tweens && tweens->running() > 0) return true;
    bool moving = false;
    // An animation with no canvas above it does not hold up the layout check.
    engine.ForEachLiveComponent([&](Component& c) {
        const auto* animation = dynamic_cast<Animation*>(&c);
        moving = moving || (animation && animation->isPlaying() && Canvas::RootOf(animation->gameObject()));
    });
    return moving;
}

}  // namespace

PlayWatch::PlayWatch(Engine& engine) : engine_(engine) {}
PlayWatch::~PlayWatch() = default;

std::optional<std::string> PlayWatch::Check() {
    // Between frames (right after a click) the player has seen nothing new yet.
    const long frame = static_cast<long>(engine_.time().frameCount);
    if (frame == checkedFrame_) return std::nullopt;
    checkedFrame_ = frame;
    // Before the rules, so that a verdict is tallied even in a frame where one of them breaks and
    // ends the check.
    NoteVerdict();
    for (auto rule : {&PlayWatch::Stuck, &PlayWatch::LevelJustStarted, &PlayWatch::SavedValues, &PlayWatch::Language,
                      &PlayWatch::Memory, &PlayWatch::Layout})
        if (Broken broken = (this->*rule)()) return broken;
    return std::nullopt;
}

Broken PlayWatch::Stuck() {
    const double now = engine_.time().unscaledTime;
    if (AnyUsableControl(engine_)) {
        nothingToPressSince_.reset();
        return std::nullopt;
    }
    // A time scale of zero gets no grace period. Otherwise the wait runs in unscaled time, so
    // slowed play cannot stretch it, and one usable control clears it.
    if (engine_.time().timeScale == 0) return "stuck: time stands still and nothing on show can be pressed";
    if (!nothingToPressSince_) nothingToPressSince_ = now;
    if (now - *nothingToPressSince_ > kLongestWaitSeconds)
        return fmt::format("stuck: nothing to press for {:.1f} s in scene \"{}\"", now - *nothingToPressSince_,
                           engine_.activeSceneName());
    return std::nullopt;
}

Broken PlayWatch::LevelJustStarted() {
    const std::string scene = engine_.activeSceneName();
    const bool entered = scene != scene_;
    if (entered) scenesEntered_.insert(scene);
    scene_ = scene;
    // A level starts when its stations come on show (the gym may open on a story first).
    const int shown = scene == "GamePlay" ? LevelOnShow() : 0;
    // After an opening story, `shown` turns from 0 to, say, 3 when the stations appear, and the
    // start is noted then.
    const bool started = shown != 0 && (entered || shown != level_);
    level_ = shown;
    if (!started) return std::nullopt;
    levelsStarted_.insert(shown);
    gameOver_ = GameConstants::isGameOver;
    if (GameConstants::isGameOver || GameConstants::levelComplete)
        return fmt::format("level {} started unplayable: isGameOver {}, levelComplete {}", shown,
                           GameConstants::isGameOver, GameConstants::levelComplete);
    return std::nullopt;
}

int PlayWatch::LevelOnShow() const {
    // Levels count from 1 but the children from 0: level 3 is LevelsObject[2].
    for (int level = 1; level <= LevelConstants::kLevelCount; ++level)
        if (const GameObject* shown = engine_.FindPath(fmt::format("LevelsObject[{}]", level - 1)); shown && shown->activeInHierarchy())
            return level;
    return 0;
}

// The level on show, not levelNo: a completion has moved that on to the next level by now.
void PlayWatch::NoteVerdict() {
    // Only the step from not over to over counts, so a game that stays over for many frames gives
    // one verdict.
    const bool over = engine_.activeSceneName() == "GamePlay" && GameConstants::isGameOver;
    if (const int shown = over && !gameOver_ ? LevelOnShow() : 0)
        (GameConstants::levelComplete ? verdicts_.won : verdicts_.failed).insert(shown);
    gameOver_ = over;
}

Broken PlayWatch::SavedValues() {
    Preferences& prefs = engine_.prefs();
    if (prefs.HasKey(PrefKeys::cash) && prefs.GetInt(PrefKeys::cash) < 0)
        return fmt::format("saved cash is negative: {}", prefs.GetInt(PrefKeys::cash));
    if (prefs.HasKey(PrefKeys::unlocklevel) && prefs.GetInt(PrefKeys::unlocklevel) < 1)
        return fmt::format("saved unlocklevel is below 1: {}", prefs.GetInt(PrefKeys::unlocklevel));
    if (prefs.HasKey(PrefKeys::chosenCar)) {
        const int chosen = prefs.GetInt(PrefKeys::chosenCar);
        // Characters count from 1 and their ownership keys from 0: character 3 needs car(2) to be
        // 1, and the first needs no key.
        if (chosen > 1 && prefs.GetInt(PrefKeys::car(chosen - 1)) != 1)
            return fmt::format("the chosen character {} is not owned", chosen);
    }
    return std::nullopt;
}

Broken PlayWatch::Language() {
    const LocalizationManager* table = LocalizationManager::_instance.get();
    if (!table) return std::nullopt;
    if (table != tableOf_) {
        tableOf_ = table;
        chineseOnly_ = OnlyIn(table->dic1, table->dic2);
        englishOnly_ = OnlyIn(table->dic2, table->dic1);
    }
    const bool chinese = engine_.prefs().GetString(PrefKeys::lang, table->language) == LocalizationManager::chinese;
    const auto& foreign = chinese ? englishOnly_ : chineseOnly_;
    Broken broken;
    engine_.ForEachLiveComponent([&](Component& c) {
        auto* label = dynamic_cast<Text*>(&c);
        // The whole label must equal a text only the other language has; the first such label is
        // the one reported.
        if (broken || !label || !Canvas::RootOf(label->gameObject()) || !foreign.count(label->text)) return;
        broken = fmt::format("\"{}\" on {} is not in the language \"{}\"", label->text, label->gameObject().name(),
                             chinese ? "zh" : "en");
    });
    return broken;
}

Broken PlayWatch::Memory() {
    const long resident = ResidentBytes();
    if (resident < 0) return std::nullopt;
    // Every scene's first load may take what it needs: the bound holds from then on.
    if (scenesEntered_.size() < GameSceneNames().size() || firstResidentBytes_ < 0)
        firstResidentBytes_ = std::max(firstResidentBytes_, resident);
    // While the mark still rises, this difference is never above zero. Later, a mark of 300 MB and
    // a reading of 500 MB differ by 200, the shift by 20 turning bytes into MB.
    if (resident - firstResidentBytes_ > kMemoryGrowthBytes)
        return fmt::format("memory grew by {} MB", (resident - firstResidentBytes_) >> 20);
    return std::nullopt;
}

Broken PlayWatch::Layout() {
    const long span = checkedFrame_ / kLayoutEveryFrames;
    if (!checksLayouts_ || span == layoutSpan_ || CanvasesMove(engine_)) return std::nullopt;
    // Set only once the canvases rest: a frame with something moving leaves the span open for the
    // next one to try. Were a span 30 frames, frames 60 to 89 would share span 2 and one check.
    layoutSpan_ = span;
    if (!fontSought_) {
        // Set before the search, so a font that is missing or fails to open is not sought again,
        // and layouts then go unchecked.
        fontSought_ = true;
        std::string error;
        if (const auto face = FindChineseFont("中文")) font_ = GlyphAtlas::Open(*face, error);
    }
    if (!font_) return std::nullopt;
    const std::vector<LayoutFault> faults = CheckLayout(engine_, *font_);
    if (faults.empty()) return std::nullopt;
    return fmt::format("layout of \"{}\": {}", engine_.activeSceneName(), Describe(faults.front()));
}

}  // namespace kw
