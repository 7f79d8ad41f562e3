#include "state/LevelsChangeManager.h"

#include "engine/RunValue.h"

namespace kw {

namespace {
RunValue<LevelsChangeManager> handOver;
}  // namespace

// Bound before any code runs: the object's address is fixed at load.
LevelsChangeManager& LevelsChangeManager::Instance = handOver.value;
LevelsChangeManager& LevelsChangeManager::instance = Instance;

}  // namespace kw
