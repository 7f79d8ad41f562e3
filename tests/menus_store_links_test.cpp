/*
 * Points the shared store address at two hosts in turn and checks that the rating and developer
 * links are built on the current one, reading back the URLs that the engine's application object
 * recorded as opened.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "menus/GameUtilities.h"

namespace kw::testing {
namespace {

class StoreLinks : public EngineTest {
protected:
    const std::string kDefaultStore = GameUtilities::PLAY_STORE_ADDRESS;
};

TEST_F(StoreLinks, BothLinksJoinTheirPiecesOnTheOneStoreAddress) {
    struct Case {
        std::string store;
        std::string rating;
        std::string moreApps;
    };
    const Case cases[] = {
        {kDefaultStore, "https://play.google.com/store/apps/details?id=com.dorvane.kettlewick&hl=en",
         "https://play.google.com/store/apps/developer?id=Dorvane"},
        {"http://apps.example.cn:8080", "http://apps.example.cn:8080/store/apps/details?id=com.dorvane.kettlewick&hl=en",
         "http://apps.example.cn:8080/store/apps/developer?id=Dorvane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        GameUtilities::storeAddress = c.store;
        // The record of opened URLs grows from case to case, so each case indexes from the size it
        // had before its own two calls: the rating page first, the developer page right after it.
        const size_t before = e().app().openedUrls().size();
        GameUtilities::rateUsLink(e());
        GameUtilities::moreAppsLink(e());
        const auto& opened = e().app().openedUrls();
        ASSERT_EQ(opened.size(), before + 2);
        EXPECT_EQ(opened[before], c.rating);
        EXPECT_EQ(opened[before + 1], c.moreApps);
        EXPECT_EQ(GameUtilities::MORE_APPS_URL(), c.moreApps);
    }
}

}  // namespace
}  // namespace kw::testing
