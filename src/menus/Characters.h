#pragma once
#include <span>

#include "menus/CharacterValues.h"
#include "engine/MeshRenderer.h"

namespace kw {

// The playable characters, shop position 0 first: what the shop lists and sells,
// and how each one looks in the shop and in the gym.
struct Character {
    CarSpecification values;
    HumanoidLook look;
};
std::span<const Character> Characters();

// The look of the chosen character, `carNo` counted from 1; the first
// character's for a number outside the list.
const HumanoidLook& LookOfCar(int carNo);

}  // namespace kw
