// Every test of the program starts and ends with the game's process-wide values
// as a new process has them, whatever its fixture: a test that changes one (or
// leaves a scene's bridge behind) cannot leak it into the next. The fixture is
// made after the start and gone before the end, so both resets run with no
// engine alive.
#include <gtest/gtest.h>

#include "engine/RunValue.h"

namespace kw::testing {
namespace {

class ResetRunStateAroundEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetRunState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ResetRunState(); }
};

// Installed before main runs the tests; the listener list owns it.
const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetRunStateAroundEachTest);
    return true;
}();

}  // namespace
}  // namespace kw::testing
