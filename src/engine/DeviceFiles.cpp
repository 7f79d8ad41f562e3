#include "engine/DeviceFiles.h"

namespace kw {

// A desktop player reaches the folders directly: nothing more is offered.
std::unique_ptr<DeviceFiles> MakeDeviceFiles() { return std::make_unique<DeviceFiles>(); }

}  // namespace kw
