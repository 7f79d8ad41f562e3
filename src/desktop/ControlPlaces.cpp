#include "desktop/ControlPlaces.h"

namespace kw {

void OfferControlPlaces(Engine&) {}

}  // namespace kw
