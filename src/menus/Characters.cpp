#include "menus/Characters.h"

#include <array>

namespace kw {

namespace {
HumanoidLook Look(glm::vec4 shirt, glm::vec4 shorts, HairStyle hair, glm::vec4 hairColor, glm::vec4 skin,
                  float build) {
    HumanoidLook look;
    look.shirt = shirt;
    look.shorts = shorts;
    look.hairStyle = hair;
    look.hair = hairColor;
    look.skin = skin;
    look.build = build;
    return look;
}

const std::array<Character, 5> kCharacters{{
    {{"Rookie", "40", "70kg", "35", "20", 0},
     Look({0.20f, 0.45f, 0.80f, 1}, {0.15f, 0.15f, 0.20f, 1}, HairStyle::Short, {0.20f, 0.13f, 0.08f, 1},
          {0.87f, 0.70f, 0.56f, 1}, 1.0f)},
    {{"Runner", "55", "64kg", "45", "30", 2000},
     Look({0.95f, 0.80f, 0.15f, 1}, {0.10f, 0.35f, 0.20f, 1}, HairStyle::Cap, {0.85f, 0.15f, 0.15f, 1},
          {0.76f, 0.57f, 0.42f, 1}, 0.9f)},
    {{"Boxer", "70", "78kg", "60", "55", 4000},
     Look({0.80f, 0.10f, 0.12f, 1}, {0.95f, 0.95f, 0.95f, 1}, HairStyle::Bald, {0.10f, 0.08f, 0.06f, 1},
          {0.55f, 0.38f, 0.26f, 1}, 1.2f)},
    {{"Yogi", "60", "58kg", "50", "40", 7000},
     Look({0.55f, 0.30f, 0.75f, 1}, {0.25f, 0.25f, 0.30f, 1}, HairStyle::Long, {0.05f, 0.05f, 0.05f, 1},
          {0.93f, 0.78f, 0.66f, 1}, 0.95f)},
    {{"Champion", "95", "92kg", "88", "80", 12000},
     Look({0.10f, 0.10f, 0.12f, 1}, {0.85f, 0.65f, 0.15f, 1}, HairStyle::Cap, {0.85f, 0.65f, 0.15f, 1},
          {0.66f, 0.48f, 0.34f, 1}, 1.45f)},
}};
}  // namespace

std::span<const Character> Characters() { return kCharacters; }

const HumanoidLook& LookOfCar(int carNo) {
    const bool known = carNo >= 1 && carNo <= static_cast<int>(kCharacters.size());
    return kCharacters[known ? static_cast<size_t>(carNo - 1) : 0].look;
}

}  // namespace kw
