/*
 * Fetching a table text and filling its marks are separate steps here, so FillIn works on any
 * format string and needs no engine.
 */
#include "localization/TableText.h"

#include "localization/LocalizationManager.h"

namespace kw {

std::string TableText(Engine& engine, const std::string& key) {
    const std::string* text = LocalizationManager::GetInstance(engine).GetValue(key);
    return text ? *text : std::string();
}

std::string FillIn(std::string format, std::initializer_list<std::string> values) {
    int index = 0;
    // "{0} of {1}" with "3" and "8" becomes "3 of {1}", then "3 of 8". A mark without a value
    // stays as written.
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        for (size_t at = format.find(mark); at != std::string::npos; at = format.find(mark, at + value.size()))
            format.replace(at, mark.size(), value);
    }
    return format;
}

}  // namespace kw
