/*
 * Overwrites each process-wide holder with a default-built value or its starting constant, so a
 * new field with a default initializer is covered, but a new static needs its own line.
 */
#include "scenes/RunState.h"

#include "host/BridgeSettings.h"
#include "host/Constant.h"
#include "localization/LocalizationManager.h"
#include "media/MediaSettings.h"
#include "menus/GameUtilities.h"
#include "state/GameConstants.h"
#include "state/LevelsChangeManager.h"

namespace kw {

void ResetRunState() {
    GameConstants::ResetToProcessStart();
    LevelsChangeManager::Instance = LevelsChangeManager{};
    Constant::instance = {};
    BridgeSettings::Current() = BridgeSettings{};
    LocalizationManager::_instance.reset();
    MediaSettings::Current() = MediaSettings{};
    GameUtilities::storeAddress = GameUtilities::PLAY_STORE_ADDRESS;
}

}  // namespace kw
