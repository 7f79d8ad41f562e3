// Feeds arbitrary bytes to the string-table loader. Beyond not crashing, the
// loaded table must survive a round trip: written back as key=chinese=english
// lines it loads to the same maps with nothing set aside.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "localization/LangTable.h"

namespace {

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kw::LangTable table = kw::ParseLangTable(text);

    Require(table.chinese.size() == table.english.size());
    std::string written;
    for (const auto& [key, chinese] : table.chinese) {
        const auto english = table.english.find(key);
        Require(english != table.english.end());
        for (std::string_view field : {std::string_view(key), std::string_view(chinese)})
            Require(field.find('=') == std::string_view::npos && field.find('\n') == std::string_view::npos);
        Require(english->second.find('\n') == std::string::npos);
        written += key + "=" + chinese + "=" + english->second + "\n";
    }

    const kw::LangTable again = kw::ParseLangTable(written);
    Require(again.diagnostics.empty());
    Require(again.chinese == table.chinese);
    Require(again.english == table.english);
    return 0;
}
