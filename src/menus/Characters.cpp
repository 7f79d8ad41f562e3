#include "menus/Characters.h"

#include <array>

namespace kw {

namespace {
// Each character differs from the others at a glance from the front: in build
// and height, in hair, and in what they wear.
struct LookBits {
    glm::vec4 shirt, shorts, shoes, hairColor, skin;
    HairStyle hair;
    Sleeves sleeves;
    bool longTrousers;
    FacialHair facialHair;
    float build, height;
};

HumanoidLook Look(const LookBits& b) {
    HumanoidLook look;
    look.shirt = b.shirt;
    look.shorts = b.shorts;
    look.shoes = b.shoes;
    look.hairStyle = b.hair;
    look.hair = b.hairColor;
    look.skin = b.skin;
    look.sleeves = b.sleeves;
    look.longTrousers = b.longTrousers;
    look.facialHair = b.facialHair;
    look.build = b.build;
    look.height = b.height;
    return look;
}

const std::array<Character, 5> kCharacters{{
    // A blue tee and dark shorts, short brown hair.
    {{"Rookie", "40", "70kg", "35", "20", 0},
     Look({{0.20f, 0.45f, 0.80f, 1}, {0.15f, 0.15f, 0.20f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.20f, 0.13f, 0.08f, 1},
           {0.87f, 0.70f, 0.56f, 1}, HairStyle::Short, Sleeves::Short, false, FacialHair::None, 1.0f, 1.0f})},
    // Slim and light: a yellow vest, green shorts, a red cap and red shoes.
    {{"Runner", "55", "64kg", "45", "30", 2000},
     Look({{0.95f, 0.80f, 0.15f, 1}, {0.10f, 0.40f, 0.22f, 1}, {0.90f, 0.20f, 0.15f, 1}, {0.85f, 0.15f, 0.15f, 1},
           {0.76f, 0.57f, 0.42f, 1}, HairStyle::Cap, Sleeves::None, false, FacialHair::None, 0.85f, 0.97f})},
    // Broad and bald with a beard: a sleeveless red top, white trunks, black boots.
    {{"Boxer", "70", "78kg", "60", "55", 4000},
     Look({{0.80f, 0.10f, 0.12f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.10f, 0.10f, 0.12f, 1}, {0.10f, 0.08f, 0.06f, 1},
           {0.55f, 0.38f, 0.26f, 1}, HairStyle::Bald, Sleeves::None, false, FacialHair::Beard, 1.2f, 1.0f})},
    // Slight: a long-sleeved violet top, grey leggings, a black ponytail.
    {{"Yogi", "60", "58kg", "50", "40", 7000},
     Look({{0.55f, 0.30f, 0.75f, 1}, {0.40f, 0.40f, 0.46f, 1}, {0.85f, 0.85f, 0.90f, 1}, {0.05f, 0.05f, 0.05f, 1},
           {0.93f, 0.78f, 0.66f, 1}, HairStyle::Ponytail, Sleeves::Long, true, FacialHair::None, 0.9f, 0.95f})},
    // Big and tall: a black tee, gold shorts and shoes, a mohawk.
    {{"Champion", "95", "92kg", "88", "80", 12000},
     Look({{0.10f, 0.10f, 0.12f, 1}, {0.85f, 0.65f, 0.15f, 1}, {0.85f, 0.65f, 0.15f, 1}, {0.15f, 0.10f, 0.06f, 1},
           {0.66f, 0.48f, 0.34f, 1}, HairStyle::Mohawk, Sleeves::Short, false, FacialHair::None, 1.45f, 1.06f})},
}};
}  // namespace

std::span<const Character> Characters() { return kCharacters; }

const HumanoidLook& LookOfCar(int carNo) {
    const bool known = carNo >= 1 && carNo <= static_cast<int>(kCharacters.size());
    return kCharacters[known ? static_cast<size_t>(carNo - 1) : 0].look;
}

}  // namespace kw
