#include <SDL.h>

#include "desktop/TextEntryArea.h"

namespace kw {

// Text input stays on for the window's life; this only places the input method's candidates.
void ShowTextEntry(const WindowRect& area) {
    SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_SetTextInputRect(&rect);
}

void HideTextEntry() {}

}  // namespace kw
