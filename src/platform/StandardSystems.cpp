#include "platform/Engine.h"

namespace kw {

void InstallStandardSystems(Engine&) {}

}  // namespace kw
