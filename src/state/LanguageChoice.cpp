/*
 * Keeps the chosen language in memory as well as in the preferences, so that AtLaunch can put it
 * before the channel's default.
 */
#include "state/LanguageChoice.h"

#include "engine/Preferences.h"
#include "engine/RunValue.h"
#include "state/PrefKeys.h"

namespace kw {

namespace {
RunValue<std::string> chosen;  // empty: none chosen
}  // namespace

void LanguageChoice::Choose(Preferences& prefs, const std::string& code) {
    chosen.value = code;
    prefs.SetString(PrefKeys::lang, code);
}

std::string LanguageChoice::AtLaunch(const std::string& channel) {
    if (!chosen.value.empty()) return chosen.value;
    return channel == "overseas" ? "en" : "zh";
}

}  // namespace kw
