#pragma once
#include <string>

namespace kw {

// One character of the shop: the four values it shows and its price.
struct CarSpecification {
    std::string name;
    std::string power;
    std::string weight;
    std::string torque;
    std::string damage;
    int price = 0;
};

}  // namespace kw
