/*
 * Checks captured output line by line with nlohmann's JSON parser.
 */
#include "GameProgram.h"

#include <nlohmann/json.hpp>

namespace kw::testing {

void ExpectJsonLines(const std::string& out) {
    std::istringstream lines(out);
    // A blank line fails, but empty output passes.
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(nlohmann::json::accept(line)) << line.substr(0, 200);
}

}  // namespace kw::testing
