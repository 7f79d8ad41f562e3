// The journal's parts of the scenes: the set tracker in the gym, the result
// dialog's rows about the set, the main menu's progress screen, and the
// notice that sets are not being kept.
#include "scenes/JournalBuilders.h"

#include <string>

#include "gameplay/GamePlayScript.h"
#include "gameplay/WorkoutSetTracker.h"
#include "journal/JournalSystem.h"
#include "journal/ProgressChart.h"
#include "menus/JournalDownload.h"
#include "menus/JournalNotice.h"
#include "menus/MainMenuScript.h"
#include "menus/ProgressScreen.h"
#include "outcome/GameOverScript.h"
#include "outcome/SetSummaryRows.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace kw {

namespace {

constexpr Color32 kBest{255, 214, 90, 255};
constexpr Color32 kBar{90, 200, 90, 255};
constexpr Color32 kGoal{255, 111, 0, 255};
constexpr Color32 kCaption{170, 190, 210, 255};
constexpr Color32 kBox{255, 255, 255, 18};

// The result of GetComponent is dereferenced unchecked, so `widget` must sit on an object that has
// a RectTransform.
RectTransform& RectOf(Component& widget) { return *widget.gameObject().GetComponent<RectTransform>(); }

// ---- The result dialog's rows ---------------------------------------------

constexpr float kRowHeight = 40;

// A caption on the left half of `rows` and its figure on the right, `row` rows down.
Text& SummaryRow(GameObject& rows, const std::string& name, int row, const std::string& caption) {
    // Offsets grow upwards from the parent's top edge, so rows further down get more negative
    // values: row 3 starts at -3 * 40 = -120.
    const float y = -static_cast<float>(row) * kRowHeight;
    // The caption's object is named after the row with "Caption" added, and is made before the
    // figure. BuildSetSummaryRows finds captions by that name and by that order, so changing
    // either breaks its lookups. With the pivot at the top right corner the caption ends 20 left
    // of the middle.
    RectOf(MakeLabel(rows, name + "Caption", Place::At({0.5f, 1}, {-20, y}, {380, kRowHeight}), caption, 24, kCaption,
                     TextAnchor::MiddleRight))
        .pivot = {1, 1};
    Text& value = MakeLabel(rows, name, Place::At({0.5f, 1}, {20, y}, {380, kRowHeight}), "", 28, ui::kTextLight,
                            TextAnchor::MiddleLeft);
    // The pivot at the top left makes the figure start 20 right of the middle, which leaves a gap
    // of 40 between it and its caption.
    RectOf(value).pivot = {0, 1};
    return value;
}

// ---- The progress screen --------------------------------------------------

constexpr float kScreenTop = -16;
// The heights the layout gives each text size, on opening the screen.
constexpr float kLaidOut = 0;

// A cell's place within a row: `x` is its left edge measured from the row's left. ListRow gives
// cells their meaning by index, so an array of columns must run date, exercise, reps, time,
// verdict, whatever their `x`; `name` merely names the object.
struct Column {
    const char* name;
    float x;
    float width;
    TextAnchor alignment;
};

// A rectangle `width` wide at `x`, `y` from the top of its parent; its height is the layout's.
Place FromTop(float x, float y, float width) { return Place::At({0, 1}, {x, y}, {width, kLaidOut}); }

// One line of a list of sets: its cells in columns, laid out from the left, as high as the row.
ProgressScreen::SetRow ListRow(GameObject& list, const std::string& name, const Column* columns, int count) {
    ProgressScreen::SetRow row;
    // Anchored to both ends of the list's top edge, the row takes the list's full width and has no
    // height until the layout gives it one.
    row.row = &MakeGroup(list, name, {{0, 1}, {1, 1}, {0, 0}, {0, kLaidOut}, {0.5f, 1}});
    // Cells start out null and there is room for five: a list with four columns leaves `verdict`
    // null, and a `count` above five would write past the array.
    Text* cells[5] = {};
    for (int i = 0; i < count; ++i) {
        // Anchored from the bottom to the top of the row, a cell follows whatever height the
        // layout gives the row, so the layout has to size just the row.
        Text& cell = MakeLabel(*row.row, columns[i].name, {{0, 0}, {0, 1}, {columns[i].x, 0}, {columns[i].width, 0}, {0, 0.5f}},
                               "", kProgressListFont, ui::kTextLight, columns[i].alignment);
        cells[i] = &cell;
    }
    row.date = cells[0];
    row.exercise = cells[1];
    row.reps = cells[2];
    row.time = cells[3];
    row.verdict = cells[4];
    return row;
}

// `count` rows named name[0], name[1], ..., each handed to the screen and to its layout.
void ListRows(GameObject& list, const std::string& name, const Column* columns, int columnCount, int count,
              std::vector<ProgressScreen::SetRow>& rows, std::vector<RectTransform*>& laidOut) {
    for (int i = 0; i < count; ++i) {
        rows.push_back(ListRow(list, name + "[" + std::to_string(i) + "]", columns, columnCount));
        // The pointer kept is to the row's own component, not into `rows`, so it stays good when
        // the vector grows. Both vectors gain one entry per pass, so starting empty they share
        // their indices.
        laidOut.push_back(rows.back().row->GetComponent<RectTransform>());
    }
}

void TotalsStrip(GameObject& history, ProgressScreen& screen) {
    GameObject& strip = MakePanel(history, "progressTotals", Place::At({0.5f, 1}, {0, -92}, {1232, 84}), ui::kPanel).gameObject();
    // Pointers to members let one loop build the cells and still store each label in its own field
    // of the screen.
    struct Cell {
        const char* name;
        const char* caption;
        Text* ProgressScreen::*field;
        Text* ProgressScreen::*captionField;  // a caption the screen fills in; none: a fixed one
    };
    const Cell cells[] = {
        {"progressSets", "SETS", &ProgressScreen::sets_Text, nullptr},
        {"progressReps", "REPETITIONS", &ProgressScreen::reps_Text, nullptr},
        {"progressMinutes", "ACTIVE MINUTES", &ProgressScreen::minutes_Text, nullptr},
        {"progressStreak", "STREAK", &ProgressScreen::streak_Text, nullptr},
        // Moved along or not, as the sets say: filled in with the figure.
        {"progressKcal", "", &ProgressScreen::kcal_Text, &ProgressScreen::kcalCaption_Text},
    };
    for (int i = 0; i < 5; ++i) {
        // Cell 2 is the middle one: the centres fall at -492, -246, 0, 246 and 492. Cells 236 wide
        // at steps of 246 leave gaps of 10 and take 1220 of the strip's 1232. Another cell needs a
        // new loop bound, a new middle index and a narrower step.
        GameObject& cell = MakeGroup(strip, cells[i].name, Place::At({0.5f, 0.5f}, {(i - 2) * 246.0f, 0}, {236, 80}));
        Text& caption = MakeLabel(cell, "caption", Place::At({0.5f, 1}, {0, -4}, {236, 28}), cells[i].caption, 18, kCaption);
        // A null member pointer marks a fixed caption; following it would be undefined, hence the
        // test. Here it is the kcal cell that hands its caption over.
        if (cells[i].captionField) screen.*cells[i].captionField = &caption;
        screen.*cells[i].field = &MakeLabel(cell, "value", Place::At({0.5f, 0}, {0, 4}, {236, 46}), "", 32);
    }
}

// The totals strip starts 92 down and is 84 high, so it ends at 176; starting at 192 leaves 16
// between them.
constexpr float kColumnTop = -192;  // of the chart and of the list of last sets

void Chart(GameObject& history, ProgressScreen& screen) {
    constexpr float kWidth = 620, kSide = 20;
    // The panel's width less both margins, 620 - 40 = 580, shared evenly among the days. For 14
    // days a slot is about 41.4 wide.
    constexpr float kSlot = (kWidth - 2 * kSide) / ProgressReport::kChartDays;
    ProgressLayout& layout = screen.layout;
    Image& panel = MakePanel(history, "progressChart", FromTop(24, kColumnTop, kWidth), ui::kPanel);
    GameObject& chart = panel.gameObject();
    layout.chart = &RectOf(panel);
    // The number of days is typed into the title and does not follow kChartDays, so the two must
    // be changed together.
    layout.chartTitle = &RectOf(MakeLabel(chart, "title", FromTop(kSide, 0, 400), "ACTIVE MINUTES, LAST 14 DAYS", 20, kCaption,
                                          TextAnchor::MiddleLeft));
    layout.goalCaption = &RectOf(MakeLabel(chart, "goalCaption", Place::At({1, 1}, {-kSide, 0}, {300, kLaidOut}),
                                           "LINE: 150 MINUTES A WEEK", 18, kGoal, TextAnchor::MiddleRight));
    // Stretched across the panel's bottom and 40 narrower than it, the area is 580 wide, the same
    // width kSlot divides. Its children therefore measure `x` from the first slot's left edge,
    // without the margin.
    GameObject& area = MakeGroup(chart, "bars", {{0, 0}, {1, 0}, {0, 0}, {-2 * kSide, kLaidOut}, {0.5f, 0}});
    layout.chartBars = area.GetComponent<RectTransform>();
    for (int i = 0; i < ProgressReport::kChartDays; ++i) {
        // The middle of slot i, since the pieces placed with it have their pivot at half their
        // width: about 20.7 for the first slot.
        const float x = kSlot * (static_cast<float>(i) + 0.5f);
        // The faint box fills the area's whole height and shows how far a bar can reach. The bar
        // below is 6 narrower, stands on the area's bottom edge and begins with no height.
        MakePanel(area, "slot[" + std::to_string(i) + "]", {{0, 0}, {0, 1}, {x, 0}, {kSlot - 6, 0}, {0.5f, 0}}, kBox);
        Image& bar = MakePanel(area, "bar[" + std::to_string(i) + "]", {{0, 0}, {0, 0}, {x, 0}, {kSlot - 12, 0}, {0.5f, 0}}, kBar);
        screen.chartBars.push_back(&RectOf(bar));
        // The day's label hangs from the panel, not from the area, so kSide is added to bring it
        // under its bar.
        Text& day = MakeLabel(chart, "day[" + std::to_string(i) + "]", {{0, 0}, {0, 0}, {kSide + x, 0}, {kSlot, kLaidOut}, {0.5f, 0}},
                              "", 16, kCaption);
        screen.chartDays.push_back(&day);
        // The bar, the label and the label's rectangle for day i are pushed in the same pass, so
        // index i means the same day in the three vectors.
        layout.chartDays.push_back(&RectOf(day));
    }
    // The pivot at half its height centres the 3-high line on whatever height it is moved to. It
    // is built at the area's bottom edge, after the bars.
    screen.goalLine = &RectOf(MakePanel(area, "goalLine", {{0, 0}, {1, 0}, {0, 0}, {0, 3}, {0.5f, 0.5f}}, kGoal));
}

void BestList(GameObject& history, ProgressScreen& screen) {
    Image& panel = MakePanel(history, "progressBests", FromTop(24, 0, 620), ui::kPanel);
    GameObject& list = panel.gameObject();
    screen.layout.bests = &RectOf(panel);
    screen.layout.bestsTitle = &RectOf(MakeLabel(list, "title", FromTop(20, 0, 400), "BEST SETS", 20, kCaption, TextAnchor::MiddleLeft));
    // The date comes first because ListRow reads cells by index, yet at 500 it is the rightmost on
    // screen: exercise, reps, time, date from left to right. It ends at 600, inside the panel's
    // 620.
    const Column columns[] = {{"date", 500, 100, TextAnchor::MiddleLeft},
                              {"exercise", 20, 220, TextAnchor::MiddleLeft},
                              {"reps", 250, 130, TextAnchor::MiddleLeft},
                              {"time", 390, 90, TextAnchor::MiddleLeft}};
    ListRows(list, "progressBest", columns, 4, 7, screen.bestRows, screen.layout.bestRows);
}

void RecentList(GameObject& history, ProgressScreen& screen) {
    constexpr float kHeight = 510;
    GameObject& list = MakePanel(history, "progressRecent", Place::At({1, 1}, {-24, kColumnTop}, {588, kHeight}), ui::kPanel).gameObject();
    // This panel has a fixed height, so the layout gets the number itself, to fit the title, rows
    // and note into.
    screen.layout.recentHeight = kHeight;
    // The screen says how many sets it lists, as many as the text size leaves room for.
    screen.recentTitle_Text = &MakeLabel(list, "title", FromTop(20, 0, 400), "", 20, kCaption, TextAnchor::MiddleLeft);
    screen.layout.recentTitle = &RectOf(*screen.recentTitle_Text);
    // Each column as wide as its widest text at 150 %, a date's four digits included.
    const Column columns[] = {{"date", 20, 80, TextAnchor::MiddleLeft},
                              {"exercise", 108, 170, TextAnchor::MiddleLeft},
                              {"reps", 286, 90, TextAnchor::MiddleLeft},
                              {"time", 384, 56, TextAnchor::MiddleLeft},
                              {"verdict", 448, 124, TextAnchor::MiddleLeft}};
    // Twenty is the most sets the screen can list, since these rows are the ones it has to fill.
    // The columns leave gaps of 8, and the last ends at 448 + 124 = 572 of the panel's 588, so
    // widening one means moving those after it.
    ListRows(list, "progressRecent", columns, 5, 20, screen.recentRows, screen.layout.recentRows);
    // Filled in with the figures: it says how the moved and the tapped sets' estimates are meant.
    screen.estimateNote_Text = &MakeLabel(list, "estimateNote", Place::At({0.5f, 0}, {0, 0}, {560, kLaidOut}), "", 15, kCaption);
    screen.layout.recentNote = &RectOf(*screen.estimateNote_Text);
}

}  // namespace

