/*
 * Passes UTF-8 text to and from SDL's clipboard, refusing while video is not initialised; a failed
 * read leaves the caller's string empty.
 */
#include "platform/window/clipboard.h"

#include <SDL.h>

namespace clipboard {

bool SetText(const std::string& utf8) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    return SDL_SetClipboardText(utf8.c_str()) == 0;
}

bool GetText(std::string& utf8) {
    utf8.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText())
        return false;
    char* text = SDL_GetClipboardText();
    if (!text)
        return false;
    utf8 = text;
    SDL_free(text);
    return true;
}

} // namespace clipboard
