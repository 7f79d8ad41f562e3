/*
 * Checks that an engine can load a registered scene, run three frames and keep it active.
 */
#include <gtest/gtest.h>
#include "platform/HeadlessDriver.h"
TEST(Smoke, Builds) {
    kw::Engine e({.dataDir = std::filesystem::temp_directory_path() / "kw-smoke"});
    e.RegisterScene("A", [](kw::Scene& s) { s.CreateObject("x"); });
    e.LoadSceneNow("A");
    kw::HeadlessDriver(e).Frames(3);
    EXPECT_EQ(e.activeSceneName(), "A");
}
