/*
 * Checks the man page generator against the program's real usage text, for sections and option
 * terms, and against a tiny made-up text for escaping.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/ManPage.h"

namespace kw::testing {
namespace {

TEST(ManPage, TheHelpTextBecomesSynopsisOptionsAndUsage) {
    const std::string page = ManPageFromHelp(UsageText(), "2026-12-24");
    EXPECT_TRUE(page.starts_with(".TH KETTLEWICK 6 \"2026-12-24\""));
    EXPECT_NE(page.find(".SH SYNOPSIS\n.B kettlewick\n[options]\n"), std::string::npos);
    // An option with its argument is one term; its text, carried over two lines, follows.
    EXPECT_NE(page.find(".TP\n\\fB\\-\\-data\\-dir DIR\\fR\nkeep saved data in DIR"), std::string::npos);
    EXPECT_NE(page.find("else ~/.local/share/kettlewick)\n.TP\n"), std::string::npos);
    EXPECT_LT(page.find(".SH OPTIONS"), page.find("\\fB\\-\\-help\\fR"));
    EXPECT_LT(page.find(".SH USAGE"), page.find("\\fBlaunch\\fR"));
}

TEST(ManPage, TroffControlCharactersAreEscaped) {
    const std::string page = ManPageFromHelp("Usage: x\n\n.dot and back\\slash\n'quoted\n", "d");
    // Troff reads a dot or quote at the start of a line as a request, so \& goes before it; a
    // backslash is written as \e.
    EXPECT_NE(page.find("\n\\&.dot and back\\eslash\n\\&'quoted\n"), std::string::npos);
}

}  // namespace
}  // namespace kw::testing
