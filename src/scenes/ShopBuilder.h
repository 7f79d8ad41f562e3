#pragma once

namespace kw {

class GameObject;
class SoundManagerScript;

// The character shop of the main menu scene: its screen on `canvas` and the
// character on display in the 3D stage, both hidden until the shop opens.
struct Shop {
    GameObject& screen;   // carries the shop's component; its first showing opens the shop
    GameObject& display;  // the stage with the character on show
};
Shop BuildShop(GameObject& canvas, SoundManagerScript& sound);

}  // namespace kw
