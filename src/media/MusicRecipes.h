#pragma once
#include "engine/MusicStream.h"
#include "engine/Song.h"

namespace kw {

// The game's own music, played as it is made: "gamePlayTrack" (the gym's, a
// workout track at 126 beats a minute, about four minutes before it comes
// round again), "mainmenu" (calmer, 96 a minute, over three minutes) and
// "selection" (the menu's tune in another key and order, a little quicker).
const MusicRecipes& GameMusicRecipes();
// The songs behind them, by the same names.
const Song& GameSong(std::string_view name);

}  // namespace kw
