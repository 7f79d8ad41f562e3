#pragma once
#include <future>
#include <optional>
#include <vector>

#include "journal/SetRecord.h"
#include "menus/ProgressLayout.h"
#include "engine/Component.h"

namespace kw {

class GameObject;
class Journal;
class RectTransform;
class SoundManagerScript;
class Text;

// The progress screen, opened from the main menu: a chart of active minutes
// for the last 14 days with the line at a day's share of 150 minutes a week,
// the totals, the streak, the best set of each exercise and the last sets.
// With no sets yet it says how to start. Its rows follow the player's text
// size. Each opening asks the journal for a fresh report and fills the screen
// when the answer comes, a frame or so later.
class ProgressScreen : public Component {
public:
    // One line of a list of sets.
    struct SetRow {
        GameObject* row = nullptr;
        Text* date = nullptr;
        Text* exercise = nullptr;
        Text* reps = nullptr;
        Text* time = nullptr;
        Text* verdict = nullptr;  // none in the list of bests
    };

    Journal* journal = nullptr;
    SoundManagerScript* soundManager_Script = nullptr;
    GameObject* mainMenu_UI = nullptr;
    GameObject* MainMenu_Objects = nullptr;
    GameObject* history = nullptr;    // everything but the empty-journal hint
    GameObject* emptyHint = nullptr;
    Text* sets_Text = nullptr;
    Text* reps_Text = nullptr;
    Text* minutes_Text = nullptr;
    Text* streak_Text = nullptr;
    Text* kcal_Text = nullptr;
    // What the estimate above says: burnt by the sets moved along, or what the
    // tapped ones would have burnt "if you moved along"; and the note under the list.
    Text* kcalCaption_Text = nullptr;
    Text* estimateNote_Text = nullptr;
    std::vector<RectTransform*> chartBars;  // oldest first, growing up from the chart's floor
    std::vector<Text*> chartDays;
    RectTransform* goalLine = nullptr;
    float chartHeight = 0;
    std::vector<SetRow> bestRows;
    std::vector<SetRow> recentRows;
    Text* recentTitle_Text = nullptr;  // says how many of the last sets the list holds
    ProgressLayout layout;

    void OnEnable() override;
    void Update() override;
    void ProgressBackButton_OnClick();

    void Fill(const ProgressReport& report);
    void PutEstimate(const ProgressReport& report);

private:
    void LayOut();

    std::shared_future<ProgressReport> pending_;
    std::optional<ProgressReport> last_;  // the last answer filled in
    float laidOutFor_ = 0;                // the text size the layout is for
    int recentShown_ = 0;                 // rows of last sets the list has room for
};

}  // namespace kw