// Links the two both ways: the tracker knows the controller, and the controller gets the tracker
// and the same journal pointer, so both work on one journal. The tracker gets an object of its own
// in the controller's scene.
void BuildWorkoutSetTracker(GamePlayScript& gamePlay, Text& targetCount) {
    Engine& engine = gamePlay.engine();
    auto& tracker = gamePlay.gameObject().scene().CreateObject("workoutSetTracker").AddComponent<WorkoutSetTracker>();
    tracker.journal = JournalOf(engine);
    tracker.gamePlayScript = &gamePlay;
    tracker.targetCount_Text = &targetCount;
    gamePlay.journal = tracker.journal;
    gamePlay.setTracker = &tracker;
}

void BuildSetSummaryRows(GameObject& panel, const Place& place, GameOverScript& result) {
    GameObject& rows = MakeGroup(panel, "setSummary", place);
    auto& summary = rows.AddComponent<SetSummaryRows>();
    summary.reps_Text = &SummaryRow(rows, "setReps", 0, "");
    // The first row's caption is child 0 because SummaryRow makes it first and nothing is added to
    // `rows` before it. Anything built earlier would be taken for the caption.
    summary.repsCaption_Text = rows.transform().GetChild(0)->gameObject().GetComponent<Text>();
    summary.activeTime_Text = &SummaryRow(rows, "setActiveTime", 1, "ACTIVE TIME");
    summary.pace_Text = &SummaryRow(rows, "setPace", 2, "PACE");
    // The estimate's caption says whether the player moved along or only tapped: set with the set.
    summary.estimate_Text = &SummaryRow(rows, "setEstimate", 3, "");
    summary.estimateCaption_Text = rows.transform().Find("setEstimateCaption")->gameObject().GetComponent<Text>();
    // The rows end at 4 * 40 = 160, and this line starts 4 below that. It runs to 194, ahead of
    // the label for a new best at 208.
    summary.estimateHow_Text = &MakeLabel(rows, "setEstimateHow", Place::At({0.5f, 1}, {0, -4 * kRowHeight - 4}, {800, 30}),
                                          "", 18, kCaption);
    // Hidden on its own account, so showing the rows does not by itself announce a new best.
    summary.newBest_Label = &Hidden(
        MakeLabel(rows, "setNewBest", Place::At({0.5f, 1}, {0, -5 * kRowHeight - 8}, {400, 40}), "NEW BEST!", 30, kBest)
            .gameObject());
    result.setSummaryRows = &summary;
    // The whole group starts hidden, after its parts are linked; the result dialog reaches it
    // through `setSummaryRows`.
    Hidden(rows);
}

