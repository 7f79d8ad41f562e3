#pragma once
#include <cstdint>
#include <functional>

namespace kw {

class Constant;
class Engine;

// What the publisher's panels share: the live bridge (made when none is
// alive) and the cash reward every rewarded video may pay.
Constant& Bridge(Engine& engine);
// Adds `amount` to the saved "cash" (0 when absent), saturating.
void AddCash(Engine& engine, std::int32_t amount);

}  // namespace kw
