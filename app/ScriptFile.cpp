/*
 * Hands the path to the size-bounded reader and passes on its text and error.
 */
#include "ScriptFile.h"

#include "BoundedFile.h"
#include "Script.h"

namespace kw {

ScriptFile ReadScriptFile(const std::string& path) {
    BoundedFile read = ReadBoundedFile(path, "the script", script_bounds::kLargestFileBytes);
    return {std::move(read.text), std::move(read.error)};
}

}  // namespace kw
