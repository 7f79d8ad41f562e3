#pragma once
#include "engine/Color32.h"

namespace kw {

class GameObject;
class GameOverScript;
class GamePlayScript;
class Joystick;
class Scene;
class Text;

// The frame of the "GamePlay" scene that the gym's features build into (see
// GymBuilder.h): the world, the in-play canvas, the dialogs. Each builder fills
// the fields of the gameplay controller and the result screen it makes objects for.

// What wants the player's eye: the destination marker, the way arrow, an entry error.
inline constexpr Color32 kGymWarning{255, 111, 0, 255};

// The room, the ten level holders with their destinations and spawn points, the
// pool's cone and the gym owner's place. Returns the world's root.
GameObject& BuildGymWorld(Scene& scene, GamePlayScript& gamePlay);
// The player in `world`, steered by `joystick`, and the camera that follows them.
GameObject& BuildGymPlayer(GameObject& world, Joystick& joystick, GamePlayScript& gamePlay);

struct GymCanvas {
    GameObject& hud;    // canvas_UI's object
    Joystick& joystick;
    Text& targetCount;  // the count against the level's target, under the counter
};
// The in-play canvas: top bar, short objective, progress bar, walking controls, exercise panel.
GymCanvas BuildGymCanvas(Scene& scene, GamePlayScript& gamePlay, GameOverScript& result);

// The dialogs' canvas (story, objective, pause, result, publisher panels, rate-us,
// revive) and the loading cover above it. Returns the dialogs' canvas.
GameObject& BuildGymDialogs(Scene& scene, GamePlayScript& gamePlay, GameOverScript& result);
// The back key over the dialogs; built last, once every feature has made its dialogs.
void BuildGymBackKey(Scene& scene, GamePlayScript& gamePlay, GameOverScript& result);

}  // namespace kw
