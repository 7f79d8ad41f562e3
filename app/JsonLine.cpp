/*
 * Dumps a JSON value with indent -1, which adds no line breaks.
 */
#include "JsonLine.h"

#include <nlohmann/json.hpp>

namespace kw {

std::string JsonLine(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace kw
