#pragma once

namespace kw {

class Engine;

// Lets the page the game runs in ask where a named control is on the screen, so that
// a browser test presses it as a player would. A desktop window has no page: nothing
// to do there; the web build's version is web/ControlPlaces.cpp.
void OfferControlPlaces(Engine& engine);

}  // namespace kw
