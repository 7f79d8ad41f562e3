// The exercise panel's move-along box: the mode's switch and what the sensor
// is doing, on the right under the encouragement's place, clear of the figure
// at the station and of the tap buttons' cue arrows.
#include "gameplay/GamePlayScript.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "localization/LocalizationText.h"
#include "scenes/GymBuilder.h"
#include "scenes/MoveAlongScript.h"
#include "state/PlayerSettings.h"
#include "ui/UiBuilder.h"

namespace kw {

void BuildGymMoveAlong(Gym& gym) {
    GamePlayScript& gamePlay = gym.gamePlay;
    GameObject* panel = gamePlay.StartExerciseDailoug;
    if (!panel) return;
    const bool on = PlayerSettings::Load(gym.scene.engine().prefs()).moveAlong;

    Transform* controls = panel->transform().parent();
    if (!controls) return;
    GameObject& row = Hidden(MakePanel(controls->gameObject(), "moveAlongRow", Place::At({1, 1}, {-10, -200}, {340, 256}),
                                       ui::kPanel)
                                 .gameObject());
    // Beside the panel, so that it runs with the row shown or not and hides it with the panel.
    auto& script = controls->gameObject().AddComponent<MoveAlongScript>();
    script.gamePlay = &gamePlay;
    script.row = &row;
    Toggle& mode = MakeToggle(row, "moveAlong_Toggle", Place::At({0, 1}, {10, -6}, {320, 68}), "Move along", on);
    mode.gameObject().AddComponent<Image>().color = Color32::Clear();  // the whole row takes the press
    mode.onValueChanged.AddListener([&script](bool) { script.ModeChanged(); });
    script.mode_Toggle = &mode;
    script.status_Text = &MakeLabel(row, "moveAlongStatus", Place::At({0, 0}, {10, 68}, {320, 110}), "", 18);
    script.recalibrate_Button = &MakeButton(row, "recalibrate_Button", Place::At({0.5f, 0}, {0, 10}, {240, 52}),
                                            "Calibrate again", [&script] { script.Recalibrate(); }, ui::kButton, 20)
                                     .gameObject();
    if (gamePlay.exericesFilBar)
        if (Transform* hint = gamePlay.exericesFilBar->transform().Find("exerciseHint"))
            script.barHint = hint->gameObject().GetComponent<LocalizationText>();
}

}  // namespace kw
