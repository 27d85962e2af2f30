/*
 * Passes links and clipboard text to SDL; failed calls are logged and return false.
 */
#include "sdl/sdl_shell.h"

#include <SDL.h>

#include <string>

#include "platform/log.h"

namespace el::sdl {

bool SdlShell::OpenUrl(std::string_view url) {
    // A string_view need not end in a NUL, so SDL gets a terminated copy.
    if (SDL_OpenURL(std::string(url).c_str()) == 0)
        return true;
    log::Warning("Cannot open {}: {}", url, SDL_GetError());
    return false;
}

bool SdlShell::CopyText(std::string_view text) {
    if (SDL_SetClipboardText(std::string(text).c_str()) == 0)
        return true;
    log::Warning("Cannot copy to the clipboard: {}", SDL_GetError());
    return false;
}

std::optional<std::string> SdlShell::PasteText() {
    if (!SDL_HasClipboardText())
        return std::nullopt;
    char* text = SDL_GetClipboardText();
    std::optional<std::string> pasted;
    // An empty clipboard string counts as nothing to paste.
    if (text && text[0] != '\0')
        pasted = text;
    // SDL allocated this text, so SDL_free must release it.
    SDL_free(text);
    return pasted;
}

}  // namespace el::sdl
