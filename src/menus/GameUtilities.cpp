#include "menus/GameUtilities.h"

#include "engine/Engine.h"
#include "engine/RunValue.h"

namespace kw {

namespace {
struct Store {
    std::string address = GameUtilities::PLAY_STORE_ADDRESS;
};
RunValue<Store> store;
}  // namespace

std::string& GameUtilities::storeAddress = store.value.address;

std::string GameUtilities::MORE_APPS_URL() { return storeAddress + "/store/apps/developer?id=" + DEVELOPER_ID; }

// Joined as they are: the package identifier is not encoded and no separator is added.
std::string GameUtilities::RateUsUrl() { return storeAddress + "/store/apps/details?id=" + PACKAGE_NAME + "&hl=en"; }

void GameUtilities::rateUsLink(Engine& engine) { engine.app().OpenURL(RateUsUrl()); }

void GameUtilities::moreAppsLink(Engine& engine) { engine.app().OpenURL(MORE_APPS_URL()); }

}  // namespace kw
