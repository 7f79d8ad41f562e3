#include "state/LevelsChangeManager.h"

namespace kw {

namespace {
// Constant-initialised, so both references are bound before any code runs.
LevelsChangeManager theManager;
}  // namespace

LevelsChangeManager& LevelsChangeManager::instance = theManager;
LevelsChangeManager& LevelsChangeManager::Instance = theManager;

}  // namespace kw
