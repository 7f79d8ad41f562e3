#pragma once
// What the menus' tests share.
#include <string>
#include <vector>

#include "engine/FakeHost.h"

namespace kw::testing {

// The screens' state reports among the host's calls: widgets may ask the host
// other things (the channel, for their language) that these tests do not judge.
inline std::vector<FakeHost::Call> StateReports(const std::vector<FakeHost::Call>& calls) {
    std::vector<FakeHost::Call> reports;
    for (const auto& call : calls)
        if (call.name == "changeState") reports.push_back(call);
    return reports;
}

inline std::vector<FakeHost::Call> States(std::initializer_list<const char*> codes) {
    std::vector<FakeHost::Call> calls;
    for (const char* code : codes) calls.push_back({"changeState", code});
    return calls;
}

}  // namespace kw::testing
