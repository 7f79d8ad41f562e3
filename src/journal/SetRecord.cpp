/*
 * Maps verdicts to their stored names and back through one table.
 */
#include "journal/SetRecord.h"

#include <array>

namespace kw {

namespace {
// Must follow Verdict's enumerator order, as both lookups use the index; the journal's queries
// also spell out these names.
constexpr std::array<std::string_view, 3> kVerdicts = {"complete", "failed", "abandoned"};
}

std::string_view VerdictName(Verdict verdict) { return kVerdicts[static_cast<std::size_t>(verdict)]; }

std::optional<Verdict> VerdictNamed(std::string_view name) {
    for (std::size_t i = 0; i < kVerdicts.size(); ++i)
        if (kVerdicts[i] == name) return static_cast<Verdict>(i);
    return std::nullopt;
}

}  // namespace kw
