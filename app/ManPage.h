#pragma once
#include <string>

namespace kw {

// A section-6 manual page in troff, made from the --help text: its usage line
// becomes the synopsis, its first paragraph the description, its first list of
// "  term   text" lines the options, and what follows the rest of the page.
std::string ManPageFromHelp(const std::string& help, const std::string& date);

}  // namespace kw
