#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>

namespace kw {

class Engine;
class GlyphAtlas;
class LocalizationManager;

// How a level ended, as the result dialog says it.
struct LevelVerdicts {
    std::set<int> won;
    std::set<int> failed;
};

// What a game that is still a game keeps true after every step of play, and what
// the play has reached so far. Call Check between steps, on the fixed clock.
class PlayWatch {
public:
    // Longer than any timed change the game promises (the launch notice, the
    // splash, a load, a typing page) lasts with nothing to press.
    static constexpr double kLongestWaitSeconds = 10.0;
    // How far the resident memory may grow past the highest reading taken
    // before every scene had been entered once.
    static constexpr long kMemoryGrowthBytes = 768L << 20;
    // The layout of the screen on show is checked once in each span of this
    // many frames, at the first look in it at which nothing on the canvases
    // moves: laying out every text in the real font costs too much to run
    // after every line. Spans of the frame count, so a replay checks where its run did.
    static constexpr long kLayoutEveryFrames = 240;

    explicit PlayWatch(Engine& engine);
    ~PlayWatch();

    // From now on the layout check is one of the rules too (see kLayoutEveryFrames).
    void CheckLayouts() { checksLayouts_ = true; }

    // The first rule the game breaks now, said plainly; none while all hold.
    // Looks only once a frame has run since it last looked.
    std::optional<std::string> Check();

    const std::set<std::string>& scenesEntered() const { return scenesEntered_; }
    const std::set<int>& levelsStarted() const { return levelsStarted_; }
    const LevelVerdicts& verdicts() const { return verdicts_; }

private:
    std::optional<std::string> Stuck();
    std::optional<std::string> LevelJustStarted();
    std::optional<std::string> SavedValues();
    std::optional<std::string> Language();
    std::optional<std::string> Memory();
    std::optional<std::string> Layout();
    void NoteVerdict();
    int LevelOnShow() const;  // the gym's level whose stations are on show, or 0

    Engine& engine_;
    long checkedFrame_ = -1;
    bool checksLayouts_ = false;
    long layoutSpan_ = -1;  // the last span of frames checked
    std::unique_ptr<GlyphAtlas> font_;  // none on a machine without a font that covers Chinese
    bool fontSought_ = false;
    std::optional<double> nothingToPressSince_;  // unscaled time
    std::string scene_;
    int level_ = 0;  // on show at the last look
    bool gameOver_ = false;
    long firstResidentBytes_ = -1;
    const LocalizationManager* tableOf_ = nullptr;
    std::unordered_set<std::string> chineseOnly_, englishOnly_;
    std::set<std::string> scenesEntered_;
    std::set<int> levelsStarted_;
    LevelVerdicts verdicts_;
};

}  // namespace kw
