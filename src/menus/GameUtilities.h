#pragma once
#include <string>

namespace kw {

class Engine;

// The game's store identity, and the two store pages it opens. Both links start
// with the one store address below, so a build for another store changes one value.
struct GameUtilities {
    static inline const std::string GAME_NAME = "Kettlewick";
    static inline const std::string PACKAGE_NAME = "com.dorvane.kettlewick";
    static inline const std::string DEVELOPER_ID = "Dorvane";

    // Scheme and host, without a trailing slash: the links add none.
    static inline const std::string PLAY_STORE_ADDRESS = "https://play.google.com";
    static std::string& storeAddress;

    // The store page listing the developer's apps, on the current store address.
    static std::string MORE_APPS_URL();
    // This app's details page, where the player rates it.
    static std::string RateUsUrl();

    // Hand the page to the device's browser or store app and return at once.
    static void rateUsLink(Engine& engine);
    static void moreAppsLink(Engine& engine);
};

}  // namespace kw
