#pragma once
#include <string>

namespace kw {

class Preferences;

// The language a player asked for when starting the game (--lang, the page's ?lang=).
// The launch notice writes "lang" afresh at every launch from the channel, so a choice
// saved once would last only until the notice; a chosen language is what it writes.
struct LanguageChoice {
    // Saves `code` ("en" or "zh") as "lang", as the language button does, and keeps
    // it for the launch notice of this process.
    static void Choose(Preferences& prefs, const std::string& code);
    // What the launch notice saves: the chosen language, else "en" for the channel
    // "overseas" and "zh" for any other.
    static std::string AtLaunch(const std::string& channel);
};

}  // namespace kw
