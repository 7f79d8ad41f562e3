#include "engine/RunValue.h"

#include <vector>

namespace kw {

namespace {
// Made by the first value to enlist, so it outlives every value.
std::vector<RunValueBase*>& Enlisted() {
    static std::vector<RunValueBase*> values;
    return values;
}
}  // namespace

RunValueBase::RunValueBase() { Enlisted().push_back(this); }

void ResetRunState() {
    for (RunValueBase* value : Enlisted()) value->Reset();
}

}  // namespace kw