// Call this once `menu` has its mainMenu_UI and MainMenu_Objects: both pointers are copied here,
// and the first is dereferenced for the menu's button at the end.
void BuildProgressScreen(GameObject& canvas, MainMenuScript& menu, SoundManagerScript& sound) {
    GameObject& screenObject = MakePanel(canvas, "progress_UI", Place::Fill(), {16, 22, 32, 255}).gameObject();
    auto& screen = screenObject.AddComponent<ProgressScreen>();
    screen.journal = JournalOf(canvas.scene().engine());
    screen.soundManager_Script = &sound;
    screen.mainMenu_UI = menu.mainMenu_UI;
    screen.MainMenu_Objects = menu.MainMenu_Objects;

    MakeLabel(screenObject, "title", Place::At({0.5f, 1}, {0, kScreenTop}, {600, 64}), "PROGRESS", 44, ui::kButton);
    MakeButton(screenObject, "ProgressBackButton_OnClick", Place::At({0, 1}, {24, kScreenTop}, {180, 64}), "Back",
               [&screen] { screen.ProgressBackButton_OnClick(); }, ui::kButtonAlt, 30);

    // Where the platform offers no downloads, neither the export component nor its button is made.
    // The button's callback refers to the component, which sits on the same screen object.
    if (canvas.scene().engine().app().files().downloads()) {
        auto& download = screenObject.AddComponent<JournalDownload>();
        download.journal = screen.journal;
        MakeButton(screenObject, "ExportJournalButton", Place::At({1, 1}, {-24, kScreenTop}, {220, 64}), "EXPORT",
                   [&download] { download.Export(); }, ui::kButtonAlt, 30);
    }

    GameObject& history = MakeGroup(screenObject, "progressHistory", Place::Fill());
    screen.history = &history;
    TotalsStrip(history, screen);
    Chart(history, screen);
    BestList(history, screen);
    RecentList(history, screen);
    // The hint is a sibling of `history`, not its child, so either can be shown while the other is
    // hidden.
    screen.emptyHint = &Hidden(MakeLabel(screenObject, "progressEmpty", Place::Centered({0, 0}, {900, 160}),
                                         "No sets yet. Press PLAY, walk to the level's station and tap the two buttons in turn.",
                                         32)
                                   .gameObject());
    menu.progress_UI = &Hidden(screenObject);

    MakeButton(*menu.mainMenu_UI, "ProgressButton_OnClick", Place::At({1, 1}, {-32, -284}, {280, 64}), "Progress",
               [&menu] { menu.ProgressButton_OnClick(); }, ui::kButtonAlt, 34);
}

// JournalNotice sits on the canvas, which stays active, while the band it is given starts hidden.
// Deactivating the canvas instead would switch off the component together with its band.
void BuildJournalNotice(Scene& scene) {
    GameObject& canvas = MakeCanvas(scene, "journalNotice_Canvas", 50);
    Image& band = MakePanel(canvas, "journalNotice", Place::At({0.5f, 1}, {0, -8}, {1100, 64}), {120, 24, 24, 240});
    MakeLabel(band.gameObject(), "text", Place::Fill(), "Your sets cannot be saved: the workout journal cannot be written.", 28);
    auto& notice = canvas.AddComponent<JournalNotice>();
    notice.journal = JournalOf(scene.engine());
    notice.notice = &band.gameObject();
    band.gameObject().SetActive(false);
}

}  // namespace kw
